// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/SRect.h"

// The pixels of one dots-per-inch setting in another: each edge rounded to the nearest pixel, as
// the system's MulDiv rounds, so that a rectangle scaled there and back is where it was.
int ScaleForDpi(int nValue, unsigned nFromDpi, unsigned nToDpi);
SRect ScaleRectForDpi(const SRect& rect, unsigned nFromDpi, unsigned nToDpi);
