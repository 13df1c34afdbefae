// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-bench-reference-host: the bench's yardstick, a plain host as anyone would write it on
// termios and poll, with no toolkit in between.
//
//   kelvoran-bench-reference-host update esc|zoke|orniii DEVICE FILE
//       opens DEVICE raw at 19200 8N1 and sends FILE with the family's handshake and frames:
//       write a frame, read its echo (ESC, Zo-Ke) and its one answer byte, next frame. An ORNIII
//       device must already be in repair mode. Exit status 0 when every answer was right.
//   kelvoran-bench-reference-host floor COUNT
//       bounces one byte COUNT times between this process on a pseudo-terminal's master and a
//       child on its slave; prints the median round trip in nanoseconds.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<uint8_t>;

// The update reads and cuts the whole file into frames before it opens the device, so a bad file
// never starts a handshake. Every message then goes through one exchange function, and the first
// one that fails ends the run. The floor measurement shares the raw terminal setup and the read
// and write loops, but talks to a forked child that sends each byte back. Exit status 1 means the
// exchange failed, 2 that the arguments, the file or the terminal could not be used.
constexpr int kReplyTimeoutMs = 3000;
// The erase before the answer to 0x31 may take this long.
constexpr int kEraseTimeoutMs = 5000;
constexpr uint8_t kEnterByte = 0x39;
constexpr uint8_t kEnterReply = 0x61;
constexpr uint8_t kStartByte = 0x31;
constexpr uint8_t kAckByte = 0x01;
constexpr uint8_t kKycFrameStart = 0x3A;
constexpr size_t kOrniiiRecordBytes = 24;
constexpr int kFloorWarmUp = 100;
constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// Raw mode turns off the terminal's own echo, line editing and newline translation, which would
// alter binary frames. The line speed is left alone for the floor's pseudo-terminal.
bool MakeRaw(int nFd, bool bLineSpeed) {
    termios tio{};
    if (tcgetattr(nFd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    // CLOCAL ignores the modem control lines and CREAD turns the receiver on.
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    // A read returns as soon as one byte is there; the time limit comes from poll in ReadExactly.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (bLineSpeed && (cfsetispeed(&tio, B19200) != 0 || cfsetospeed(&tio, B19200) != 0)) {
        return false;
    }
    return tcsetattr(nFd, TCSANOW, &tio) == 0;
}

// The limit applies to each wait for more bytes, not to the whole read, so data that trickles in
// can take longer than nTimeoutMs in total. A hang-up with nothing left to read counts as failure.
bool ReadExactly(int nFd, uint8_t* pData, size_t nCount, int nTimeoutMs) {
    while (nCount > 0) {
        pollfd wait{nFd, POLLIN, 0};
        if (poll(&wait, 1, nTimeoutMs) != 1 || (wait.revents & POLLIN) == 0) {
            return false;
        }
        const ssize_t nRead = read(nFd, pData, nCount);
        if (nRead <= 0) {
            return false;
        }
        pData += nRead;
        nCount -= size_t(nRead);
    }
    return true;
}

// A terminal may take only part of a frame at once, so the rest is offered again until all of it
// is written.
bool WriteAll(int nFd, const uint8_t* pData, size_t nCount) {
    while (nCount > 0) {
        const ssize_t nWritten = write(nFd, pData, nCount);
        if (nWritten <= 0) {
            return false;
        }
        pData += nWritten;
        nCount -= size_t(nWritten);
    }
    return true;
}

// The order matters: on a line with echo the sent bytes come back first and must be taken off
// before the next byte can be read as the answer. A frame of 20 bytes thus means reading 20 and
// then 1.
bool Exchange(int nFd, const Frame& frame, bool bEcho, uint8_t byAnswer, int nTimeoutMs) {
    std::vector<uint8_t> echo(frame.size());
    uint8_t byReply = 0;
    return WriteAll(nFd, frame.data(), frame.size()) &&
           (!bEcho || ReadExactly(nFd, echo.data(), echo.size(), nTimeoutMs)) &&
           ReadExactly(nFd, &byReply, 1, nTimeoutMs) && byReply == byAnswer;
}

// Gives -1 for anything but 0-9 and capital A-F; lower-case digits are refused.
int HexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// A line ":1A2B" is the frame 3A 1A 2B.
bool KycFrames(const std::string& strText, std::vector<Frame>& frames) {
    size_t nStart = 0;
    while (nStart < strText.size()) {
        size_t nEnd = strText.find('\n', nStart);
        // A last line without a newline runs to the end of the text. After a final newline the
        // loop ends, so no empty line is seen there.
        nEnd = nEnd == std::string::npos ? strText.size() : nEnd;
        std::string strLine = strText.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        // The colon and pairs of digits make an odd length: ":1A2B" has 5 characters. An empty
        // line is even and is refused before its first character is looked at.
        if (strLine.size() % 2 == 0 || strLine[0] != ':') {
            return false;
        }
        Frame frame{kKycFrameStart};
        for (size_t i = 1; i < strLine.size(); i += 2) {
            const int nHigh = HexDigit(strLine[i]);
            const int nLow = HexDigit(strLine[i + 1]);
            if (nHigh < 0 || nLow < 0) {
                return false;
            }
            frame.push_back(uint8_t(nHigh * 16 + nLow));
        }
        frames.push_back(frame);
    }
    return !frames.empty();
}

// Records whose first byte is their whole length; ORNIII records all have 24 bytes.
bool CutFrames(const std::string& strText, bool bLengthPrefixed, std::vector<Frame>& frames) {
    for (size_t nAt = 0; nAt < strText.size();) {
        // The length byte counts itself: 03 AA BB 02 CC is cut into 03 AA BB and 02 CC. The cast
        // keeps lengths above 127 from turning negative where char is signed.
        const size_t nLength = bLengthPrefixed ? uint8_t(strText[nAt]) : kOrniiiRecordBytes;
        // A length of 0 would never move on, and a record that runs past the end means a truncated
        // file.
        if (nLength == 0 || nAt + nLength > strText.size()) {
            return false;
        }
        frames.emplace_back(strText.begin() + long(nAt), strText.begin() + long(nAt + nLength));
        nAt += nLength;
    }
    return !frames.empty();
}

int RunUpdate(const std::string& strFamily, const char* pszDevice, const char* pszFile) {
    std::ifstream file(pszFile, std::ios::binary);
    const std::string strText{std::istreambuf_iterator<char>(file), {}};
    std::vector<Frame> frames;
    const bool bOrniii = strFamily == "orniii";
    // An unknown family leaves bCut false and ends in the same message as a file that cannot be
    // read.
    const bool bCut = strFamily == "esc"    ? KycFrames(strText, frames)
                      : strFamily == "zoke" ? CutFrames(strText, true, frames)
                                            : bOrniii && CutFrames(strText, false, frames);
    if (!file || !bCut) {
        std::fprintf(stderr, "reference host: cannot read %s as %s\n", pszFile, strFamily.c_str());
        return 2;
    }
    const int nFd = open(pszDevice, O_RDWR | O_NOCTTY);
    // The flush drops bytes left over from earlier use, which would otherwise be taken for an echo
    // or an answer.
    if (nFd < 0 || !MakeRaw(nFd, true) || tcflush(nFd, TCIOFLUSH) != 0) {
        std::perror("reference host: open");
        return 2;
    }
    const bool bEcho = !bOrniii;
    // The second exchange gets the longer limit because the device erases before it answers.
    bool bDone = Exchange(nFd, {kEnterByte}, bEcho, kEnterReply, kReplyTimeoutMs) &&
                 Exchange(nFd, {kStartByte}, bEcho, kAckByte, kEraseTimeoutMs);
    for (size_t i = 0; bDone && i < frames.size(); ++i) {
        bDone = Exchange(nFd, frames[i], bEcho, kAckByte, kReplyTimeoutMs);
    }
    close(nFd);
    return bDone ? 0 : 1;
}

void BounceUntilClosed(int nFd) {
    uint8_t by = 0;
    // Ends when the parent closes the master, since the read on the slave then fails or returns
    // nothing.
    while (read(nFd, &by, 1) == 1 && write(nFd, &by, 1) == 1) {
    }
}

int RunFloor(int nCount) {
    const int nMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (nMaster < 0 || grantpt(nMaster) != 0 || unlockpt(nMaster) != 0) {
        std::perror("reference host: pseudo-terminal");
        return 2;
    }
    const int nSlave = open(ptsname(nMaster), O_RDWR | O_NOCTTY);
    if (nSlave < 0 || !MakeRaw(nSlave, false)) {
        std::perror("reference host: pseudo-terminal");
        return 2;
    }
    const pid_t nChild = fork();
    if (nChild == 0) {
        // The child must give up its copy of the master; while it held one, the parent's close
        // would not end its read.
        close(nMaster);
        BounceUntilClosed(nSlave);
        // Leaves without running the exit handlers or flushing the output buffers copied from the
        // parent.
        _exit(0);
    }
    close(nSlave);
    std::vector<int64_t> trips;
    bool bBounced = nChild > 0;
    for (int i = 0; bBounced && i < kFloorWarmUp + nCount; ++i) {
        uint8_t by = uint8_t(i);
        const int64_t nStartNs = NowNs();
        bBounced = WriteAll(nMaster, &by, 1) && ReadExactly(nMaster, &by, 1, kReplyTimeoutMs);
        // The first 100 trips are made but not kept, so a count of 1000 bounces 1100 times and
        // gives 1000 samples.
        if (i >= kFloorWarmUp) {
            trips.push_back(NowNs() - nStartNs);
        }
    }
    // Closed before the wait: this is what ends the child, and waiting first would block for ever.
    close(nMaster);
    if (nChild > 0) {
        waitpid(nChild, nullptr, 0);
    }
    if (!bBounced || trips.empty()) {
        return 1;
    }
    // A full sort is not needed for the middle element. With an even count it is the upper of the
    // two: index 2 of 4.
    std::nth_element(trips.begin(), trips.begin() + long(trips.size() / 2), trips.end());
    std::printf("%lld\n", static_cast<long long>(trips[trips.size() / 2]));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "update") == 0) {
        return RunUpdate(argv[2], argv[3], argv[4]);
    }
    // atoi gives 0 for text that is not a number, so this falls through to the usage message just
    // as a count of 0 does.
    if (argc == 3 && std::strcmp(argv[1], "floor") == 0 && std::atoi(argv[2]) > 0) {
        return RunFloor(std::atoi(argv[2]));
    }
    std::fprintf(stderr,
                 "usage: kelvoran-bench-reference-host update esc|zoke|orniii DEVICE FILE\n"
                 "       kelvoran-bench-reference-host floor COUNT\n");
    return 2;
}
