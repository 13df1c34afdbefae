// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "BenchClock.h"

// Starts a child process with its output on a pipe and reports its output, exit code, times,
// context switches and, on request, peak memory. StartChild opens the pipe and a pidfd,
// FollowUntilEnd polls both until the child ends or the time is up, and FinishChild closes them
// and reaps the child. Every successful StartChild therefore needs one FinishChild;
// RunningChildCpuMs fits only between the two.
extern char** environ;

namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kMsPerUs = 1e-3;
constexpr double kNsPerMs = 1e6;
constexpr double kKiBPerMiB = 1024;

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * kMsPerSecond + double(t.tv_usec) * kMsPerUs;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The pointers borrow the strings' buffers, so the vector must outlive them unchanged. The null at
// the end is what posix_spawn stops at.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& str : strings) {
        pointers.push_back(str.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

double MsSince(int64_t nStartNs, int64_t nNowNs) {
    return double(nNowNs - nStartNs) / kNsPerMs;
}

// One read of what the child wrote; false at the end of its output.
bool ReadSome(const SChildProcess& child, SChildRun& run) {
    std::array<char, 4096> buffer{};
    const ssize_t n = read(child.nOutFd, buffer.data(), buffer.size());
    if (n <= 0) {
        return false;
    }
    // Only the first read finds strOut empty, so this moment is taken once.
    if (run.strOut.empty()) {
        run.dFirstOutputMs = MsSince(child.nStartNs, MonotonicNs());
    }
    run.strOut.append(buffer.data(), size_t(n));
    return true;
}

// VmHWM of /proc/PID/status, in KiB; 0 once the process is gone.
long PeakResidentKiB(const SChildProcess& child) {
    const std::string strPath = "/proc/" + std::to_string(child.nPid) + "/status";
    std::ifstream status(strPath);
    for (std::string strLine; std::getline(status, strLine);) {
        if (strLine.rfind("VmHWM:", 0) == 0) {
            return std::strtol(strLine.c_str() + std::strlen("VmHWM:"), nullptr, 10);
        }
    }
    return 0;
}

// Does not wait. A closed pipe counts too, and the read that follows then reports the end.
bool HasOutputLeft(const SChildProcess& child) {
    pollfd out{child.nOutFd, POLLIN, 0};
    return poll(&out, 1, 0) == 1;
}

// Reads the output as it comes until the child ends or the time is up; the time of its end, 0
// when it did not end.
int64_t FollowUntilEnd(const SChildProcess& child, int nTimeoutMs, int nMemorySampleMs,
                       SChildRun& run) {
    const int64_t nDeadlineNs = MonotonicNs() + int64_t(nTimeoutMs * kNsPerMs);
    bool bOutOpen = true;
    long nPeakKiB = 0;
    for (;;) {
        // Sampled while the child lives, as its status no longer tells the peak afterwards; the
        // maximum keeps the last good value when a read gives 0.
        if (nMemorySampleMs > 0) {
            nPeakKiB = std::max(nPeakKiB, PeakResidentKiB(child));
            run.dMaxResidentMiB = double(nPeakKiB) / kKiBPerMiB;
        }
        const int64_t nLeftNs = nDeadlineNs - MonotonicNs();
        if (nLeftNs <= 0) {
            return 0;
        }
        // poll skips an fd of -1. A closed pipe left in the list would report its hang-up at once
        // every time and make the loop spin.
        std::array<pollfd, 2> fds{
            {{child.nPidFd, POLLIN, 0}, {bOutOpen ? child.nOutFd : -1, POLLIN, 0}}};
        // Rounded up, so that 0.4 ms left waits 1 ms instead of polling with 0.
        const int nLeftMs = int(double(nLeftNs) / kNsPerMs) + 1;
        poll(fds.data(), fds.size(),
             nMemorySampleMs > 0 ? std::min(nLeftMs, nMemorySampleMs) : nLeftMs);
        if (fds[1].revents != 0) {
            bOutOpen = ReadSome(child, run);
        }
        if (fds[0].revents != 0) {
            // Taken before the rest of the output is read, so that this reading does not count as
            // run time.
            const int64_t nEndNs = MonotonicNs();
            // A process the child started may still hold the pipe: only what is there is read.
            while (bOutOpen && HasOutputLeft(child)) {
                bOutOpen = ReadSome(child, run);
            }
            return nEndNs;
        }
    }
}

void CloseChildFds(SChildProcess& child) {
    for (int* pFd : {&child.nPidFd, &child.nOutFd}) {
        if (*pFd >= 0) {
            close(*pFd);
            *pFd = -1;
        }
    }
}

}  // namespace

std::optional<SChildProcess> StartChild(const std::vector<std::string>& args,
                                        const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings;
    for (char** ppEnv = environ; *ppEnv != nullptr; ++ppEnv) {
        envStrings.emplace_back(*ppEnv);
    }
    envStrings.insert(envStrings.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::array<int, 2> pipeFds{};
    // Close-on-exec keeps the pipe's own descriptors out of the child; its copy on stdout stays
    // open.
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    SChildProcess child;
    const std::vector<char*> argv = Pointers(argStrings);
    const std::vector<char*> envp = Pointers(envStrings);
    child.nStartNs = MonotonicNs();
    const int nSpawn =
        posix_spawn(&child.nPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the bench held the write end too, the pipe would never report its end.
    close(pipeFds[1]);
    child.nOutFd = pipeFds[0];
    if (nSpawn != 0) {
        CloseChildFds(child);
        return std::nullopt;
    }
    child.nPidFd = int(syscall(SYS_pidfd_open, child.nPid, 0));
    // Without a pidfd the end cannot be awaited, so the child is killed and reaped and leaves no
    // zombie.
    if (child.nPidFd < 0) {
        kill(child.nPid, SIGKILL);
        waitpid(child.nPid, nullptr, 0);
        CloseChildFds(child);
        return std::nullopt;
    }
    return child;
}

std::optional<double> RunningChildCpuMs(const SChildProcess& child) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(child.nPid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::nullopt;
    }
    return double(used.tv_sec) * kMsPerSecond + double(used.tv_nsec) / kNsPerMs;
}

std::optional<SChildRun> FinishChild(SChildProcess& child, int nTimeoutMs, int nMemorySampleMs) {
    SChildRun run;
    const int64_t nEndNs = FollowUntilEnd(child, nTimeoutMs, nMemorySampleMs, run);
    if (nEndNs == 0) {
        // Needed before wait4, which would otherwise block for as long as the child runs on.
        kill(child.nPid, SIGKILL);
    }
    CloseChildFds(child);
    int nStatus = 0;
    rusage usage{};
    // wait4 comes first in the condition, so a timed-out child is reaped as well. An end by signal
    // gives no result, but a non-zero exit code does, and the caller has to check it.
    if (wait4(child.nPid, &nStatus, 0, &usage) != child.nPid || !WIFEXITED(nStatus) ||
        nEndNs == 0) {
        return std::nullopt;
    }
    run.nExitCode = WEXITSTATUS(nStatus);
    run.dCpuMs = CpuMs(usage);
    run.dWallMs = MsSince(child.nStartNs, nEndNs);
    // A child that printed nothing gets its whole run as the time to the first output.
    if (run.strOut.empty()) {
        run.dFirstOutputMs = run.dWallMs;
    }
    run.nVoluntarySwitches = usage.ru_nvcsw;
    return run;
}

std::optional<SChildRun> RunChild(const std::vector<std::string>& args,
                                  const std::vector<std::string>& extraEnvironment, int nTimeoutMs,
                                  int nMemorySampleMs) {
    std::optional<SChildProcess> child = StartChild(args, extraEnvironment);
    return child ? FinishChild(*child, nTimeoutMs, nMemorySampleMs) : std::nullopt;
}
