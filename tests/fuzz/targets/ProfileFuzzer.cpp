// SPDX-License-Identifier: GPL-3.0-or-later
// The profile (INI) reader on any file, asked for a section and key taken from the input: it
// must hand back at most the longest value, and the default when nothing matches.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "FuzzInputFile.h"
#include "ui/ProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    static CFuzzInputFile input;
    FuzzedDataProvider provider(pData, nSize);
    const QString strSection = QString::fromStdString(provider.ConsumeRandomLengthString(32));
    const QString strKey = QString::fromStdString(provider.ConsumeRandomLengthString(32));
    const QString strDefault = QString::fromStdString(provider.ConsumeRandomLengthString(300));
    const std::vector<uint8_t> file = provider.ConsumeRemainingBytes<uint8_t>();

    const QString strProfile = DecodeProfileBytes(QByteArray(
        reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
    const std::optional<QString> found = FindProfileValue(strProfile, strSection, strKey);
    if (found && found->size() > strProfile.size()) {
        std::abort();
    }

    const QString& strPath = input.Write(file.data(), file.size());
    const QString strValue = GetPrivateProfileString(strSection, strKey, strDefault, strPath);
    const QString strExpected = found.value_or(strDefault).left(kMaxProfileValueChars);
    if (strValue.size() > kMaxProfileValueChars || strValue != strExpected) {
        std::abort();
    }
    return 0;
}
