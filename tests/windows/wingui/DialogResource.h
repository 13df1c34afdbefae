// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A name or a number, as a dialog template holds a class, a title or a menu.
struct SNameOrNumber {
    std::wstring strName;
    std::optional<uint16_t> nNumber;
};

struct SDialogItem {
    uint32_t nStyle = 0;
    int16_t nX = 0;
    int16_t nY = 0;
    int16_t nCx = 0;
    int16_t nCy = 0;
    int32_t nId = 0;
    SNameOrNumber windowClass;
    SNameOrNumber title;
};

struct SDialogResource {
    uint32_t nStyle = 0;
    uint32_t nExStyle = 0;
    int16_t nCx = 0;
    int16_t nCy = 0;
    std::wstring strTitle;
    uint16_t nFontPoints = 0;
    std::wstring strFont;
    std::vector<SDialogItem> items;
};

// An extended dialog template (DLGTEMPLATEEX and its items) as the resource compiler wrote it;
// none when the bytes are not one.
std::optional<SDialogResource> ParseDialogResource(std::span<const uint8_t> bytes);

// The bytes of a resource of the running program; empty when it has none of that name and type.
std::span<const uint8_t> ProgramResource(int nId, int nType);
