// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/DpiScaling.h"

#include <cstdint>

int ScaleForDpi(int nValue, unsigned nFromDpi, unsigned nToDpi) {
    if (nFromDpi == 0 || nFromDpi == nToDpi) {
        return nValue;
    }
    // Halves away from zero, so that a negative edge mirrors a positive one.
    const int64_t nProduct = static_cast<int64_t>(nValue) * nToDpi;
    const int64_t nHalf = nFromDpi / 2;
    const int64_t nRounded =
        nProduct >= 0 ? (nProduct + nHalf) / nFromDpi : -((-nProduct + nHalf) / nFromDpi);
    return static_cast<int>(nRounded);
}

SRect ScaleRectForDpi(const SRect& rect, unsigned nFromDpi, unsigned nToDpi) {
    return SRect{ScaleForDpi(rect.left, nFromDpi, nToDpi), ScaleForDpi(rect.top, nFromDpi, nToDpi),
                 ScaleForDpi(rect.right, nFromDpi, nToDpi),
                 ScaleForDpi(rect.bottom, nFromDpi, nToDpi)};
}
