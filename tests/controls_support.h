// The fixture of the control-transfer tests: the editor started against the simulated
// device, connected, on an assignment page, waits free.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <wx/modalhook.h>

#include "pm_stub.h"
#include "simdevice.h"

namespace controls_test {

// Runs between two polls of the receive loop instead of the 1 ms sleep.
extern std::function<void()> betweenPolls;

void PressButton(int id);

class Controls : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void ExpectIdle();
    // Each message the device got, as "Midi write 8/0", "Lcd request 9/3", ...
    std::vector<std::string> Heard() const;

    simdev::SimDevice device;
    simdev::Ports ports;
};

}  // namespace controls_test
