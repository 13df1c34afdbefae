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

#include <array>

extern char** environ;

namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kMsPerUs = 1e-3;

double CpuMs(const rusage& usage) {
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * kMsPerSecond + double(t.tv_usec) * kMsPerUs;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& str : strings) {
        pointers.push_back(str.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads the child's output until it closes it; the child's end is waited for afterwards.
std::string ReadAll(int nFd) {
    std::string strOut;
    std::array<char, 4096> buffer{};
    for (ssize_t n = read(nFd, buffer.data(), buffer.size()); n > 0;
         n = read(nFd, buffer.data(), buffer.size())) {
        strOut.append(buffer.data(), size_t(n));
    }
    return strOut;
}

}  // namespace

std::optional<SChildRun> RunChild(const std::vector<std::string>& args,
                                  const std::vector<std::string>& extraEnvironment,
                                  int nTimeoutMs) {
    std::vector<std::string> argStrings = args;
    std::vector<std::string> envStrings;
    for (char** ppEnv = environ; *ppEnv != nullptr; ++ppEnv) {
        envStrings.emplace_back(*ppEnv);
    }
    envStrings.insert(envStrings.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::array<int, 2> pipeFds{};
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t nPid = -1;
    const std::vector<char*> argv = Pointers(argStrings);
    const std::vector<char*> envp = Pointers(envStrings);
    const int nSpawn = posix_spawn(&nPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (nSpawn != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    const int nPidFd = int(syscall(SYS_pidfd_open, nPid, 0));
    pollfd end{nPidFd, POLLIN, 0};
    if (nPidFd < 0 || poll(&end, 1, nTimeoutMs) != 1) {
        kill(nPid, SIGKILL);
    }
    SChildRun run;
    run.strOut = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    if (nPidFd >= 0) {
        close(nPidFd);
    }
    int nStatus = 0;
    rusage usage{};
    if (wait4(nPid, &nStatus, 0, &usage) != nPid || !WIFEXITED(nStatus)) {
        return std::nullopt;
    }
    run.nExitCode = WEXITSTATUS(nStatus);
    run.dCpuMs = CpuMs(usage);
    return run;
}
