// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWineDeviceList.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

#include "WineComPorts.h"
#include "WineListText.h"

namespace {

// The simulators replace their list by renaming a new one over it, or remove it.
constexpr uint32_t kListChanges = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_CREATE;

// The counter keeps lists made from one source in the same process apart: devices.txt gives
// wine-0-devices.txt, then wine-1-devices.txt.
QString NextListPath(const QString& strSourcePath) {
    static QAtomicInt nextNumber;
    const QFileInfo source(strSourcePath);
    return source.dir().filePath(
        QStringLiteral("wine-%1-%2").arg(nextNumber.fetchAndAddOrdered(1)).arg(source.fileName()));
}

// Whether one of the inotify events read names the file, or some were lost.
bool NamesFile(const char* pEvents, ssize_t nLength, const QByteArray& fileName) {
    for (ssize_t nAt = 0; nAt < nLength;) {
        const auto* pEvent = reinterpret_cast<const inotify_event*>(pEvents + nAt);
        if ((pEvent->mask & IN_Q_OVERFLOW) != 0 || (pEvent->len > 0 && fileName == pEvent->name)) {
            return true;
        }
        // Events vary in length: the header is followed by len bytes of name, padding included.
        nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
    }
    return false;
}

}  // namespace

CWineDeviceList::CWineDeviceList(const QString& strSourcePath)
    : m_strSourcePath(strSourcePath), m_strPath(NextListPath(strSourcePath)) {
    m_nWatch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    m_nStop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The folder is watched, not the file, because a watch on the file would stay with the old one
    // when a new one is renamed over it.
    inotify_add_watch(m_nWatch, QFile::encodeName(QFileInfo(strSourcePath).path()).constData(),
                      kListChanges);
    // Runs after the watch is set, so no change falls between, and before the thread starts, so
    // two translations never overlap and the list is tried once before the constructor returns.
    Translate();
    m_thread = std::thread([this] { Follow(); });
}

CWineDeviceList::~CWineDeviceList() {
    const uint64_t nOne = 1;
    // Wakes Follow() from its endless poll. The descriptors may be closed and the list removed
    // only after the join, as the thread uses them until then.
    [[maybe_unused]] const ssize_t nWritten = write(m_nStop, &nOne, sizeof nOne);
    m_thread.join();
    close(m_nWatch);
    close(m_nStop);
    QFile::remove(m_strPath);
}

void CWineDeviceList::Follow() {
    const QByteArray fileName = QFile::encodeName(QFileInfo(m_strSourcePath).fileName());
    std::array<pollfd, 2> fds{pollfd{m_nWatch, POLLIN, 0}, pollfd{m_nStop, POLLIN, 0}};
    alignas(inotify_event) std::array<char, 4096> events{};
    while (poll(fds.data(), fds.size(), -1) >= 0 && (fds[1].revents & POLLIN) == 0) {
        bool bChanged = false;
        ssize_t nLength = 0;
        // Reads until the non-blocking descriptor is empty, so a burst of events leads to one
        // translation. The list written here raises events in the same folder too, but under other
        // names, so it does not trigger itself.
        while ((nLength = read(m_nWatch, events.data(), events.size())) > 0) {
            bChanged = bChanged || NamesFile(events.data(), nLength, fileName);
        }
        if (bChanged) {
            Translate();
        }
    }
}

void CWineDeviceList::Translate() const {
    QFile source(m_strSourcePath);
    // A source that is gone or cannot be opened counts as empty text, so the program then sees an
    // empty list.
    const QString strText =
        source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
    QSaveFile list(m_strPath);
    if (list.open(QIODevice::WriteOnly)) {
        list.write(WineListText(strText, ComPortFor).toUtf8());
        list.commit();
    }
}
