// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows console under Wine: the Windows build's platform probe run on a pseudo-terminal,
// where Wine gives it a console of the terminal's own, watched from the terminal's other end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Long enough for a cold Wine prefix to start the probe on a loaded machine.
constexpr auto kProbeWait = std::chrono::seconds(60);
constexpr unsigned short kColumns = 77;
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// Runs a Wine tool of the prefix to its end, its output thrown away.
void RunQuietly(const std::string& strPrefix, const std::string& strTmpDir,
                std::vector<std::string> args) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("WINEPREFIX", strPrefix.c_str(), 1);
        setenv("TMPDIR", strTmpDir.c_str(), 1);
        const int nQuiet = open("/dev/null", O_RDWR);
        dup2(nQuiet, STDIN_FILENO);
        dup2(nQuiet, STDOUT_FILENO);
        dup2(nQuiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& strArg : args) {
            argv.push_back(strArg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
}

// The run's Wine prefix ($WINEPREFIX, whose server the run keeps up), or else one of this
// suite's own, made in TMPDIR and removed with its server at the end. Debian's Wine keeps its
// server's socket below TMPDIR: every Wine program of the prefix takes the prefix's own, as the
// run's server does (scripts/with-wine.sh), else a second server would start on the prefix.
class CWinePrefix {
public:
    CWinePrefix() {
        const char* pszPrefix = std::getenv("WINEPREFIX");
        if (pszPrefix != nullptr && *pszPrefix != '\0') {
            m_strPath = pszPrefix;
        } else {
            std::string strTemplate = std::filesystem::temp_directory_path() / "wineprefix-XXXXXX";
            if (mkdtemp(strTemplate.data()) == nullptr) {
                return;
            }
            m_strPath = strTemplate;
            m_bOwn = true;
        }
        m_strTmpDir = m_strPath + "/tmp";
        std::filesystem::create_directories(m_strTmpDir);
        if (m_bOwn) {
            RunQuietly(m_strPath, m_strTmpDir, {KELVORAN_WINE_LOADER, "wineboot", "--init"});
            RunQuietly(m_strPath, m_strTmpDir, {KELVORAN_WINESERVER, "-w"});
            RunQuietly(m_strPath, m_strTmpDir, {KELVORAN_WINESERVER, "-p"});
        }
    }
    ~CWinePrefix() {
        if (m_bOwn) {
            RunQuietly(m_strPath, m_strTmpDir, {KELVORAN_WINESERVER, "-k"});
            std::error_code error;
            std::filesystem::remove_all(m_strPath, error);
        }
    }
    CWinePrefix(const CWinePrefix&) = delete;
    CWinePrefix& operator=(const CWinePrefix&) = delete;

    const std::string& Path() const { return m_strPath; }
    const std::string& TmpDir() const { return m_strTmpDir; }

private:
    std::string m_strPath;
    std::string m_strTmpDir;
    bool m_bOwn = false;
};

// What the terminal showed, without the escapes that hide and show its cursor and without the
// carriage returns; and the probe's exit status.
struct SShown {
    std::string text;
    std::optional<int> nStatus;
};

std::string WithoutEscapesAndReturns(const std::string& raw) {
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\x1b' && i + 1 < raw.size() && raw[i + 1] == '[') {
            i += 2;
            while (i < raw.size() && !(raw[i] >= '@' && raw[i] <= '~')) {
                ++i;
            }
            continue;
        }
        if (raw[i] != '\r') {
            text += raw[i];
        }
    }
    return text;
}

class ConsoleUnderWine : public ::testing::Test {
protected:
    // The probe on a terminal of kColumns; once the terminal shows strCue, strTyped is typed.
    // What Wine's own services, which may start with the probe, keep of the terminal is no part
    // of the wait: it ends with the probe.
    SShown Run(const std::vector<std::string>& args, const std::string& strCue = {},
               const std::string& strTyped = {}) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = kColumns;
        int nMaster = -1;
        const pid_t pid = forkpty(&nMaster, nullptr, nullptr, &size);
        if (pid == 0) {
            setenv("WINEPREFIX", m_prefix.Path().c_str(), 1);
            setenv("TMPDIR", m_prefix.TmpDir().c_str(), 1);
            setenv("WINEDEBUG", "-all", 1);
            setenv("LANG", "C.UTF-8", 1);
            std::vector<std::string> words = {KELVORAN_WINE_LOADER, KELVORAN_PLATFORM_PROBE};
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& strWord : words) {
                argv.push_back(strWord.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        SShown shown;
        std::string raw;
        bool bTyped = strTyped.empty();
        bool bEnded = false;
        const auto deadline = std::chrono::steady_clock::now() + kProbeWait;
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd wait{nMaster, POLLIN, 0};
            const int nReady = poll(&wait, 1, 100);
            char acChunk[512];
            const ssize_t nRead = nReady > 0 ? read(nMaster, acChunk, sizeof acChunk) : 0;
            if (nRead > 0) {
                raw.append(acChunk, size_t(nRead));
            }
            if (!bTyped && WithoutEscapesAndReturns(raw).find(strCue) != std::string::npos) {
                bTyped = write(nMaster, strTyped.data(), strTyped.size()) > 0;
            }
            int nStatus = 0;
            if (!bEnded && waitpid(pid, &nStatus, WNOHANG) == pid) {
                bEnded = true;
                shown.nStatus =
                    WIFEXITED(nStatus) ? std::optional<int>(WEXITSTATUS(nStatus)) : std::nullopt;
            }
            if (bEnded && nRead <= 0) {
                break;
            }
        }
        if (!bEnded && pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(nMaster);
        shown.text = WithoutEscapesAndReturns(raw);
        return shown;
    }

    CWinePrefix m_prefix;
};

// The console shows the UTF-16 text that the UTF-8 bytes stand for; the terminal tells its
// columns through it.
TEST_F(ConsoleUnderWine, ShowsTheTextAndTellsTheTerminalsColumns) {
    const SShown shown = Run({"words", kJapanese, "two words"});
    EXPECT_EQ(shown.text,
              kJapanese + "\ntwo words\nconsole\ncolumns " + std::to_string(kColumns) + "\n");
    EXPECT_EQ(shown.nStatus, 0);
}

// Ctrl+C typed at the terminal asks the run to stop, and it ends as a shell reports it.
TEST_F(ConsoleUnderWine, CtrlCTypedAtTheTerminalAsksForAStop) {
    const SShown shown = Run({"wait-stop"}, "up\n", "\x03");
    EXPECT_NE(shown.text.find("up\n"), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("stop 2\n"), std::string::npos) << shown.text;
    EXPECT_EQ(shown.nStatus, 130);
}

}  // namespace
