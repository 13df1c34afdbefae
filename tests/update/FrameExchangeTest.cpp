// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "ControllerSetUp.h"
#include "serial/CSerialPort.h"
#include "update/EscZokWire.h"

namespace {

// One step of a scripted adapter: wait for so many bytes from the program, then send the answer.
struct SPeerStep {
    int nExpected;
    std::string answer;
};

// A plain pty peer that plays a script, so that the exchange meets bytes no real device would
// send: a wrong echo, or a stray byte left over from an earlier try.
class FrameExchange : public ::testing::Test {
protected:
    void SetUp() override {
        char szSlave[128] = {};
        int nSlave = -1;
        ASSERT_EQ(openpty(&m_nMaster, &nSlave, szSlave, nullptr, nullptr), 0);
        close(nSlave);
        ASSERT_TRUE(m_port.Open(std::string("COM:") + std::string(szSlave), false, 19200));
    }

    void TearDown() override {
        if (m_peer.joinable()) {
            m_peer.join();
        }
        m_port.Close();
        close(m_nMaster);
    }

    void Play(std::vector<SPeerStep> script) {
        m_peer = std::thread([this, script = std::move(script)] {
            for (const SPeerStep& step : script) {
                if (!ReadFromProgram(step.nExpected)) {
                    return;
                }
                if (write(m_nMaster, step.answer.data(), size_t(step.answer.size())) < 0) {
                    return;
                }
            }
        });
    }

    bool ReadFromProgram(int nCount) {
        while (nCount > 0) {
            pollfd pfd{m_nMaster, POLLIN, 0};
            if (poll(&pfd, 1, 10000) != 1) {
                return false;
            }
            char buffer[256];
            const ssize_t nRead = read(m_nMaster, buffer, size_t(std::min(nCount, 256)));
            if (nRead <= 0) {
                return false;
            }
            m_received.append(buffer, nRead);
            nCount -= int(nRead);
        }
        return true;
    }

    std::string Received() {
        if (m_peer.joinable()) {
            m_peer.join();
        }
        return m_received;
    }

    int m_nMaster = -1;
    CSerialPort m_port;
    std::thread m_peer;
    std::string m_received;
};

const std::vector<uint8_t> kFrame = {0x3A, 0x55};
const std::string kFrameBytes("\x3A\x55", 2);

TEST_F(FrameExchange, EchoIsCountedNotCompared) {
    Play({{2, std::string("\xEE\xEE\x01", 3)}});
    EXPECT_EQ(ExchangeFrame(m_port, kFrame), EFrameResult::Acknowledged);
    EXPECT_EQ(Received(), kFrameBytes);
}

TEST_F(FrameExchange, AnythingButAnAcknowledgementWritesTheFrameAgain) {
    Play({{2, kFrameBytes + '\x02'}, {2, kFrameBytes + '\x01'}});
    EXPECT_EQ(ExchangeFrame(m_port, kFrame), EFrameResult::Acknowledged);
    EXPECT_EQ(Received(), kFrameBytes + kFrameBytes);
}

// A byte left over from one try is read by the next one as the start of its echo: nothing is
// purged between the tries, so every later answer slips by one byte and no try is acknowledged.
TEST_F(FrameExchange, NothingIsPurgedBetweenTries) {
    const std::string echoAndAck = kFrameBytes + '\x01';
    Play({{2, kFrameBytes + std::string("\x00\x01", 2)},
          {2, echoAndAck},
          {2, echoAndAck},
          {2, echoAndAck}});
    EXPECT_EQ(ExchangeFrame(m_port, kFrame), EFrameResult::NotAcknowledged);
    EXPECT_EQ(Received(), kFrameBytes + kFrameBytes + kFrameBytes + kFrameBytes);
}

TEST_F(FrameExchange, PortWithoutEchoTakesTheFirstByteAsTheAnswer) {
    SetUpPort(m_port, {.bNoEcho = true});
    Play({{2, std::string("\x01", 1)}});
    EXPECT_EQ(ExchangeFrame(m_port, kFrame), EFrameResult::Acknowledged);
    EXPECT_EQ(Received(), kFrameBytes);
}

TEST_F(FrameExchange, FailedWriteIsNotTriedAgain) {
    m_port.Close();
    EXPECT_EQ(ExchangeFrame(m_port, kFrame), EFrameResult::TransferFailed);
}

}  // namespace
