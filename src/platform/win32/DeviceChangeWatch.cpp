// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceChangeWatch.h"

#include <windows.h>

#include <cfgmgr32.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "platform/win32/WideText.h"

namespace {
// GUID_DEVINTERFACE_USB_DEVICE and GUID_DEVINTERFACE_COMPORT: a USB device comes and goes, and
// its port is there once its driver has named it.
constexpr GUID kWatchedInterfaces[] = {
    {0xa5dcbf10, 0x6530, 0x11d2, {0x90, 0x1f, 0x00, 0xc0, 0x4f, 0xb9, 0x51, 0xed}},
    {0x86e0d1e0, 0x8089, 0x11d0, {0x9c, 0xe4, 0x08, 0x00, 0x3e, 0x30, 0x1f, 0x73}},
};
// The list file made, written, replaced or removed.
constexpr DWORD kFileEvents =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;
constexpr DWORD kFolderShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// How many reads of queued changes one take goes through, so that a folder that never rests
// still lets it return.
constexpr int kMostReadsTaken = 16;

using RegisterNotification = CONFIGRET(WINAPI*)(PCM_NOTIFY_FILTER, PVOID, PCM_NOTIFY_CALLBACK,
                                                PHCMNOTIFICATION);
using UnregisterNotification = CONFIGRET(WINAPI*)(HCMNOTIFICATION);

template <typename TFunction>
TFunction FunctionOf(HMODULE hModule, const char* pszName) {
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
}

// A manual-reset event, not signalled at first.
class CEvent {
public:
    CEvent() : m_hEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() {
        if (m_hEvent != nullptr) {
            CloseHandle(m_hEvent);
        }
    }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    HANDLE Handle() const { return m_hEvent; }

private:
    HANDLE m_hEvent;
};

size_t LastSeparator(const std::wstring& strPath) {
    return strPath.find_last_of(L"\\/");
}
}  // namespace

struct CDeviceChangeWatch::SSource {
    virtual ~SSource() = default;
    // Signalled when a change may be queued; none when nothing can be watched.
    virtual HANDLE Event() const = 0;
    // Takes what is queued; true when some of it is a change.
    virtual bool TakeQueued() = 0;
};

namespace {
// The system's notifications of USB and port interfaces, where it has them: Windows 8 and later
// do; Wine does not export the call, so it is looked up when the watch is made.
class CInterfaceSource : public CDeviceChangeWatch::SSource {
public:
    CInterfaceSource() {
        m_hLibrary = LoadLibraryExW(L"cfgmgr32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const auto pRegister =
            FunctionOf<RegisterNotification>(m_hLibrary, "CM_Register_Notification");
        m_pUnregister =
            FunctionOf<UnregisterNotification>(m_hLibrary, "CM_Unregister_Notification");
        if (m_event.Handle() == nullptr || pRegister == nullptr || m_pUnregister == nullptr) {
            return;
        }
        for (const GUID& interfaceClass : kWatchedInterfaces) {
            CM_NOTIFY_FILTER filter{};
            filter.cbSize = sizeof filter;
            filter.FilterType = CM_NOTIFY_FILTER_TYPE_DEVICEINTERFACE;
            filter.u.DeviceInterface.ClassGuid = interfaceClass;
            HCMNOTIFICATION hNotification = nullptr;
            if (pRegister(&filter, this, &CInterfaceSource::Notice, &hNotification) == CR_SUCCESS) {
                m_notifications.push_back(hNotification);
            }
        }
    }
    ~CInterfaceSource() override {
        // Returns once no notice runs any more.
        for (const HCMNOTIFICATION hNotification : m_notifications) {
            m_pUnregister(hNotification);
        }
        if (m_hLibrary != nullptr) {
            FreeLibrary(m_hLibrary);
        }
    }
    HANDLE Event() const override { return m_notifications.empty() ? nullptr : m_event.Handle(); }
    // The event first, so that a notice between the two steps leaves it signalled.
    bool TakeQueued() override {
        ResetEvent(m_event.Handle());
        return m_bQueued.exchange(false);
    }

private:
    static DWORD CALLBACK Notice(HCMNOTIFICATION, PVOID pContext, CM_NOTIFY_ACTION action,
                                 PCM_NOTIFY_EVENT_DATA, DWORD) {
        if (action == CM_NOTIFY_ACTION_DEVICEINTERFACEARRIVAL ||
            action == CM_NOTIFY_ACTION_DEVICEINTERFACEREMOVAL) {
            auto* pSource = static_cast<CInterfaceSource*>(pContext);
            pSource->m_bQueued = true;
            SetEvent(pSource->m_event.Handle());
        }
        return ERROR_SUCCESS;
    }

    HMODULE m_hLibrary = nullptr;
    UnregisterNotification m_pUnregister = nullptr;
    std::vector<HCMNOTIFICATION> m_notifications;
    CEvent m_event;
    std::atomic<bool> m_bQueued = false;
};

// The changes of the file's folder that name the file; the system queues them between reads.
class CFileSource : public CDeviceChangeWatch::SSource {
public:
    explicit CFileSource(const std::string& strFile) {
        const std::wstring strPath = ToWide(strFile);
        const size_t nSeparator = LastSeparator(strPath);
        m_strName = nSeparator == std::wstring::npos ? strPath : strPath.substr(nSeparator + 1);
        const std::wstring strFolder = nSeparator == std::wstring::npos ? std::wstring(L".")
                                       : nSeparator == 0                ? strPath.substr(0, 1)
                                                         : strPath.substr(0, nSeparator);
        m_hFolder =
            CreateFileW(strFolder.c_str(), FILE_LIST_DIRECTORY, kFolderShare, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        m_bWatching = m_hFolder != INVALID_HANDLE_VALUE && m_event.Handle() != nullptr &&
                      !m_strName.empty() && StartReading();
    }
    ~CFileSource() override {
        if (m_bWatching) {
            CancelIoEx(m_hFolder, &m_overlapped);
            DWORD nBytes = 0;
            GetOverlappedResult(m_hFolder, &m_overlapped, &nBytes, TRUE);
        }
        if (m_hFolder != INVALID_HANDLE_VALUE) {
            CloseHandle(m_hFolder);
        }
    }
    HANDLE Event() const override { return m_bWatching ? m_event.Handle() : nullptr; }
    // A read that failed (the folder gone) or whose changes did not fit tells that anything may
    // have changed. Changes that came while a read was being taken are taken with it.
    bool TakeQueued() override {
        bool bChanged = false;
        for (int nRound = 0; m_bWatching && nRound < kMostReadsTaken; ++nRound) {
            DWORD nBytes = 0;
            if (!GetOverlappedResult(m_hFolder, &m_overlapped, &nBytes, FALSE)) {
                if (GetLastError() == ERROR_IO_INCOMPLETE) {
                    return bChanged;
                }
                m_bWatching = StartReading();
                return true;
            }
            bChanged = bChanged || nBytes == 0 || NamesTheFile(nBytes);
            m_bWatching = StartReading();
        }
        return bChanged || !m_bWatching;
    }

private:
    bool StartReading() {
        m_overlapped = OVERLAPPED{};
        m_overlapped.hEvent = m_event.Handle();
        return ReadDirectoryChangesW(m_hFolder, m_records.data(), DWORD(m_records.size()), FALSE,
                                     kFileEvents, nullptr, &m_overlapped, nullptr) != FALSE;
    }

    bool NamesTheFile(DWORD nBytes) const {
        const auto* pBytes = reinterpret_cast<const BYTE*>(m_records.data());
        for (DWORD nAt = 0; nAt + sizeof(FILE_NOTIFY_INFORMATION) <= nBytes;) {
            const auto* pRecord = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(pBytes + nAt);
            if (CompareStringOrdinal(
                    pRecord->FileName, int(pRecord->FileNameLength / sizeof(wchar_t)),
                    m_strName.c_str(), int(m_strName.size()), TRUE) == CSTR_EQUAL) {
                return true;
            }
            if (pRecord->NextEntryOffset == 0) {
                break;
            }
            nAt += pRecord->NextEntryOffset;
        }
        return false;
    }

    std::wstring m_strName;
    HANDLE m_hFolder = INVALID_HANDLE_VALUE;
    CEvent m_event;
    OVERLAPPED m_overlapped{};
    // DWORD-aligned, as the records must be.
    std::vector<DWORD> m_records = std::vector<DWORD>(4096);
    std::atomic<bool> m_bWatching = false;
};
}  // namespace

CDeviceChangeWatch::CDeviceChangeWatch() : m_source(std::make_unique<CInterfaceSource>()) {}

CDeviceChangeWatch::CDeviceChangeWatch(const std::string& strFile)
    : m_source(std::make_unique<CFileSource>(strFile)) {}

CDeviceChangeWatch::~CDeviceChangeWatch() = default;

bool CDeviceChangeWatch::IsWatching() const {
    return m_source->Event() != nullptr;
}

bool CDeviceChangeWatch::GatherQueued() {
    std::lock_guard lock(m_mutex);
    m_bChanged = m_source->TakeQueued() || m_bChanged;
    return m_bChanged;
}

bool CDeviceChangeWatch::WaitForChange(uint32_t nTimeoutMs) {
    if (!IsWatching()) {
        Sleep(std::min(nTimeoutMs, kBlindWaitMs));
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        if (GatherQueued()) {
            return true;
        }
        const HANDLE hEvent = m_source->Event();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (hEvent == nullptr || left.count() <= 0) {
            return hEvent == nullptr;
        }
        // A wait that ends a little early is waited out in the next round.
        if (WaitForSingleObject(hEvent, DWORD(left.count())) == WAIT_FAILED) {
            return GatherQueued();
        }
    }
}

bool CDeviceChangeWatch::TakeChange() {
    if (!IsWatching()) {
        return true;
    }
    std::lock_guard lock(m_mutex);
    const bool bChanged = m_source->TakeQueued() || m_bChanged;
    m_bChanged = false;
    return bChanged;
}
