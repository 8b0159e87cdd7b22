// Where the reader of typed polynomials used to live: app/ still includes it by this name.
#pragma once

#include "polynomialtext/polynomialreader.h"
