#include <gtest/gtest.h>

#include "core/Numbers.h"
