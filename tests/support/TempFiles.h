// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CTempFolder.h"

// Small files a test writes into a folder of its own, removed with it.
class CTempFiles {
public:
    // A new file holding exactly these bytes.
    std::string Write(std::string_view content) {
        EXPECT_TRUE(m_dir.IsValid());
        return m_dir.Write("f" + std::to_string(m_nFiles++), content);
    }

    const std::string& Folder() const { return m_dir.Path(); }
    std::string FilePath(std::string_view name) const { return m_dir.FilePath(name); }

private:
    CTempFolder m_dir;
    int m_nFiles = 0;
};
