// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/LogoFit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned kPictureDpi = 96;

}  // namespace

SSize FitLogo(SSize picture, SSize area, unsigned nDpi) {
    if (picture.cx <= 0 || picture.cy <= 0 || area.cx <= 0 || area.cy <= 0) {
        return SSize{};
    }
    // The widest the logo may be, from each limit, in units of the picture's width.
    const int64_t nMostByDpi = static_cast<int64_t>(picture.cx) * nDpi / kPictureDpi;
    const int64_t nMostByHeight = static_cast<int64_t>(area.cy) * picture.cx / picture.cy;
    const int64_t nCx = std::min({nMostByDpi, static_cast<int64_t>(area.cx), nMostByHeight});
    const int64_t nCy = (nCx * picture.cy + picture.cx / 2) / picture.cx;
    return SSize{static_cast<int>(nCx), static_cast<int>(std::min<int64_t>(nCy, area.cy))};
}
