// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UpdateFile.h"

#include <QCryptographicHash>
#include <QFile>

#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliTexts.h"
#include "cli/CoreText.h"
#include "cli/FillText.h"
#include "update/UpdateFileCheck.h"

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
    QFile file(QString::fromStdString(PathForEngine()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!m_bOpen || !file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return {};
    }
    return hash.result().toHex().toStdString();
}

bool OpenUpdateFileOrTell(CUpdateFile& file, const std::string& strName, int32_t nDeviceKind,
                          CConsoleOutput& output) {
    if (file.Open(strName)) {
        return true;
    }
    output.Error(FromCore(OpenFailureText(nDeviceKind)));
    output.Error(FillText(clitext::kFileNotOpened, {ShownArgument(strName), file.Reason()}));
    return false;
}
