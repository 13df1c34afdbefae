// SPDX-License-Identifier: GPL-3.0-or-later
#include "RigCores.h"

#include <QStringList>
#include <optional>

namespace {

// Keeps one pair of cores for the process and pins threads to them. UseRigCores parses and checks
// the pair; a CRigPlacement then pins the thread that builds it to the second core, PlaceHost pins
// it to the first, and the destructor puts the saved mask back. UseRigCores has to run before a
// CRigPlacement is built, or that object does nothing.
struct SRigCores {
    int nHost;
    int nDevice;
};

std::optional<SRigCores>& ChosenCores() {
    static std::optional<SRigCores> cores;
    return cores;
}

// Zero names the calling thread alone.
bool PinThisThread(int nCore) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(nCore, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

}  // namespace

std::vector<int> CoreNumbers(const std::string& strCores) {
    std::vector<int> cores;
    for (const QString& strCore : QString::fromStdString(strCores).split(u',')) {
        bool bNumber = false;
        const int nCore = strCore.toInt(&bNumber);
        if (bNumber && nCore >= 0 && nCore < CPU_SETSIZE) {
            cores.push_back(nCore);
        }
    }
    return cores;
}

void UseRigCores(const std::string& strCores) {
    const std::vector<int> cores = CoreNumbers(strCores);
    cpu_set_t allowed;
    // Resetting first means that a refused list also drops a pair chosen earlier.
    ChosenCores().reset();
    // Only the first two valid numbers count: "x,2,5,7" gives 2 and 5, while "3,3" is refused.
    if (cores.size() < 2 || cores[0] == cores[1] ||
        sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(cores[0], &allowed) ||
        !CPU_ISSET(cores[1], &allowed)) {
        return;
    }
    ChosenCores() = SRigCores{cores[0], cores[1]};
}

CRigPlacement::CRigPlacement() {
    if (ChosenCores() && sched_getaffinity(0, sizeof m_before, &m_before) == 0) {
        m_bPlaced = PinThisThread(ChosenCores()->nDevice);
    }
}

CRigPlacement::~CRigPlacement() {
    if (m_bPlaced) {
        sched_setaffinity(0, sizeof m_before, &m_before);
    }
}

void CRigPlacement::PlaceHost() {
    if (m_bPlaced) {
        PinThisThread(ChosenCores()->nHost);
    }
}
