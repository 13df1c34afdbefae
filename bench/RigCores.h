// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sched.h>

#include <string>
#include <vector>

// The core numbers of a list as taskset takes it ("0,1"); those out of range are left out.
std::vector<int> CoreNumbers(const std::string& strCores);

// The rows of one device and one host give the host the first of these two cores and the device
// the second, so that neither waits for the other's core, and every run of a row finds the same
// placement. Fewer than two cores this process may use: nothing is placed.
void UseRigCores(const std::string& strCores);

// Places the calling thread on the device's core, so that a simulator started meanwhile serves
// from there; PlaceHost moves it to the host's core, where the thread's hosts and the children it
// starts run. The thread's cores are given back at the end.
class CRigPlacement {
public:
    CRigPlacement();
    ~CRigPlacement();
    CRigPlacement(const CRigPlacement&) = delete;
    CRigPlacement& operator=(const CRigPlacement&) = delete;

    void PlaceHost();

private:
    cpu_set_t m_before{};
    bool m_bPlaced = false;
};
