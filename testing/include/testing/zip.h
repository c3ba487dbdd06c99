// Test helper: a ZIP archive of stored entries, made in memory, for
// workbooks written by hand.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);
