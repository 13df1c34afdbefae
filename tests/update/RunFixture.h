// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <functional>
#include <ostream>
#include <thread>

#include <poll.h>

#include "CControllerRig.h"
#include "ControllerSetUp.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"

// The shared rig as a fixture of ESC and Zo-Ke runs.
class RunFixture : public ::testing::Test, public CControllerRig {
protected:
    void TearDown() override {
        if (changer.joinable()) {
            changer.join();
        }
    }

    // Starts the device, picks its family and ticks the poll until the link reaches the state.
    void LinkUp(ESimFamily eFamily, const SFaultPlan& plan = {}, uint8_t nLinkState = 2) {
        Plug(eFamily).SetFaultPlan(plan);
        UseMarkedTexts();
        Select(eFamily);
        ASSERT_TRUE(TickUntil(nLinkState, 6));
    }

    // Texts that tell apart what the status line and the progress field show.
    void UseMarkedTexts() {
        Prepare({.texts = {{&SUiTexts::Transferring, std::string("Transferring..")},
                           {&SUiTexts::USBESCNOCONN, std::string("no adapter")},
                           {&SUiTexts::USBCONNESCNO, std::string("no device")},
                           {&SUiTexts::USBESCCONN, std::string("ready")},
                           {&SUiTexts::ESC_SUCCESSFUL, std::string("ESC updated")},
                           {&SUiTexts::ZOK_SUCCESSFUL, std::string("Zo-Ke updated")}}});
    }

    // Runs the change once the device has the second handshake byte; the device holds its answer
    // back meanwhile (see kFileChangeWindowMs), so it lands between the two passes.
    void ChangeFileBetweenPasses(std::function<void()> change) {
        changer = std::thread([this, change = std::move(change)] {
            const bool bStarted = sim->WaitUntil(
                [this] {
                    const std::vector<uint8_t> received = sim->Received();
                    return received.size() >= 2 && received[1] == 0x31;
                },
                10000);
            if (bStarted) {
                change();
            }
        });
    }

    // The device's thread carries out an unplug; waits until this end of the line has seen the
    // hang-up, without reading anything from it.
    bool WaitForHangUpSeen(int nTimeoutMs) {
        const int nFd = PortHandle(dlg.Port());
        if (nFd < 0) {
            return false;
        }
        pollfd pfd{nFd, 0, 0};
        return ::poll(&pfd, 1, nTimeoutMs) == 1 && (pfd.revents & POLLHUP) != 0;
    }

    // Clicks Update with the file dialog answering the path (empty: cancel).
    void RunUpdate(const std::string& strAnswer) {
        ClearRecords();
        nRunMs = CControllerRig::RunUpdate(strAnswer);
        if (changer.joinable()) {
            changer.join();
        }
    }

    static constexpr int kFileChangeWindowMs = 500;

    std::thread changer;
    int64_t nRunMs = 0;
};

inline void PrintTo(const std::string& strText, std::ostream* os) {
    *os << '"' << strText << '"';
}

inline std::vector<uint8_t> ToVector(const std::string& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
