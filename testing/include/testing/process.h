// Test helper: what a running process holds in memory (Linux).
#pragma once

#include <sys/types.h>

// The resident memory of a process (this one by default) in KiB, from
// /proc; -1 when it cannot be read.
long ResidentKiB(pid_t pid = 0);
