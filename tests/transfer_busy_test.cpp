// The busy state of every device operation, looked at while the operation runs: as each
// message is written, in each polling cycle, in each pause of the global sequences and while
// the operation's own boxes and notice are shown; and everything back once it has ended.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "controls_support.h"
#include "cross_functions.h"
#include "grouprangewarning.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

using simdev::Fault;
using simdev::Match;

namespace {

// The busy state at each point where the running operation let the test in: how often it
// was looked at there, and the first thing found wrong there.
class Probe {
public:
    void At(const std::string& point)
    {
        const int n = ++m_checks[point];
        const std::string wrong = vt7q_test::BusyFaults();
        if (!wrong.empty() && !m_faults.count(point)) m_faults[point] = "check " + std::to_string(n) + ": " + wrong;
    }
    std::set<std::string> Points() const
    {
        std::set<std::string> points;
        for (const auto& [point, n] : m_checks) points.insert(point);
        return points;
    }
    std::string Faults() const
    {
        std::string text;
        for (const auto& [point, wrong] : m_faults) text += point + ", " + wrong + "\n";
        return text;
    }

private:
    std::map<std::string, int> m_checks;
    std::map<std::string, std::string> m_faults;
};

Probe* g_probe = nullptr;  // the running row's

void At(const std::string& point)
{
    if (g_probe) g_probe->At(point);
}

void PausePoint(unsigned) { At("pause"); }

// Stands between the editor's output and the device: looks at the busy state as each
// message is written.
class WriteProbe : public pm_stub::Peer {
public:
    explicit WriteProbe(simdev::SimDevice& device) : m_device(device) {}
    PmError Written(PmDeviceID out, const pm_stub::Bytes& bytes, PmTimestamp when) override
    {
        At("write");
        return m_device.Written(out, bytes, when);
    }

private:
    simdev::SimDevice& m_device;
};

using Expected = std::shared_ptr<const wxModalExpectation>;

// A box of the operation itself: the busy state is looked at while it is shown.
Expected Shown(const char* caption, const char* text = "")
{
    return std::make_shared<ExpectBox>(
        ExpectBox(caption, text).WhileShown([caption] { At(std::string("box ") + caption); }));
}

// The "All" commands' proposal comes before the operation: answered, not looked into.
Expected Proposal(int answer) { return std::make_shared<ExpectBox>("Info", "", answer); }

// The group-range notice, which a selection command shows once it runs: looked into, closed.
class ExpectNotice : public wxExpectModalBase<Grouprangewarning, ExpectNotice> {
protected:
    int OnInvoked(Grouprangewarning*) const override
    {
        At("notice");
        return wxID_OK;
    }
};
Expected Notice() { return std::make_shared<ExpectNotice>(); }

class Busy : public controls_test::Controls {
protected:
    void SetUp() override
    {
        Controls::SetUp();
        pm_stub::Attach(ports.out, &m_writes);
        TransferPause = PausePoint;
        pui->m_SpinStartGroup->SetValue(0);
        pui->m_SpinEndGroup->SetValue(0);
        FilePath = "/tmp/transfer-busy-test.vt7";  // the library buttons live when idle
    }
    void TearDown() override
    {
        g_probe = nullptr;
        TransferPause = m_pause;
        FilePath.clear();
        Controls::TearDown();
    }
    // Each row starts connected to a healthy device, on `page`, with 9 current in {8, 9} of group 0.
    void Arrange(int page)
    {
        device.ClearFaults();
        device.FailOpen(pmNoError);
        GroupRangeWarning = false;
        pm_stub::FailOpen(ports.in, pmNoError);
        device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
        if (!vt7q_connected) vt7q_test::PressButton(ID_BUTTON_GET_IDENTITY);
        ASSERT_TRUE(vt7q_connected);
        std::memset(mycontrol, 0, sizeof mycontrol);  // undefined, which the checks pass
        CurrentGroup = 0;
        m_pGroupCombo->SetSelection(0);
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(8);
        all_selected_ctrl.Add(9);
        ControlIndex = 9;
        pui->m_Notebook->SetSelection(size_t(page));
        pui->ManageButtons();
        device.ClearLog();
    }

    void (*const m_pause)(unsigned) = TransferPause;
    WriteProbe m_writes{device};
};

// A record the checks refuse: minimum above maximum.
All_Params Refused(const All_Params& valid)
{
    All_Params p = valid;
    p.min_value = 120;
    p.max_value = 10;
    return p;
}

TEST_F(Busy, EveryOperationKeepsOnlyCancelLiveWhileItRuns)
{
    const char* const kMidi = "VT7Q MIDI Error";
    const char* const kPortMidi = "MIDI Error... !";
    using Points = std::set<std::string>;
    const Points waits = {"write", "poll"};
    struct Row {
        const char* operation;
        int page;
        std::function<void(simdev::SimDevice&, const simdev::Ports&)> arrange;
        std::function<void()> start;
        std::vector<Expected> dialogs;  // boxes and the notice, in the order shown
        Points points;                 // where the busy state must have been looked at
        bool connectedAfter;
    };
    const auto press = [](int id) { return [id] { vt7q_test::PressButton(id); }; };
    const auto menu = [](int id) { return [id] { vt7q_test::SendMenu(id); }; };
    const auto nothing = [](simdev::SimDevice&, const simdev::Ports&) {};
    const auto silent = [](Match m) {
        return [m](simdev::SimDevice& d, const simdev::Ports&) { d.AddFault(Fault::Silent, m); };
    };
    const Row rows[] = {
        {"identity, with the new-firmware notice", 0,
         [](simdev::SimDevice& d, const simdev::Ports&) { d.SetIdentity(1, 6, 2, 0, 11, 3, "12345"); },
         press(ID_BUTTON_GET_IDENTITY), {Shown("Info")}, {"write", "poll", "box Info"}, true},
        {"identity, no answer", 0, silent(Match::Identity()), press(ID_BUTTON_GET_IDENTITY),
         {Shown(kMidi, "No answer received")}, {"write", "poll", "box VT7Q MIDI Error"}, false},
        {"identity, the output does not open", 0,
         [](simdev::SimDevice& d, const simdev::Ports&) { d.FailOpen(pmHostError); }, press(ID_BUTTON_GET_IDENTITY),
         {Shown(kPortMidi)}, {"box MIDI Error... !"}, false},
        {"upload selected", 3, nothing, press(ID_BUTTON_UPLOADCURRENTFROM7Q), {}, waits, true},
        {"upload selected, no answer for the second control", 3, silent(Match::Midi(9)),
         menu(ID_MENU_UPLOADCURRENTFROM7Q), {Shown(kMidi, "No answer received")},
         {"write", "poll", "box VT7Q MIDI Error"}, true},
        {"download selected, a refused acknowledge", 3,
         [](simdev::SimDevice& d, const simdev::Ports&) { d.AddFault(Fault::RefuseAck, Match::Midi(8)); },
         press(ID_BUTTON_DOWNLOADCURRENTTO7Q), {Shown(kMidi, "Bad Acknoledge received")},
         {"write", "poll", "box VT7Q MIDI Error"}, true},
        {"download selected, after the group-range notice", 4,
         [](simdev::SimDevice&, const simdev::Ports&) { GroupRangeWarning = true; },
         press(ID_BUTTON_DOWNLOADCURRENTTO7Q), {Notice()}, {"notice", "write", "poll"}, true},
        {"download selected, the second control fails its check", 3,
         [](simdev::SimDevice& d, const simdev::Ports&) { mycontrol[0][9] = Refused(d.Record(0, 9)); },
         menu(ID_MENU_DOWNLOADCURRENTTO7Q), {Shown("Parameter check")}, {"write", "poll", "box Parameter check"},
         true},
        {"upload All of group 0", 4, nothing, press(ID_BUTTON_UPLOADALLFROM7Q), {Proposal(wxID_NO)}, waits, true},
        {"download All of group 0, no answer at slot 30", 3, silent(Match::Midi(30)), menu(ID_MENU_DOWNLOADALLTO7Q),
         {Proposal(wxID_NO), Shown(kMidi, "No answer received")}, {"write", "poll", "box VT7Q MIDI Error"}, true},
        {"download All after the global download", 3, nothing, press(ID_BUTTON_DOWNLOADALLTO7Q),
         {Proposal(wxID_YES)}, {"write", "poll", "pause"}, true},
        {"upload All after the global upload", 3, nothing, menu(ID_MENU_UPLOADALLFROM7Q), {Proposal(wxID_YES)},
         {"write", "poll", "pause"}, true},
        {"global upload", 1, nothing, press(ID_BUTTON_UPLOADCURRENTFROM7Q), {}, {"write", "poll", "pause"}, true},
        {"global download", 2, nothing, menu(ID_MENU_DOWNLOADCURRENTTO7Q), {}, {"write", "pause"}, true},
        {"group sync", 3, nothing, [] { vt7q_test::ChooseGroup(3); }, {}, {"write"}, true},
        {"group sync, the write fails", 1,
         [](simdev::SimDevice& d, const simdev::Ports&) {
             d.AddFault(Fault::WriteError, Match::Param(simdev::kIdCurrentGroup));
         },
         [] { vt7q_test::ChooseGroup(4); }, {Shown(kPortMidi)}, {"write", "box MIDI Error... !"}, true},
        {"group sync, the input does not open", 3,
         [](simdev::SimDevice&, const simdev::Ports& p) { pm_stub::FailOpen(p.in, pmHostError); },
         [] { vt7q_test::ChooseGroup(5); }, {Shown(kPortMidi)}, {"box MIDI Error... !"}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.operation);
        Arrange(r.page);
        r.arrange(device, ports);
        const auto before = vt7q_test::BusyControlStates();
        Probe probe;
        g_probe = &probe;
        vt7q_test::betweenPolls = [] { At("poll"); };
        {
            wxTestingModalHook dialogs(__FILE__, __LINE__, r.operation);
            for (const Expected& d : r.dialogs) dialogs.AddExpectation(*d);
            r.start();
            dialogs.CheckUnmetExpectations();
        }
        vt7q_test::betweenPolls = nullptr;
        g_probe = nullptr;
        EXPECT_EQ(probe.Points(), r.points) << "where the operation let the test look";
        EXPECT_EQ(probe.Faults(), "") << "the busy state, where it was not so";
        ExpectIdle();
        if (r.connectedAfter) {
            EXPECT_EQ(vt7q_test::BusyControlStates(), before) << "everything back as it was";
        }
        EXPECT_NE(vt7q_test::BusyFaults().find("a click on the front panel selected"), std::string::npos)
            << "the view takes clicks again";
    }
}

}  // namespace
