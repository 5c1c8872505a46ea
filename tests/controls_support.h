// The fixture of the control-transfer tests: the editor started against the simulated
// device, connected, on an assignment page, waits free.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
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

// A valid record of its own for every group and slot; nothing after the string.
All_Params Distinct(int group, int slot, int salt = 0);
// A 16-character LCD name of its own; `tag` tells whose it is ('n' the editor's, 'd' the device's).
std::string Name16(int group, int slot, char tag = 'n');
// The 32 bytes of a record in hex.
std::string Bytes(const All_Params& p);
// The LCD name the editor holds for (group, slot).
std::string ModelName(int group, int slot);

// The editor's set all zero and unnamed; or Distinct(salt) and Name16 for every slot of
// every group (slots 0-4: the transport records, and no name).
void ClearModel();
void FillModel(int salt = 0);
// The device's records and names: Distinct(salt) and Name16 with 'd'.
void FillDevice(simdev::SimDevice& device, int salt = 1);

// The selected slots in this order, and the current control.
void Select(const std::vector<int>& slots, int current);
// The group range of the Preferences page.
void SetRange(int start, int end);
// "All" with the proposal answered No; then the box `caption` (with `text` unless
// empty) when it is not null.
void All(int button, const char* caption = nullptr, const char* text = "");

}  // namespace controls_test
