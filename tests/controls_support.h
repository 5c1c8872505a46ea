// The fixture of the control-transfer tests: the editor started against the simulated
// device, connected, on an assignment page, waits free.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <wx/modalhook.h>

#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"

namespace controls_test {

using vt7q_test::betweenPolls;
using vt7q_test::PressButton;

class Controls : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ExpectIdle() { vt7q_test::ExpectIdle(); }
    // Each message the device got, as "Midi write 8/0", "Lcd request 9/3", ...
    std::vector<std::string> Heard() const;

    simdev::SimDevice device;
    simdev::Ports ports;
};

}  // namespace controls_test
