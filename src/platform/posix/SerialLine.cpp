// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/posix/SerialLockFile.h"

namespace {
constexpr int64_t kNsPerMs = 1000000;
constexpr int64_t kNsPerSecond = 1000000000;
// The most bytes a terminal waits for before it reports input (VMIN is one byte wide).
constexpr size_t kMaxWaitedBytes = 255;

struct SRate {
    uint32_t nBaud;
    speed_t speed;
};
constexpr SRate kRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

std::optional<speed_t> SpeedOf(uint32_t nBaudRate) {
    const auto found = std::find_if(std::begin(kRates), std::end(kRates),
                                    [&](const SRate& rate) { return rate.nBaud == nBaudRate; });
    return found == std::end(kRates) ? std::nullopt : std::optional<speed_t>(found->speed);
}

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

enum class EReady { Ready, TimedOut, Gone };

// A hang-up or an error on the descriptor means the device has gone, even with bytes pending.
EReady WaitUntilReady(int fd, short nEvents, int64_t nDeadlineNs) {
    pollfd wait{fd, nEvents, 0};
    for (;;) {
        const int64_t nLeftNs = std::max<int64_t>(nDeadlineNs - NowNs(), 0);
        const timespec left{time_t(nLeftNs / kNsPerSecond), long(nLeftNs % kNsPerSecond)};
        const int nReady = ppoll(&wait, 1, &left, nullptr);
        if (nReady > 0) {
            return (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) ? EReady::Gone : EReady::Ready;
        }
        if (nReady == 0 && NowNs() >= nDeadlineNs) {
            return EReady::TimedOut;
        }
        if (nReady < 0 && errno != EINTR) {
            return EReady::Gone;
        }
    }
}

void SleepUntil(int64_t nWakeNs) {
    const timespec wake{time_t(nWakeNs / kNsPerSecond), long(nWakeNs % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

bool IsRetryable(ssize_t nMoved) {
    return nMoved < 0 && (errno == EAGAIN || errno == EINTR);
}

bool SetRawLine(int fd, speed_t speed, termios& tio) {
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return cfsetispeed(&tio, speed) == 0 && cfsetospeed(&tio, speed) == 0 &&
           tcsetattr(fd, TCSANOW, &tio) == 0;
}
}  // namespace

struct CSerialLine::SOpenLine {
    int fd = -1;
    std::string strPortName;
    uint32_t nBaudRate = 0;
    // Whether this line made the terminal exclusive, and so must give that up.
    bool bExclusive = false;
    // The line's settings as last given, VMIN among them.
    termios settings{};
    // When the bytes written so far have all left at the line's pace, at the earliest.
    int64_t nSentByNs = 0;
    // Whether the last read after a write ended no sooner than those bytes could have left: a
    // line that keeps its baud rate. A pseudo-terminal without a device's pace outruns it.
    bool bKeepsItsRate = false;
    CSerialLockFile lock;

    ~SOpenLine() { LetGo(); }

    bool IsUsable() const { return fd >= 0; }

    // On a close, or once the device has gone: the descriptor and the lock go at once, and the
    // terminal, which may outlive this descriptor, is left open to others again.
    void LetGo() {
        if (fd >= 0) {
            if (bExclusive) {
                ioctl(fd, TIOCNXCL);
            }
            close(fd);
            fd = -1;
        }
        lock.Release();
    }

    // A terminal in non-canonical mode without VTIME reports input to poll once VMIN bytes are
    // there.
    bool WaitFor(size_t nBytes) {
        const auto nWaited = cc_t(std::min(std::max<size_t>(nBytes, 1), kMaxWaitedBytes));
        if (nWaited == settings.c_cc[VMIN]) {
            return true;
        }
        termios changed = settings;
        changed.c_cc[VMIN] = nWaited;
        if (tcsetattr(fd, TCSANOW, &changed) != 0) {
            return false;
        }
        settings = changed;
        return true;
    }

    // How many bytes have arrived and wait to be read; none when the device has gone.
    std::optional<size_t> Pending() const {
        int nPending = 0;
        if (ioctl(fd, FIONREAD, &nPending) != 0) {
            return std::nullopt;
        }
        return size_t(std::max(nPending, 0));
    }

    // The kernel wakes a thread polling a terminal for every byte that arrives, whatever VMIN
    // asks for, so on a line at the wire's pace a wait for a whole echo would wake once a byte.
    // Instead, once the first bytes are there, the thread sleeps for the time the missing ones
    // still need on the wire, and polls again only for what is late even then. The sleep runs
    // half a byte longer: a wake-up just short of the last byte would cost one more, and a reply
    // after the bytes waited for cannot come before a whole byte's time. On a line that keeps its
    // rate, a one-byte reply cannot be whole before the bytes written have left and it has come:
    // the wait for it sleeps through that time but half a byte, so that its wake-up comes out of
    // a short poll, which a machine ends sooner than one as long as the record.
    EReady AwaitBytes(size_t nWanted, int64_t nDeadlineNs) {
        bool bWoken = false;
        for (;;) {
            const std::optional<size_t> nThere = Pending();
            if (!nThere) {
                return EReady::Gone;
            }
            if (*nThere >= nWanted) {
                return EReady::Ready;
            }
            const int64_t nNowNs = NowNs();
            if (nNowNs >= nDeadlineNs) {
                return EReady::TimedOut;
            }
            if (nWanted == 1 && bKeepsItsRate && nNowNs < nSentByNs) {
                SleepUntil(std::min(nSentByNs + WireNs(1) / 2, nDeadlineNs));
                continue;
            }
            if (bWoken) {
                SleepUntil(std::min(RestOnWireUntilNs(nWanted - *nThere, nNowNs), nDeadlineNs));
                bWoken = false;
                continue;
            }
            if (!WaitFor(*nThere + 1)) {
                return EReady::Gone;
            }
            const EReady ready = WaitUntilReady(fd, POLLIN, nDeadlineNs);
            if (ready != EReady::Ready) {
                return ready;
            }
            bWoken = true;
        }
    }

    // The missing bytes need their wire time from now, and half a byte. An echo needs no more
    // than a byte after the bytes written have left, however late its first bytes were noticed:
    // a wake-up reckoned from that moment alone would come later than the reply after the echo.
    int64_t RestOnWireUntilNs(size_t nMissing, int64_t nNowNs) const {
        const int64_t nPacedNs = nNowNs + WireNs(nMissing);
        const int64_t nEchoEndNs = nSentByNs + WireNs(1);
        return (nEchoEndNs > nNowNs ? std::min(nPacedNs, nEchoEndNs) : nPacedNs) + WireNs(1) / 2;
    }

    int64_t WireNs(size_t nBytes) const {
        return int64_t(nBytes) * CSerialLine::kWireBitsPerByte * kNsPerSecond / nBaudRate;
    }

    // What has arrived, up to nCount bytes, without waiting; none when the device has gone.
    std::optional<size_t> ReadArrived(uint8_t* pData, size_t nCount) {
        // Through a buffer of known size, so that the fortified read checks the count.
        uint8_t abyChunk[kMaxWaitedBytes];
        for (;;) {
            const ssize_t nRead = read(fd, abyChunk, std::min(nCount, sizeof abyChunk));
            if (nRead > 0) {
                std::memcpy(pData, abyChunk, size_t(nRead));
                return size_t(nRead);
            }
            if (nRead < 0 && errno == EINTR) {
                continue;
            }
            if (nRead < 0 && errno == EAGAIN) {
                return 0;
            }
            // End of file from a descriptor that was ready: the line hung up meanwhile.
            return std::nullopt;
        }
    }
};

CSerialLine::CSerialLine() = default;

CSerialLine::~CSerialLine() = default;

bool CSerialLine::Open(const std::string& strPortName, uint32_t nBaudRate) {
    if (m_line && m_line->IsUsable()) {
        return false;
    }
    m_line.reset();
    const std::optional<speed_t> speed = SpeedOf(nBaudRate);
    char* pszDevice = speed ? realpath(strPortName.c_str(), nullptr) : nullptr;
    if (pszDevice == nullptr) {
        return false;
    }
    auto line = std::make_unique<SOpenLine>();
    line->strPortName = pszDevice;
    std::free(pszDevice);
    line->nBaudRate = nBaudRate;
    // The lock first, as Qt's programs take it: one of them that holds the port keeps it.
    if (!line->lock.Take(line->strPortName)) {
        return false;
    }
    line->fd = open(line->strPortName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line->fd < 0) {
        return false;
    }
    // flock holds against every other opener that asks, root included; TIOCEXCL keeps out
    // those that do not ask, except root.
    if (flock(line->fd, LOCK_EX | LOCK_NB) != 0 || ioctl(line->fd, TIOCEXCL) != 0) {
        return false;
    }
    line->bExclusive = true;
    if (!SetRawLine(line->fd, *speed, line->settings) || tcflush(line->fd, TCIOFLUSH) != 0) {
        return false;
    }
    m_line = std::move(line);
    return true;
}

void CSerialLine::Close() {
    m_line.reset();
}

bool CSerialLine::IsOpen() const {
    if (!m_line || !m_line->IsUsable()) {
        return false;
    }
    pollfd look{m_line->fd, 0, 0};
    if (poll(&look, 1, 0) > 0 && (look.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        m_line->LetGo();
        return false;
    }
    return true;
}

intptr_t CSerialLine::NativeHandle() const {
    return m_line ? intptr_t(m_line->fd) : -1;
}

std::string CSerialLine::PortName() const {
    return m_line ? m_line->strPortName : std::string();
}

size_t CSerialLine::Read(uint8_t* pData, size_t nCount, uint32_t nTimeoutMs) {
    if (!m_line || !m_line->IsUsable()) {
        return 0;
    }
    SOpenLine& line = *m_line;
    const int64_t nDeadlineNs = NowNs() + int64_t(nTimeoutMs) * kNsPerMs;
    size_t nGot = 0;
    while (nGot < nCount) {
        const size_t nWanted = std::min(nCount - nGot, kMaxWaitedBytes);
        const EReady ready = line.AwaitBytes(nWanted, nDeadlineNs);
        if (ready == EReady::Gone) {
            line.LetGo();
            return nGot;
        }
        const std::optional<size_t> nRead = line.ReadArrived(pData + nGot, nCount - nGot);
        if (!nRead) {
            line.LetGo();
            return nGot;
        }
        nGot += *nRead;
        if (ready == EReady::TimedOut) {
            break;
        }
    }
    if (nGot == nCount && line.nSentByNs > 0) {
        line.bKeepsItsRate = NowNs() >= line.nSentByNs;
    }
    return nGot;
}

bool CSerialLine::Write(const uint8_t* pData, size_t nCount) {
    if (!m_line || !m_line->IsUsable()) {
        return false;
    }
    SOpenLine& line = *m_line;
    const int64_t nStartNs = NowNs();
    const int64_t nDeadlineNs = nStartNs + int64_t(WriteLimitMs(nCount, line.nBaudRate)) * kNsPerMs;
    line.nSentByNs = std::max(nStartNs, line.nSentByNs) + line.WireNs(nCount);
    for (size_t nDone = 0; nDone < nCount;) {
        const ssize_t nWritten = write(line.fd, pData + nDone, nCount - nDone);
        if (nWritten > 0) {
            nDone += size_t(nWritten);
            continue;
        }
        if (!IsRetryable(nWritten)) {
            line.LetGo();
            return false;
        }
        const EReady ready = WaitUntilReady(line.fd, POLLOUT, nDeadlineNs);
        if (ready == EReady::Gone) {
            line.LetGo();
            return false;
        }
        if (ready == EReady::TimedOut) {
            tcflush(line.fd, TCOFLUSH);
            return false;
        }
    }
    return true;
}

// A hung-up terminal refuses the flush, which tells of the device gone.
bool CSerialLine::Purge() {
    if (!m_line || !m_line->IsUsable()) {
        return false;
    }
    if (tcflush(m_line->fd, TCIOFLUSH) != 0) {
        m_line->LetGo();
        return false;
    }
    m_line->nSentByNs = 0;
    return true;
}
