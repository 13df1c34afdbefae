// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TempFiles.h"
#include "update/OrniiiFile.h"

// The record source's cases, in more than one file of the same executable: gtest takes a suite's
// cases only when they share one fixture class.
using Bytes = std::vector<uint8_t>;

inline Bytes Record(uint8_t nFill) {
    return Bytes(kOrniiiRecordBytes, nFill);
}

class OrniiiRecordSourceTest : public ::testing::Test {
protected:
    CTempFiles m_files;
};
