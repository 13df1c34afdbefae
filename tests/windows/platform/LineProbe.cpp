// SPDX-License-Identifier: GPL-3.0-or-later
// The serial line driven by commands on standard input, one a line, each answered by one line
// on standard output, so that a test on the other side of a pseudo-terminal can drive the
// Windows line under Wine and watch both ends:
//   open NAME RATE   open 1|0           read COUNT MS   read GOT HEX MS
//   write HEX        write 1|0 MS       purge           purge 1|0
//   isopen           isopen 1|0         name            name NAME
//   close            close              probe NAME      probe terminal|noterminal|busy|none
// HEX is two digits a byte, "-" for none; MS the milliseconds the call took.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PortAccess.h"
#include "platform/SerialLine.h"

namespace {
using Bytes = std::vector<uint8_t>;

std::string HexOf(const Bytes& bytes) {
    if (bytes.empty()) {
        return "-";
    }
    std::string strHex;
    for (const uint8_t by : bytes) {
        char szByte[3] = {};
        std::snprintf(szByte, sizeof szByte, "%02x", unsigned(by));
        strHex += szByte;
    }
    return strHex;
}

Bytes BytesOf(const std::string& strHex) {
    Bytes bytes;
    for (size_t i = 0; strHex != "-" && i + 1 < strHex.size(); i += 2) {
        bytes.push_back(uint8_t(std::stoul(strHex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class CStopwatch {
public:
    long long ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - m_start)
            .count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

const char* ProbeText(EPortProbe probe) {
    switch (probe) {
        case EPortProbe::Terminal:
            return "terminal";
        case EPortProbe::NoTerminal:
            return "noterminal";
        case EPortProbe::Busy:
            return "busy";
        case EPortProbe::NotOpenable:
            break;
    }
    return "none";
}

std::string Answer(CSerialLine& line, std::istringstream& command, const std::string& strVerb) {
    std::ostringstream answer;
    answer << strVerb;
    if (strVerb == "open") {
        std::string strName;
        uint32_t nRate = 0;
        command >> strName >> nRate;
        answer << ' ' << line.Open(strName, nRate);
    } else if (strVerb == "read") {
        size_t nCount = 0;
        uint32_t nTimeoutMs = 0;
        command >> nCount >> nTimeoutMs;
        Bytes bytes(nCount);
        const CStopwatch watch;
        bytes.resize(line.Read(bytes.data(), nCount, nTimeoutMs));
        answer << ' ' << bytes.size() << ' ' << HexOf(bytes) << ' ' << watch.ElapsedMs();
    } else if (strVerb == "write") {
        std::string strHex;
        command >> strHex;
        const Bytes bytes = BytesOf(strHex);
        const CStopwatch watch;
        const bool bWritten = line.Write(bytes.data(), bytes.size());
        answer << ' ' << bWritten << ' ' << watch.ElapsedMs();
    } else if (strVerb == "purge") {
        answer << ' ' << line.Purge();
    } else if (strVerb == "isopen") {
        answer << ' ' << line.IsOpen();
    } else if (strVerb == "name") {
        answer << ' ' << line.PortName();
    } else if (strVerb == "probe") {
        std::string strName;
        command >> strName;
        answer << ' ' << ProbeText(ProbePortDevice(strName));
    } else if (strVerb == "close") {
        line.Close();
    } else {
        answer << " unknown";
    }
    return answer.str();
}
}  // namespace

int main() {
    CSerialLine line;
    std::string strCommand;
    while (std::getline(std::cin, strCommand)) {
        std::istringstream command(strCommand);
        std::string strVerb;
        command >> strVerb;
        if (!strVerb.empty()) {
            std::cout << Answer(line, command, strVerb) << std::endl;
        }
    }
    return 0;
}
