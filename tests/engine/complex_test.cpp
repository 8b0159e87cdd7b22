#include "engine/complex.h"
#include <gtest/gtest.h>
using namespace polyroots;
TEST(Complex, Placeholder) { EXPECT_EQ((Complex{1,2}*Complex{3,4}).re, -5.0); }
