// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUsbGadget.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr const char* kGadgetRoot = "/sys/kernel/config/usb_gadget";
constexpr const char* kControllerRoot = "/sys/class/udc";
constexpr const char* kEnglish = "strings/0x409";
constexpr const char* kConfig = "configs/c.1";

// Controllers this process has handed out, kept while their gadget lives.
std::mutex g_controllerMutex;
std::set<std::string> g_claimedControllers;

bool WriteAttribute(const fs::path& path, const std::string& strValue) {
    std::ofstream file(path);
    file << strValue << '\n';
    file.flush();
    return static_cast<bool>(file);
}

std::string ReadAttribute(const fs::path& path) {
    std::ifstream file(path);
    std::string strValue;
    std::getline(file, strValue);
    return strValue;
}

std::string HexId(uint16_t nId) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", nId);
    return text;
}

// Controllers that a gadget of any process is bound to right now.
std::set<std::string> BoundControllers() {
    std::set<std::string> bound;
    std::error_code error;
    for (const auto& gadget : fs::directory_iterator(kGadgetRoot, error)) {
        const std::string strUdc = ReadAttribute(gadget.path() / "UDC");
        if (!strUdc.empty()) {
            bound.insert(strUdc);
        }
    }
    return bound;
}

std::string ClaimFreeController() {
    const std::set<std::string> bound = BoundControllers();
    std::set<std::string> names;
    std::error_code error;
    for (const auto& controller : fs::directory_iterator(kControllerRoot, error)) {
        names.insert(controller.path().filename().string());
    }
    for (const std::string& strName : names) {
        if (!bound.count(strName) && !g_claimedControllers.count(strName)) {
            g_claimedControllers.insert(strName);
            return strName;
        }
    }
    return {};
}

}  // namespace

CUsbGadget::CUsbGadget(SUsbIdentity identity) : m_identity(std::move(identity)) {}

CUsbGadget::~CUsbGadget() {
    Remove();
}

bool CUsbGadget::Create() {
    if (m_bCreated) {
        return true;
    }
    const fs::path gadget = fs::path(kGadgetRoot) / ("kelvoran-" + m_identity.strSerialNumber);
    const fs::path function = gadget / "functions" / (m_identity.strFunction + ".usb0");
    std::error_code error;
    fs::create_directories(gadget / kEnglish, error);
    fs::create_directories(function, error);
    fs::create_directories(gadget / kConfig, error);
    m_strDirectory = gadget.string();
    m_bCreated = true;
    const bool bWritten =
        WriteAttribute(gadget / "idVendor", HexId(m_identity.nVendorId)) &&
        WriteAttribute(gadget / "idProduct", HexId(m_identity.nProductId)) &&
        WriteAttribute(gadget / kEnglish / "manufacturer", "Kelvoran") &&
        WriteAttribute(gadget / kEnglish / "product", m_identity.strProduct) &&
        WriteAttribute(gadget / kEnglish / "serialnumber", m_identity.strSerialNumber);
    fs::create_symlink(function, gadget / kConfig / function.filename(), error);
    const std::string strPort = ReadAttribute(function / "port_num");
    if (!bWritten || error || strPort.empty()) {
        Remove();
        return false;
    }
    m_strTtyPath = "/dev/ttyGS" + strPort;
    return true;
}

bool CUsbGadget::Plug() {
    if (m_bPlugged) {
        return true;
    }
    std::lock_guard lock(g_controllerMutex);
    if (m_strController.empty()) {
        m_strController = ClaimFreeController();
    }
    m_bPlugged = !m_strController.empty() &&
                 WriteAttribute(fs::path(m_strDirectory) / "UDC", m_strController);
    return m_bPlugged;
}

void CUsbGadget::Unplug() {
    if (m_bPlugged) {
        WriteAttribute(fs::path(m_strDirectory) / "UDC", "");
        m_bPlugged = false;
    }
}

// configfs takes a gadget apart only in the reverse order of its making.
void CUsbGadget::Remove() {
    if (!m_bCreated) {
        return;
    }
    Unplug();
    const fs::path gadget = m_strDirectory;
    const std::string strFunction = m_identity.strFunction + ".usb0";
    for (const fs::path& path : {gadget / kConfig / strFunction, gadget / kConfig,
                                 gadget / "functions" / strFunction, gadget / kEnglish, gadget}) {
        ::remove(path.c_str());
    }
    std::lock_guard lock(g_controllerMutex);
    g_claimedControllers.erase(m_strController);
    m_strController.clear();
    m_strTtyPath.clear();
    m_bCreated = false;
}
