#include "game/game.h"
#include <gtest/gtest.h>
