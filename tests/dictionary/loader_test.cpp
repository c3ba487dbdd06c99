#include "dictionary/loader.h"

#include <gtest/gtest.h>

#include "support/cp932.h"
#include "support/dump.h"
#include "support/temp_dir.h"
