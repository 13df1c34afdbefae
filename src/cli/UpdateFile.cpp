// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UpdateFile.h"

#include <vector>

#include "app/DeviceFamilies.h"
#include "app/UpdateFileCheck.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "platform/RegularFile.h"
#include "platform/Sha256.h"

namespace {

constexpr size_t kHashChunkBytes = 65536;

}  // namespace

std::string FileFailureText(const SFileFailure& failure) {
    if (failure.bNotRegularFile) {
        return std::string(clitext::kNotARegularFile);
    }
    if (failure.bTakenInPart) {
        return std::string(clitext::kLogWrittenShort);
    }
    return failure.strSystemReason;
}

bool CUpdateFile::Open(const std::string& strName) {
    m_bOpen = m_file.Open(strName);
    if (!m_bOpen) {
        m_strReason = FileFailureText(m_file.Failure());
    }
    return m_bOpen;
}

// Through the engine's path: the very file the run reads.
std::string CUpdateFile::Sha256Hex() const {
    CRegularFile file;
    if (!m_bOpen || !file.Open(PathForEngine())) {
        return {};
    }
    CSha256 hash;
    std::vector<uint8_t> chunk(kHashChunkBytes);
    for (;;) {
        const int64_t nRead = file.Read(chunk.data(), int64_t(chunk.size()));
        if (nRead < 0) {
            return {};
        }
        if (nRead == 0) {
            return HexText(hash.Result());
        }
        hash.Add(chunk.data(), size_t(nRead));
    }
}

bool OpenUpdateFileOrTell(CUpdateFile& file, const std::string& strName,
                          const SDeviceFamily& family, CConsoleOutput& output) {
    if (file.Open(strName)) {
        return true;
    }
    output.Error(std::string(OpenFailureText(family.nDeviceKind)));
    output.Error(FillText(clitext::kFileNotOpened, {ShownArgument(strName), file.Reason()}));
    return false;
}
