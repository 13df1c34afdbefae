// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/LogoBitmap.h"

#include <cstdint>

namespace {

constexpr unsigned kOpaque = 255;

uint8_t Blend(uint8_t nColour, uint8_t nFace, unsigned nAlpha) {
    return static_cast<uint8_t>((nColour * nAlpha + nFace * (kOpaque - nAlpha) + kOpaque / 2) /
                                kOpaque);
}

// Each pixel of a 32-bit picture mixed with the face colour by its alpha, which then is opaque.
void LayOnFace(const DIBSECTION& dib, COLORREF face) {
    if (dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmBits == nullptr) {
        return;
    }
    GdiFlush();
    auto* pPixel = static_cast<uint8_t*>(dib.dsBm.bmBits);
    const size_t nPixels =
        static_cast<size_t>(dib.dsBm.bmWidth) * static_cast<size_t>(dib.dsBm.bmHeight);
    for (size_t i = 0; i < nPixels; ++i, pPixel += 4) {
        const unsigned nAlpha = pPixel[3];
        pPixel[0] = Blend(pPixel[0], GetBValue(face), nAlpha);
        pPixel[1] = Blend(pPixel[1], GetGValue(face), nAlpha);
        pPixel[2] = Blend(pPixel[2], GetRValue(face), nAlpha);
        pPixel[3] = kOpaque;
    }
}

// HALFTONE averages the pixels it leaves out, so that small letters stay readable.
HBITMAP StretchedCopy(HBITMAP hPicture, SSize picture, SSize shown) {
    const HDC hScreen = GetDC(nullptr);
    const HDC hSource = CreateCompatibleDC(hScreen);
    const HDC hTarget = CreateCompatibleDC(hScreen);
    const HBITMAP hShown = CreateCompatibleBitmap(hScreen, shown.cx, shown.cy);
    const HGDIOBJ hOldSource = SelectObject(hSource, hPicture);
    const HGDIOBJ hOldTarget = SelectObject(hTarget, hShown);
    SetStretchBltMode(hTarget, HALFTONE);
    SetBrushOrgEx(hTarget, 0, 0, nullptr);
    StretchBlt(hTarget, 0, 0, shown.cx, shown.cy, hSource, 0, 0, picture.cx, picture.cy, SRCCOPY);
    SelectObject(hTarget, hOldTarget);
    SelectObject(hSource, hOldSource);
    DeleteDC(hTarget);
    DeleteDC(hSource);
    ReleaseDC(nullptr, hScreen);
    return hShown;
}

HBITMAP LoadPicture(HINSTANCE hInstance, int nBitmapId) {
    return static_cast<HBITMAP>(LoadImageW(hInstance, MAKEINTRESOURCEW(nBitmapId), IMAGE_BITMAP, 0,
                                           0, LR_CREATEDIBSECTION));
}

SSize PictureSize(HBITMAP hPicture) {
    BITMAP bitmap = {};
    if (hPicture == nullptr || GetObjectW(hPicture, sizeof(bitmap), &bitmap) == 0) {
        return SSize{};
    }
    return SSize{bitmap.bmWidth, bitmap.bmHeight};
}

}  // namespace

HBITMAP MakeLogoBitmap(HINSTANCE hInstance, int nBitmapId, SSize area, unsigned nDpi) {
    HBITMAP hPicture = LoadPicture(hInstance, nBitmapId);
    const SSize ownSize = PictureSize(hPicture);
    const SSize shown = FitLogo(ownSize, area, nDpi);
    if (shown.cx > ownSize.cx) {
        if (const HBITMAP hLarge = LoadPicture(hInstance, kLargeLogoBitmapId)) {
            DeleteObject(hPicture);
            hPicture = hLarge;
        }
    }
    if (hPicture == nullptr) {
        return nullptr;
    }
    DIBSECTION dib = {};
    GetObjectW(hPicture, sizeof(dib), &dib);
    LayOnFace(dib, GetSysColor(COLOR_3DFACE));
    const HBITMAP hShown = shown.cx > 0 && shown.cy > 0
                               ? StretchedCopy(hPicture, PictureSize(hPicture), shown)
                               : nullptr;
    DeleteObject(hPicture);
    return hShown;
}
