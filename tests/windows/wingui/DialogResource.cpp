// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogResource.h"

#include <windows.h>

#include <cstring>

namespace {

// Decodes an extended dialog template from raw bytes and fetches such bytes from the running
// program. ParseDialogResource leads one CTemplateReader through the header, the optional font and
// then TakeItem for each control. The reader's offset is the only guide to the layout, so fields
// must be taken in their stored order and width, unused ones included. A read past the end gives
// zero and is remembered, which lets the parser check for it once after the last item.
constexpr uint16_t kExtendedSignature = 0xFFFF;
constexpr uint16_t kNumberMark = 0xFFFF;

// Reads the template front to back; a read past its end makes it fail for good.
class CTemplateReader {
public:
    explicit CTemplateReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Failed() const { return m_bFailed; }

    template <typename T>
    T Take() {
        T value{};
        if (m_nOffset + sizeof(T) > m_bytes.size()) {
            m_bFailed = true;
            return value;
        }
        // Copied rather than read through a cast pointer, since the bytes need not be aligned for
        // T.
        std::memcpy(&value, m_bytes.data() + m_nOffset, sizeof(T));
        m_nOffset += sizeof(T);
        return value;
    }

    std::wstring TakeText() {
        std::wstring text;
        // The closing NUL is consumed too. A read past the end gives 0, so a text without its NUL
        // still ends the loop.
        for (uint16_t nUnit = Take<uint16_t>(); nUnit != 0 && !m_bFailed;
             nUnit = Take<uint16_t>()) {
            text.push_back(static_cast<wchar_t>(nUnit));
        }
        return text;
    }

    SNameOrNumber TakeNameOrNumber() {
        const size_t nStart = m_nOffset;
        const uint16_t nFirst = Take<uint16_t>();
        if (nFirst == kNumberMark) {
            return SNameOrNumber{std::wstring(), Take<uint16_t>()};
        }
        // The unit was already the text's first character, or the NUL of an empty text, so it is
        // put back.
        m_nOffset = nStart;
        return SNameOrNumber{TakeText(), std::nullopt};
    }

    // Rounds up to a multiple of 4, so 18 becomes 20 and 20 stays. The offset counts from the
    // span's start, which therefore has to be the template's start.
    void AlignToDword() { m_nOffset = (m_nOffset + 3) & ~size_t{3}; }
    void Skip(size_t nBytes) { m_nOffset += nBytes; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_nOffset = 0;
    bool m_bFailed = false;
};

SDialogItem TakeItem(CTemplateReader& reader) {
    // The padding before an item is not part of the one before it; without this step the fields
    // would be read shifted.
    reader.AlignToDword();
    SDialogItem item;
    reader.Take<uint32_t>();  // help id
    reader.Take<uint32_t>();  // extended style
    item.nStyle = reader.Take<uint32_t>();
    item.nX = reader.Take<int16_t>();
    item.nY = reader.Take<int16_t>();
    item.nCx = reader.Take<int16_t>();
    item.nCy = reader.Take<int16_t>();
    item.nId = reader.Take<int32_t>();
    item.windowClass = reader.TakeNameOrNumber();
    item.title = reader.TakeNameOrNumber();
    // The item ends with a byte count and that many bytes of creation data. The count is taken
    // first, so the skip starts behind it.
    reader.Skip(reader.Take<uint16_t>());
    return item;
}

}  // namespace

std::optional<SDialogResource> ParseDialogResource(std::span<const uint8_t> bytes) {
    CTemplateReader reader(bytes);
    SDialogResource dialog;
    reader.Take<uint16_t>();  // template version
    // Tells the extended form from the older one. Input too short for the signature reads as 0 and
    // is turned away here too.
    if (reader.Take<uint16_t>() != kExtendedSignature) {
        return std::nullopt;
    }
    reader.Take<uint32_t>();  // help id
    dialog.nExStyle = reader.Take<uint32_t>();
    dialog.nStyle = reader.Take<uint32_t>();
    const uint16_t nItems = reader.Take<uint16_t>();
    reader.Take<int16_t>();
    reader.Take<int16_t>();
    dialog.nCx = reader.Take<int16_t>();
    dialog.nCy = reader.Take<int16_t>();
    reader.TakeNameOrNumber();  // menu
    reader.TakeNameOrNumber();  // class
    dialog.strTitle = reader.TakeText();
    // The font fields are stored only with this style; reading them without it would swallow the
    // start of the items.
    if ((dialog.nStyle & DS_SETFONT) != 0) {
        dialog.nFontPoints = reader.Take<uint16_t>();
        reader.Take<uint16_t>();  // weight
        reader.Take<uint8_t>();   // italic
        reader.Take<uint8_t>();   // character set
        dialog.strFont = reader.TakeText();
    }
    for (uint16_t i = 0; i < nItems; ++i) {
        dialog.items.push_back(TakeItem(reader));
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return dialog;
}

std::span<const uint8_t> ProgramResource(int nId, int nType) {
    const HMODULE hModule = GetModuleHandleW(nullptr);
    const HRSRC hResource = FindResourceW(hModule, MAKEINTRESOURCEW(nId), MAKEINTRESOURCEW(nType));
    if (hResource == nullptr) {
        return {};
    }
    const HGLOBAL hData = LoadResource(hModule, hResource);
    // The memory belongs to the module and is not freed; the span stays good while the program
    // runs.
    const auto* pBytes = static_cast<const uint8_t*>(LockResource(hData));
    if (pBytes == nullptr) {
        return {};
    }
    return std::span<const uint8_t>(pBytes, SizeofResource(hModule, hResource));
}
