// The editor shell around device operations, against the simulated device: nothing but
// Cancel starts during a transfer, the port lists, the group selector's rule, machines
// with ports in one direction only, and the New chooser.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filesys.h>
#include <wx/sstream.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "Midi_Ios.h"
#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

using simdev::Fault;
using simdev::Match;
using vt7q_test::PressButton;
using vt7q_test::SendMenu;

namespace {

// Builds a command event of the given type and id with the source as its event object, and
// processes it through the source's own handler chain so it reaches the same handlers the control
// would. The integer 1 is what IsChecked reads as checked and what a selection handler reads as
// the chosen item.
void Send(wxWindow* source, wxEventType type, int id)
{
    wxCommandEvent e(type, id);
    e.SetEventObject(source);
    e.SetInt(1);
    source->ProcessWindowEvent(e);
}

// Clicks two pixels inside the top-left corner of the slot's rectangle in the view; a slot at
// (100, 40) gets its press at (102, 42). The event goes straight to the view's handlers with no
// real pointer movement.
void PressOnView(wxEventType type, int slot)
{
    const wxRect r = pVT7QView->GetItem(slot).item_rect;
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(r.x + 2, r.y + 2));
    e.SetEventObject(pVT7QView);
    pVT7QView->ProcessWindowEvent(e);
}

// What a command could change: the set, the selection and the library state.
struct Snapshot {
    // The three record arrays laid end to end in one vector, so a single comparison covers every
    // byte of them.
    std::vector<uint8_t> records;
    std::vector<int> selection;
    int group, current;
    wxString path;
    bool unsaved, offline;

    // Captures every global that a command could change: the bytes of mycontrol, mytransport and
    // common_params, the selected slots, the group, the current control, the library path and the
    // unsaved and offline flags.
    static Snapshot Take()
    {
        Snapshot s;
        // Each sizeof is the whole object's size in bytes, so the three copies below fill the
        // vector end to end with no gap and no overlap.
        s.records.resize(sizeof mycontrol + sizeof mytransport + sizeof common_params);
        std::memcpy(s.records.data(), mycontrol, sizeof mycontrol);
        std::memcpy(s.records.data() + sizeof mycontrol, mytransport, sizeof mytransport);
        std::memcpy(s.records.data() + sizeof mycontrol + sizeof mytransport, common_params, sizeof common_params);
        s.selection.assign(all_selected_ctrl.begin(), all_selected_ctrl.end());
        s.group = CurrentGroup;
        s.current = ControlIndex;
        s.path = FilePath;
        s.unsaved = need_to_save_lib;
        s.offline = offline_mode;
        return s;
    }
    // Equal only when every field matches; the records compare byte by byte and the selection
    // compares in order.
    bool operator==(const Snapshot& o) const
    {
        return records == o.records && selection == o.selection && group == o.group && current == o.current &&
               path == o.path && unsaved == o.unsaved && offline == o.offline;
    }
};

class Frame : public ::testing::Test {
protected:
    // Every test starts from a clean editor state. The file-path asker is replaced by a lambda
    // that records each request and returns answer, so no real chooser opens and a test can count
    // how many times one was asked for.
    void SetUp() override
    {
        vt7q_test::CleanStart();
        TransferPollPause = vt7q_test::PollPause;
        SetFilePathAsker([this](wxWindow*, const wxString& title, const wxString& wildcard, long style) {
            asked.push_back({title, wildcard, style});
            return answer;
        });
    }
    // The poll hook is cleared first: the test's lambdas capture its locals by reference, and none
    // of them may run while the editor shuts down.
    void TearDown() override
    {
        vt7q_test::betweenPolls = nullptr;
        vt7q_test::StopEditorAndForgetLibrary();
        vt7q_test::CheckAndResetStub();
    }
    // A failed ASSERT here returns from this helper only, so callers check its effects themselves,
    // for example through vt7q_connected.
    void StartWithDevice()
    {
        ports = device.Plug();
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }

    struct Asked {
        wxString title, wildcard;
        long style;
    };
    // One entry per request, in order; no entry means no chooser was asked for.
    std::vector<Asked> asked;
    // The path every request returns; a test sets it before the command that asks.
    wxString answer;
    simdev::SimDevice device;
    simdev::Ports ports;
};

// The stock shortcuts GTK gives the standard ids, and the main window's commands.
const struct { int key; int modifiers; const char* what; } kAccelerators[] = {
    {'N', wxMOD_CONTROL, "Ctrl+N (New)"},
    {'O', wxMOD_CONTROL, "Ctrl+O (Open)"},
    {'S', wxMOD_CONTROL, "Ctrl+S (Save)"},
    {'S', wxMOD_CONTROL | wxMOD_SHIFT, "Ctrl+Shift+S (Save as)"},
    {WXK_F1, wxMOD_NONE, "F1 (Help)"},
};
// Every menu id fired at once while a transfer is waiting.
const int kMenuCommands[] = {
    ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_SAVEAS, ID_MENU_LOADDEFAULT, ID_MENU_IMPORT,
    ID_MENU_EXPORTTOTEXTFILE, ID_MENU_QUIT, ID_MENU_COPY, ID_MENU_PASTE, ID_MENU_CLEAR,
    ID_MENU_UPLOADCURRENTFROM7Q, ID_MENU_UPLOADALLFROM7Q, ID_MENU_DOWNLOADCURRENTTO7Q, ID_MENU_DOWNLOADALLTO7Q,
    ID_MENU_UPLOADALLFROMLIBRARY, ID_MENU_DOWNLOADALLTOLIBRARY, ID_MENU_CHECKCURRENT, ID_MENU_CHECKALL,
    ID_MENU_COPYGROUP, ID_MENU_PASTEGROUP, ID_MENU_CLEARGROUP, ID_MENU_HELP, ID_MENU_ABOUT,
};
// Every panel button pressed at once while a transfer is waiting.
const int kPanelButtons[] = {
    ID_BUTTON_GET_IDENTITY, ID_BUTTON_UPLOADCURRENTFROM7Q, ID_BUTTON_CHECK_ALL, ID_BUTTON_DOWNLOADCURRENTTO7Q,
    ID_BUTTON_UPLOADALLFROM7Q, ID_BUTTON_LOADALLFROMLIB, ID_BUTTON_DOWNLOADALLTO7Q, ID_BUTTON_SAVEALLTOLIBRARYFILE,
};

// The help frame exists only after the controller has made it, so a missing controller or frame
// counts as not shown.
bool HelpShown()
{
    wxHtmlHelpFrame* frame = pVT7QApp->m_HelpController ? pVT7QApp->m_HelpController->GetFrame() : nullptr;
    return frame && frame->IsShown();
}

// wxUIActionSimulator sends real key events through the windowing system, so they reach the
// focused window and its accelerator table just as typed keys would.
void TypeShortcut(int key, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
}

TEST_F(Frame, TheShortcutsReachTheCommandsWhenIdle)
{
    // Without this the test below would prove nothing: the keys do reach the window.
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    StartWithDevice();
    PressButton(ID_BUTTON_GET_IDENTITY);
    ASSERT_TRUE(vt7q_connected);
    // The window is raised and the view focused, then events are pumped so the focus settles
    // before any simulated key is sent.
    m_pVT7QMainFrame->Raise();
    pVT7QView->SetFocus();
    vt7q_test::Pump(50);
    TypeShortcut('O', wxMOD_CONTROL);
    // The chooser is asked for only once the key event has gone through the loop, so the test
    // waits until the asker has recorded it.
    vt7q_test::PumpUntil([&] { return !asked.empty(); });
    ASSERT_EQ(asked.size(), 1u) << "Ctrl+O asks for a file when nothing runs";
    EXPECT_EQ(asked[0].title, "Open VT7Q library File");
}

TEST_F(Frame, NoCommandStartsDuringATransfer)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    StartWithDevice();
    PressButton(ID_BUTTON_GET_IDENTITY);
    ASSERT_TRUE(vt7q_connected);
    // Page 3 is the one where the transfer and library commands are live, so ManageButtons enables
    // them before the transfer starts.
    pui->m_Notebook->SetSelection(3);  // transfer and library commands live
    // With a path set, Save has a target and would write if it ran.
    FilePath = "/tmp/frame-test.vt7";
    pui->ManageButtons();
    m_pVT7QMainFrame->Raise();
    pVT7QView->SetFocus();
    vt7q_test::Pump(50);
    const Snapshot before = Snapshot::Take();
    // The log is emptied so that Received counts only the messages of the transfer below.
    device.ClearLog();
    // The identity reply is held back so the transfer stays in its poll loop long enough for both
    // rounds of commands below.
    device.AddFault(Fault::Delay, Match::Identity(), 700);

    int polls = 0;
    // Runs between the polls of the waiting transfer. The one-millisecond sleep makes each poll
    // last at least that long, so poll 10 and poll 400 both fall inside the wait.
    vt7q_test::betweenPolls = [&] {
        ++polls;
        wxMilliSleep(1);
        if (polls == 10) {
            // Simulated keys are queued by the windowing system and arrive through later polls,
            // while the transfer is still waiting.
            for (const auto& k : kAccelerators) TypeShortcut(k.key, k.modifiers);
        } else if (polls == 400) {
            for (int id : kMenuCommands) SendMenu(id);
            for (int id : {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_HELP, ID_MENU_COPY, ID_MENU_CLEARGROUP})
                Send(toolBar, wxEVT_TOOL, id);
            for (int id : kPanelButtons) PressButton(id);
            // The combo is moved before its event is sent, so a handler that ran would read group
            // 7 from it.
            m_pGroupCombo->SetSelection(7);
            Send(m_pGroupCombo, wxEVT_COMBOBOX, ID_COMBOBOX_GROUP);
            Send(pui->m_CheckOffline, wxEVT_CHECKBOX, ID_CHECKBOX_OFFLINE);
            PressOnView(wxEVT_LEFT_DOWN, 20);
            PressOnView(wxEVT_RIGHT_DOWN, 21);
        }
    };
    pui->m_Notebook->SetSelection(0);
    // PressButton returns only after the transfer has ended, so every check below sees the final
    // state.
    PressButton(ID_BUTTON_GET_IDENTITY);
    vt7q_test::betweenPolls = nullptr;
    // The combo's shown selection was changed directly above, so it is put back to the group that
    // is actually current.
    m_pGroupCombo->SetSelection(CurrentGroup);

    // More than 600 polls shows that the wait lasted past both poll 10 and poll 400.
    EXPECT_GT(polls, 600) << "the reply came late, as arranged";
    // gtest builds the streamed message only when the expectation fails, so asked[0] is read only
    // when the list is not empty.
    EXPECT_TRUE(asked.empty()) << asked.size() << " file chooser(s), the first: " << asked[0].title;
    EXPECT_FALSE(HelpShown()) << "F1 or Help opened the help window";
    EXPECT_TRUE(Snapshot::Take() == before) << "a command changed the set, the selection or the library";
    EXPECT_EQ(device.Received().size(), 1u) << "one operation, one message: " << device.Dump();
    EXPECT_TRUE(vt7q_connected) << "the transfer ended normally";
    EXPECT_EQ(pm_stub::OpenStreams(), 0) << "the ports closed";
    EXPECT_FALSE(programming);
    EXPECT_NE(m_pVT7QMainFrame, nullptr) << "Exit did not run";
    // Pumping after the transfer would deliver any key event held back during it, so a chooser
    // asked for now would show a deferred shortcut.
    vt7q_test::Pump(200);
    EXPECT_TRUE(asked.empty()) << "no shortcut was kept for after the transfer";
}

TEST_F(Frame, CancelStaysLiveDuringATransfer)
{
    StartWithDevice();
    // The reply is held back longer than the test waits, so only Cancel can end the wait.
    device.AddFault(Fault::Delay, Match::Identity(), 5000);
    int polls = 0;
    vt7q_test::betweenPolls = [&] {
        // Cancel is pressed from inside the poll loop, the only place a user's press could reach
        // while the transfer runs.
        if (++polls == 20) PressButton(ID_BUTTON_CANCEL);
    };
    PressButton(ID_BUTTON_GET_IDENTITY);
    // Exactly 20 polls means no further poll ran once Cancel had been pressed.
    EXPECT_EQ(polls, 20) << "Cancel got through and ended the wait in the cycle of the press";
    EXPECT_FALSE(vt7q_connected);
    EXPECT_EQ(pm_stub::OpenStreams(), 0);
}

TEST_F(Frame, TheGroupSelectorIsOffWheneverATransportControlIsCurrent)
{
    device.SetIdentity(1, 9, 2, 0, 11, 3, "12345");
    StartWithDevice();
    const struct { int current; bool selector; const char* why; } cases[] = {
        {SLOT_PLAY, false, "a transport control belongs to group 0"},
        {SLOT_FORWARD, false, "the last transport control"},
        {SLOT_RIBBON, true, "the first control of the groups"},
        {SLOT_SHIFT_0, true, "a SHIFT slot is a control of the groups"},
    };
    for (const auto& c : cases) {
        // The case's control becomes the only selected one and the current one, as a check message
        // leaves them.
        ControlIndex = c.current;
        all_selected_ctrl.Clear();
        all_selected_ctrl.Add(c.current);
        pui->UpdateWholeParamWindows();  // what a check message does after making a control current
        EXPECT_EQ(m_pGroupCombo->IsEnabled(), c.selector) << c.why << ", after a refresh";
        // Each page switch sends a page-change event, and every page's handler must apply the same
        // rule to the selector.
        for (int page : {3, 0, 1}) {
            pui->m_Notebook->SetSelection(page);  // sends the page change
            EXPECT_EQ(m_pGroupCombo->IsEnabled(), c.selector) << c.why << ", page " << page;
        }
        // The end of an operation re-enables the controls, so the rule must hold again afterwards.
        PressButton(ID_BUTTON_GET_IDENTITY);  // an operation's end restores the controls
        ASSERT_TRUE(vt7q_connected);
        EXPECT_EQ(m_pGroupCombo->IsEnabled(), c.selector) << c.why << ", after a transfer";
    }
}

TEST_F(Frame, ThePortListsAreReadOnly)
{
    StartWithDevice();
    // Both lists are read-only and start on their first port.
    for (wxComboBox* list : {pui->m_ComboMidiIn, pui->m_ComboMidiOut}) {
        EXPECT_TRUE(list->HasFlag(wxCB_READONLY));
        EXPECT_EQ(list->GetSelection(), 0);
    }
    m_pVT7QMainFrame->Raise();
    pui->m_ComboMidiIn->SetFocus();
    vt7q_test::Pump(50);
    // A read-only combo takes no typed text, so the letter must leave the selection and the shown
    // value on port 0.
    wxUIActionSimulator().Text("x");
    vt7q_test::Pump(100);
    EXPECT_EQ(pui->m_ComboMidiIn->GetSelection(), 0) << "a stray key keeps the port";
    EXPECT_EQ(pui->m_ComboMidiIn->GetValue(), pui->m_ComboMidiIn->GetString(0));
    PressButton(ID_BUTTON_GET_IDENTITY);
    EXPECT_TRUE(vt7q_connected) << "Connect goes through";
}

TEST_F(Frame, MachinesWithPortsInOneDirectionOnly)
{
    const struct {
        std::vector<pm_stub::Device> devices;
        const char* box;
        const char* why;
    } cases[] = {
        {{{"VT7Q USB In", true, false}}, "No MIDI Out device detected\nAuto selecting offline mode", "inputs only"},
        {{{"VT7Q USB Out", false, true}}, "No MIDI In device detected\nAuto selecting offline mode", "outputs only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The stub is reset before each case so that no device from the previous case remains.
        pm_stub::Reset();
        pm_stub::SetDevices(c.devices);
        offline_mode = false;
        bool ok = false;
        // Start-up reports the missing direction in a message box, switches to offline mode and
        // still succeeds.
        wxTEST_DIALOG(ok = vt7q_test::StartEditor(), ExpectBox("MIDI error", c.box));
        ASSERT_TRUE(ok);
        EXPECT_TRUE(offline_mode);
        EXPECT_FALSE(vt7q_connected);
        EXPECT_TRUE(pui->m_CheckOffline->GetValue());
        EXPECT_TRUE(pui->m_ChoiceFwOffline->IsEnabled());
        EXPECT_FALSE(pui->m_ButtonGetIdentity->IsEnabled());
        EXPECT_EQ(pui->m_TextFwVersion->GetLabel(), "1.8");

        // Offline off again: Connect is refused, and the labels and the state agree.
        wxCommandEvent none;
        pui->m_CheckOffline->SetValue(false);
        pui->OnCheckboxOfflineClick(none);
        // With one direction missing, Connect refuses with a message box and opens no port.
        wxTEST_DIALOG(PressButton(ID_BUTTON_GET_IDENTITY),
                      ExpectBox("VT7Q MIDI Error", "Please select a MIDI In and a MIDI Out port"));
        EXPECT_FALSE(vt7q_connected);
        EXPECT_FALSE(offline_mode);
        for (wxStaticText* l : {pui->m_TextFwVersion, pui->m_TextHwVersion, pui->m_TextYear, pui->m_TextMonth,
                                pui->m_TextSerial})
            EXPECT_EQ(l->GetLabel(), "-");
        EXPECT_EQ(pm_stub::OpenStreams(), 0);
        // The editor is stopped so the next case starts it again with its own devices.
        vt7q_test::StopEditor();
    }
}

TEST_F(Frame, NewAsksWithAChooserThatTakesANewName)
{
    StartWithDevice();
    // A path to a file that does not exist, as a user would type for a new library.
    answer = "/tmp/not yet there.vt7";
    wxCommandEvent none;
    // SetValue sends no event, so the handler is called by hand to turn offline mode on before New
    // runs.
    pui->m_CheckOffline->SetValue(true);
    pui->OnCheckboxOfflineClick(none);
    SendMenu(ID_MENU_NEW);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "New VT7Q library File");
    EXPECT_EQ(asked[0].wildcard, "VT7 files (*.vt7)|*.vt7");
    EXPECT_TRUE(asked[0].style & wxFD_SAVE) << "a save-style chooser has a name field";
    EXPECT_FALSE(asked[0].style & wxFD_OVERWRITE_PROMPT) << "New writes no file: nothing to overwrite";
    EXPECT_FALSE(asked[0].style & wxFD_FILE_MUST_EXIST);
    // New takes the chosen path as the library path yet writes nothing there.
    EXPECT_EQ(FilePath, answer);
    EXPECT_FALSE(wxFileExists(answer));
}

TEST_F(Frame, TheHelpBookSaysWhereTheTransferButtonsWork)
{
    StartWithDevice();  // registers the archive handler the book needs
    wxFileSystem fs;
    // wxFileSystem's "#zip:" syntax opens one member inside the archive, here the transfers page
    // of the help book.
    std::unique_ptr<wxFSFile> page(fs.OpenFile("vt7q_cfg_soft_hlp_v16.htb#zip:transfers.html"));
    ASSERT_TRUE(page) << "the book holds its transfers page";
    wxString text;
    wxStringOutputStream out(&text);
    page->GetStream()->Read(out);
    // Newlines become spaces so the phrase is found even where the page breaks it across lines.
    text.Replace("\n", " ");
    EXPECT_NE(text.Find("available on every page but Preferences"), wxNOT_FOUND) << text;
}

}  // namespace
