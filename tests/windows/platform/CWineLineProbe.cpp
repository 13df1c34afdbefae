// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWineLineProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {
// Long enough for a cold Wine prefix to start the probe on a loaded machine.
constexpr int kAnswerWaitMs = 60000;

// Turns a failed step into a runtime_error, so a case stops with strWhat as its message instead of
// running on with a dead probe.
void Check(bool bOk, const std::string& strWhat) {
    if (!bOk) {
        throw std::runtime_error(strWhat);
    }
}

// Two lower-case digits a byte, so {0x0a, 0xff} gives "0aff". No bytes give "-", which keeps a
// word in the command where nothing would leave a gap.
std::string HexOf(const std::vector<uint8_t>& bytes) {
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

// The inverse of HexOf: "0aff" gives {0x0a, 0xff} and "-" gives nothing. An odd last digit is
// dropped, which Read notices when it compares the count.
std::vector<uint8_t> BytesOf(const std::string& strHex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; strHex != "-" && i + 1 < strHex.size(); i += 2) {
        bytes.push_back(uint8_t(std::stoul(strHex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

}  // namespace

CWineLineProbe::CWineLineProbe() {
    // Set in this process, so that every Wine program forked later inherits them. Leaving out
    // mscoree and mshtml keeps a new prefix from asking to install Mono and Gecko.
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    const char* pszPrefix = std::getenv("WINEPREFIX");
    if (pszPrefix != nullptr && *pszPrefix != '\0') {
        m_strPrefix = pszPrefix;
    } else {
        std::string strTemplate = std::filesystem::temp_directory_path() / "wineprefix-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so strTemplate holds the real path
        // only after this call.
        Check(mkdtemp(strTemplate.data()) != nullptr, "mkdtemp");
        m_strPrefix = strTemplate;
        m_bOwnPrefix = true;
    }
    // Debian's Wine keeps its server's socket in $TMPDIR: every program of the prefix takes the
    // prefix's own, as the run's server does (scripts/with-wine.sh).
    m_strTempDir = m_strPrefix + "/tmp";
    // Must exist before the first Wine program runs, as SetWineEnvironment points TMPDIR at it. A
    // folder that is already there is no error.
    std::filesystem::create_directories(m_strTempDir);
    if (m_bOwnPrefix) {
        // With -p the server stays up when its last client leaves. It starts before wineboot,
        // which then uses it, and runs until the destructor's -k.
        RunQuietly({KELVORAN_WINESERVER, "-p"});
        RunQuietly({KELVORAN_WINE_LOADER, "wineboot", "--init"});
    }
    // RunQuietly does not report a tool's exit status, so this is where a failed wineboot shows.
    // MapPort also needs this folder for its links.
    Check(std::filesystem::is_directory(m_strPrefix + "/dosdevices"), "no Wine prefix");
    StartProbe();
}

// Called only in a forked child. Set in the parent, WINEPREFIX would make a later CWineLineProbe
// take this prefix for the run's and not for its own.
void CWineLineProbe::SetWineEnvironment() const {
    setenv("WINEPREFIX", m_strPrefix.c_str(), 1);
    setenv("TMPDIR", m_strTempDir.c_str(), 1);
}

// Runs a Wine tool of the prefix to its end, its output thrown away.
void CWineLineProbe::RunQuietly(const std::vector<std::string>& args) const {
    const pid_t pid = fork();
    Check(pid >= 0, "fork");
    if (pid == 0) {
        SetWineEnvironment();
        const int nQuiet = open("/dev/null", O_WRONLY);
        dup2(nQuiet, STDOUT_FILENO);
        dup2(nQuiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& strArg : args) {
            argv.push_back(const_cast<char*>(strArg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
}

CWineLineProbe::~CWineLineProbe() {
    // Closed first, so that the probe meets the end of its input. A probe still running at the
    // check below (waitpid gives 0) is killed at once and then reaped.
    if (m_nToProbe >= 0) {
        close(m_nToProbe);
    }
    if (m_pid > 0) {
        int nStatus = 0;
        if (waitpid(m_pid, &nStatus, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &nStatus, 0);
        }
    }
    if (m_nFromProbe >= 0) {
        close(m_nFromProbe);
    }
    for (const std::string& strLink : m_mapped) {
        std::error_code error;
        std::filesystem::remove(strLink, error);
    }
    if (m_bOwnPrefix) {
        // The server goes before the folder it works in. A prefix given by the run keeps both.
        RunQuietly({KELVORAN_WINESERVER, "-k"});
        std::error_code error;
        std::filesystem::remove_all(m_strPrefix, error);
    }
}

void CWineLineProbe::StartProbe() {
    int anToProbe[2] = {-1, -1};
    int anFromProbe[2] = {-1, -1};
    // O_CLOEXEC closes the original ends in the probe, while the dup2 copies lack the flag and
    // stay. Otherwise the probe would hold its own input's write end and never see it close.
    Check(pipe2(anToProbe, O_CLOEXEC) == 0 && pipe2(anFromProbe, O_CLOEXEC) == 0, "pipe");
    m_pid = fork();
    Check(m_pid >= 0, "fork");
    if (m_pid == 0) {
        SetWineEnvironment();
        // Wine's own services may start with the probe and outlive it: none of them may hold
        // this process's output, which its runner reads to the end.
        const int nQuiet = open("/dev/null", O_WRONLY);
        dup2(anToProbe[0], STDIN_FILENO);
        dup2(anFromProbe[1], STDOUT_FILENO);
        dup2(nQuiet, STDERR_FILENO);
        execl(KELVORAN_WINE_LOADER, KELVORAN_WINE_LOADER, KELVORAN_LINE_PROBE, nullptr);
        _exit(127);
    }
    // The parent drops the probe's ends, since its own copy of the output's write end would keep
    // read in Ask from ever reporting the end.
    close(anToProbe[0]);
    close(anFromProbe[1]);
    m_nToProbe = anToProbe[1];
    m_nFromProbe = anFromProbe[0];
}

std::string CWineLineProbe::MapPort(const std::string& strName, const std::string& strTarget) {
    std::string strLower = strName;
    for (char& ch : strLower) {
        // Wine looks for its device links under lower-case names, so "COM17" becomes
        // dosdevices/com17. The caller gets the name back as it was given.
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    }
    const std::string strLink = m_strPrefix + "/dosdevices/" + strLower;
    std::error_code error;
    // create_symlink fails on an existing name, so an earlier mapping has to go first.
    std::filesystem::remove(strLink, error);
    if (!strTarget.empty()) {
        std::filesystem::create_symlink(strTarget, strLink);
        m_mapped.push_back(strLink);
    }
    return strName;
}

std::string CWineLineProbe::Ask(const std::string& strCommand) {
    const std::string strLine = strCommand + '\n';
    Check(write(m_nToProbe, strLine.data(), strLine.size()) == ssize_t(strLine.size()),
          "write to the probe");
    for (;;) {
        const size_t nEnd = m_strPending.find('\n');
        if (nEnd != std::string::npos) {
            std::string strAnswer = m_strPending.substr(0, nEnd);
            // Only the first line is taken. If "a\r\nb" has arrived, the answer is "a", and "b"
            // waits in m_strPending for the next call.
            m_strPending.erase(0, nEnd + 1);
            if (!strAnswer.empty() && strAnswer.back() == '\r') {
                strAnswer.pop_back();
            }
            return strAnswer;
        }
        pollfd wait{m_nFromProbe, POLLIN, 0};
        // The limit holds for each wait, not for the whole answer. A timeout (0) and a poll error
        // (-1) both throw.
        Check(poll(&wait, 1, kAnswerWaitMs) > 0, "no answer from the probe to " + strCommand);
        char buffer[4096];
        const ssize_t nRead = read(m_nFromProbe, buffer, sizeof buffer);
        Check(nRead > 0, "the probe ended at " + strCommand);
        m_strPending.append(buffer, size_t(nRead));
    }
}

bool CWineLineProbe::Open(const std::string& strPortName) {
    return Ask("open " + strPortName + " 19200") == "open 1";
}

CWineLineProbe::SRead CWineLineProbe::Read(size_t nCount, uint32_t nTimeoutMs) {
    std::istringstream answer(
        Ask("read " + std::to_string(nCount) + ' ' + std::to_string(nTimeoutMs)));
    std::string strVerb;
    size_t nGot = 0;
    std::string strHex;
    SRead read;
    // An answer "read 2 0aff 15" gives two bytes and 15 ms. With no bytes the "-" still fills the
    // third place, so the time is not taken for data.
    answer >> strVerb >> nGot >> strHex >> read.nElapsedMs;
    read.bytes = BytesOf(strHex);
    Check(read.bytes.size() == nGot, "a read's answer that does not add up");
    return read;
}

std::pair<bool, long> CWineLineProbe::Write(const std::vector<uint8_t>& bytes) {
    std::istringstream answer(Ask("write " + HexOf(bytes)));
    std::string strVerb;
    int nWritten = 0;
    long nElapsedMs = 0;
    answer >> strVerb >> nWritten >> nElapsedMs;
    return {nWritten == 1, nElapsedMs};
}

bool CWineLineProbe::Purge() {
    return Ask("purge") == "purge 1";
}

bool CWineLineProbe::IsOpen() {
    return Ask("isopen") == "isopen 1";
}
