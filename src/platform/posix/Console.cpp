// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Console.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// Readies the standard streams, tells whether output goes to a terminal and how wide it is, and
// writes to it without a buffer. PrepareConsoleStreams belongs before other files are opened, or
// one of them could take the number of a closed standard stream.
int DescriptorOf(EConsoleStream stream) {
    return stream == EConsoleStream::Out ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

void PrepareConsoleStreams() {
    for (const int nFd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // open gives the lowest free number, so going upwards fills exactly the gap found. The
        // mode is the opposite of the stream's use: reading or writing it still fails, as on a
        // closed stream.
        if (::fcntl(nFd, F_GETFD) < 0 && errno == EBADF) {
            [[maybe_unused]] const int nHeld =
                ::open("/dev/null", nFd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
    // Writing to a closed pipe now returns EPIPE, which WriteConsole can report, instead of ending
    // the program.
    std::signal(SIGPIPE, SIG_IGN);
}

bool IsConsoleTerminal(EConsoleStream stream) {
    return ::isatty(DescriptorOf(stream)) != 0;
}

std::optional<int> ConsoleColumns(EConsoleStream stream) {
    winsize size{};
    if (::ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return std::nullopt;
}

std::optional<std::string> WriteConsole(EConsoleStream stream, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t nWritten = ::write(DescriptorOf(stream), bytes.data(), bytes.size());
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        // A write of nothing sets no errno and would repeat for ever, so it is reported as EIO.
        if (nWritten <= 0) {
            return std::string(std::strerror(nWritten < 0 ? errno : EIO));
        }
        bytes.remove_prefix(size_t(nWritten));
    }
    return std::nullopt;
}
