// The configuration panel frame and its Preferences page, built for real against the
// PortMidi stand-in: port lists, stored settings, offline mode and version choices.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/valtext.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "libconv.h"
#include "gui_test_support.h"
#include "pm_stub.h"
#include "simdevice.h"
#include "vt7q_config_ui.h"
#include "vt7q_ids.h"

namespace {

// Path of the settings file the editor reads at start-up and writes from its handlers; SetUp
// deletes it, so each test starts with no stored keys unless it writes some first.
wxString SettingsFile() { return wxFileName::GetHomeDir() + "/.vt7q_config_soft"; }

// Opened in wxFile::write mode, which replaces any earlier content, so each call leaves exactly
// the given text; it must run before the editor starts for start-up to see it.
void WriteSettings(const wxString& text)
{
    wxFile f(SettingsFile(), wxFile::write);
    f.Write(text);
}

// Read leaves the value untouched when the key is missing, so -999 here means the handler never
// wrote the key.
long StoredInt(const char* key)
{
    long v = -999;
    VT7Q_SOFT_config->Read(key, &v);
    return v;
}

// Returns the stored string, or "<absent>" when the key was never written, which is how the
// offline-box check tells "no key" from an empty value.
wxString StoredText(const char* key)
{
    wxString v = "<absent>";
    VT7Q_SOFT_config->Read(key, &v);
    return v;
}

// Sends the event a user's click on a check box sends, after the box changed.
void Click(wxCheckBox* box, bool value)
{
    // The value is set before the event is sent, so a handler that reads the box and one that
    // reads the event's int both see the new state, as after a real click.
    box->SetValue(value);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetInt(value);
    e.SetEventObject(box);
    box->ProcessWindowEvent(e);
}

// A failed ASSERT here only leaves this helper, so the selection and the event are skipped while
// the calling test goes on.
void Choose(wxChoice* choice, const wxString& item)
{
    ASSERT_NE(choice->FindString(item), wxNOT_FOUND) << item;
    choice->SetStringSelection(item);
    wxCommandEvent e(wxEVT_CHOICE, choice->GetId());
    e.SetInt(choice->GetSelection());
    e.SetEventObject(choice);
    choice->ProcessWindowEvent(e);
}

// Like Click: the selection is set first and the event carries the same index.
void Pick(wxComboBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent e(wxEVT_COMBOBOX, list->GetId());
    e.SetInt(index);
    e.SetEventObject(list);
    list->ProcessWindowEvent(e);
}

// Sends the spin's own change event, not a text event; the typing check in
// EveryPreferenceHandlerWritesItsKey relies on the difference.
void Spin(wxSpinCtrl* spin, int value)
{
    spin->SetValue(value);
    wxSpinEvent e(wxEVT_SPINCTRL, spin->GetId());
    e.SetPosition(value);
    e.SetEventObject(spin);
    spin->ProcessWindowEvent(e);
}

// Each test starts with no settings file, no recorded boxes and an empty device list unless it
// calls pm_stub::SetDevices before starting the editor.
class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::RemoveFile(SettingsFile());
        vt7q_test::UnexpectedBoxes().clear();
        pm_stub::Reset();
    }
    void TearDown() override
    {
        // The editor is stopped only when a frame exists, so a test whose start-up failed does not
        // stop anything.
        if (m_pVT7QMainFrame) vt7q_test::StopEditor();
        // gtest streams the message only when the check fails, so front() is read only from a
        // non-empty list; a box that no test expected fails the test here.
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        pm_stub::Reset();
    }
    // Start-up with the device list as it is now; no box expected.
    void StartWithDevices()
    {
        // A fatal assertion in this helper returns only from the helper, not from the calling
        // test.
        ASSERT_TRUE(vt7q_test::StartEditor());
        ASSERT_NE(pui, nullptr);
    }
    void StartWithoutDevices() { ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices()); }
};

TEST_F(Panel, FrameAfterConstruction)
{
    pm_stub::SetDevices({{"In A", true, false}, {"Out A", false, true}});
    StartWithDevices();
    wxNotebook* nb = pui->m_Notebook;
    // The five pages below are checked by index, so their order is part of what is tested.
    ASSERT_EQ(nb->GetPageCount(), 5u);
    const struct { int id; const char* title; const char* tip; } pages[] = {
        {ID_PANEL_PREFERENCES, "Preferences", "Select your preference in this tab"},
        {ID_PANEL_GLOBAL_PARAMS, "Global parameters", "Configure the Vandoriel 7Q global parameters in this tab"},
        {ID_PANEL_REALTIME_PARAMS, "Realtime parameters", "Configure the Vandoriel 7Q realtime parameters in this tab"},
        {ID_PANEL_ASSIGN_STANDARD, "Assign Common & Standard mode",
         "Configure the Vandoriel 7Q assignments for Standard mode in this tab, also Configure the Vandoriel 7Q "
         "assignments common to Standard, User and Mackie modes"},
        {ID_PANEL_ASSIGN_USER, "Assign User & Mackie/Logic modes",
         "Configure the Vandoriel 7Q assignments for User mode in this tab"},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(nb->GetPage(i)->GetId(), pages[i].id);
        EXPECT_EQ(nb->GetPageText(i), pages[i].title);
        EXPECT_EQ(nb->GetPage(i)->GetToolTipText(), pages[i].tip);
    }
    // The frame opens on the Preferences page, index 0.
    EXPECT_EQ(nb->GetSelection(), 0);
    EXPECT_EQ(nb->GetSize().GetWidth(), 800);
    EXPECT_EQ(pui->m_Gauge->GetRange(), 100);
    EXPECT_EQ(pui->m_Gauge->GetValue(), 1);
    EXPECT_EQ(pui->m_TextLibrary->GetLabel(), "-");
    // Group and control labels show values ("0", "8") only because start-up refreshed the
    // indicators; the library label stays "-".
    EXPECT_EQ(pui->m_TextGroup->GetLabel(), "0") << "start-up refreshed the indicators";
    EXPECT_EQ(pui->m_TextControl->GetLabel(), "8");

    const struct { wxButton* button; int id; const char* label; int width; const char* tip; } buttons[] = {
        {pui->m_ButtonUploadCurrent, ID_BUTTON_UPLOADCURRENTFROM7Q, "Upload selected from 7Q", 150,
         "Click to upload current parameters from the Vandoriel 7Q"},
        {pui->m_ButtonCheckAll, ID_BUTTON_CHECK_ALL, "Check all", 150, "Click to check the whole configuration"},
        {pui->m_ButtonDownloadCurrent, ID_BUTTON_DOWNLOADCURRENTTO7Q, "Download selected to 7Q", 150,
         "Click to download current parameters to the 7Q"},
        {pui->m_ButtonCancel, ID_BUTTON_CANCEL, "Cancel", 150, "Click to cancel communication"},
        {pui->m_ButtonUploadAll, ID_BUTTON_UPLOADALLFROM7Q, "Upload All from 7Q", 130,
         "Click to upload all parameters from the Vandoriel 7Q"},
        {pui->m_ButtonLoadAllFromLib, ID_BUTTON_LOADALLFROMLIB, "Load All from library", 130,
         "Click to load all parameters from library file"},
        {pui->m_ButtonDownloadAll, ID_BUTTON_DOWNLOADALLTO7Q, "Download All to 7Q", 130,
         "Click to download all parameters to the 7Q"},
        {pui->m_ButtonSaveAllToLib, ID_BUTTON_SAVEALLTOLIBRARYFILE, "Save All to library", 130,
         "Click to save all parameters to library file"},
    };
    // The buttons come in two widths: 150 for the "selected" row and 130 for the "All" row.
    for (const auto& b : buttons) {
        ASSERT_NE(b.button, nullptr) << b.label;
        EXPECT_EQ(b.button->GetId(), b.id);
        EXPECT_EQ(b.button->GetLabel(), b.label);
        EXPECT_EQ(b.button->GetToolTipText(), b.tip);
        EXPECT_EQ(b.button->GetSize().GetWidth(), b.width) << b.label;
        // Fails only when a button other than Check all is enabled; Check all itself may be in
        // either state.
        EXPECT_FALSE(b.button->IsEnabled() && b.id != ID_BUTTON_CHECK_ALL)
            << b.label << ": after start-up only Check all is live (page 0, not connected)";
    }
}

TEST_F(Panel, DevicesArePortsAndTheStoredOnesAreSelected)
{
    // Inputs are In A (id 0) and Both (id 2); outputs are Out A (id 1) and Out B (id 3); Nothing
    // (id 4) is in neither list.
    pm_stub::SetDevices({{"In A", true, false}, {"Out A", false, true}, {"Both", true, true},
                         {"Out B", false, true}, {"Nothing", false, false}});
    // The stored keys are list indices, not device ids: MidiInDev=1 picks the second input entry,
    // Both.
    WriteSettings("MidiInDev=1\nMidiOutDev=0\n");
    StartWithDevices();
    ASSERT_EQ(pui->m_ComboMidiIn->GetCount(), 2u);
    EXPECT_EQ(pui->m_ComboMidiIn->GetString(0), "In A");
    EXPECT_EQ(pui->m_ComboMidiIn->GetString(1), "Both");
    ASSERT_EQ(pui->m_ComboMidiOut->GetCount(), 2u) << "an input-and-output device is listed as input only";
    EXPECT_EQ(pui->m_ComboMidiOut->GetString(0), "Out A");
    EXPECT_EQ(pui->m_ComboMidiOut->GetString(1), "Out B");
    // midi_in_devices and midi_out_devices map a list index to its PortMidi id, so input entry 1
    // is id 2 and output entry 1 is id 3.
    EXPECT_EQ(midi_in_devices[1], 2);
    EXPECT_EQ(midi_out_devices[1], 3);
    EXPECT_EQ(pui->m_ComboMidiIn->GetSelection(), 1);
    EXPECT_EQ(pui->m_ComboMidiOut->GetSelection(), 0);
    int in = -1, out = -1;
    // SelectedPorts turns the two selections into device ids: input index 1 gives 2, output index
    // 0 gives Out A's id 1.
    EXPECT_TRUE(pui->SelectedPorts(&in, &out));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(offline_mode);
    EXPECT_FALSE(pui->m_CheckOffline->GetValue());
    EXPECT_TRUE(pui->m_ButtonGetIdentity->IsEnabled());
    EXPECT_FALSE(pui->m_ChoiceFwOffline->IsEnabled());
    // With devices present but no connection and no offline mode, the File and parameter menu
    // commands stay off.
    EXPECT_FALSE(pFileMenu->IsEnabled(ID_MENU_NEW)) << "neither connected nor offline";
    EXPECT_FALSE(pParamMenu->IsEnabled(ID_MENU_COPY));
}

TEST_F(Panel, StoredPortIndexIsClampedToTheList)
{
    // With one input and one output, every stored index, missing, too high, negative or valid,
    // ends on entry 0.
    const struct { const char* settings; int in, out; const char* why; } cases[] = {
        {"", 0, 0, "default 1 with one device each: the first entry"},
        {"MidiInDev=5\nMidiOutDev=-3\n", 0, 0, "past the list and negative"},
        {"MidiInDev=0\nMidiOutDev=0\n", 0, 0, "valid"},
    };
    // The fixture resets only once per test, so each case removes the file, resets the stub and
    // stops the editor itself.
    for (const auto& c : cases) {
        vt7q_test::RemoveFile(SettingsFile());
        pm_stub::Reset();
        pm_stub::SetDevices({{"In", true, false}, {"Out", false, true}});
        WriteSettings(c.settings);
        StartWithDevices();
        EXPECT_EQ(pui->m_ComboMidiIn->GetSelection(), c.in) << c.why;
        EXPECT_EQ(pui->m_ComboMidiOut->GetSelection(), c.out) << c.why;
        vt7q_test::StopEditor();
    }
    // Last case: no devices, so the input list is empty and nothing can be selected whatever the
    // stored index.
    vt7q_test::RemoveFile(SettingsFile());
    pm_stub::Reset();
    WriteSettings("MidiInDev=0\nMidiOutDev=0\n");
    StartWithoutDevices();
    EXPECT_EQ(pui->m_ComboMidiIn->GetSelection(), wxNOT_FOUND) << "an empty list selects nothing";
    int in = -1, out = -1;
    EXPECT_FALSE(pui->SelectedPorts(&in, &out));
}

TEST_F(Panel, MissingPresetFileIsReportedFirstAndTheEditorRuns)
{
    const wxString work = wxFileName::GetCwd();
    // CreateTempFileName makes a file with a unique name; it is removed and a folder made in its
    // place, giving an empty working folder without qnflib.xvt.
    const wxString empty = wxFileName::CreateTempFileName("vt7q-cwd");
    vt7q_test::RemoveFile(empty);
    ASSERT_TRUE(wxMkdir(empty));
    wxSetWorkingDirectory(empty);
    bool ok = false;
    // wxTEST_DIALOG requires the boxes in this order: the library error comes before both MIDI
    // errors, and the editor still starts.
    wxTEST_DIALOG(ok = vt7q_test::StartEditor(),
                  ExpectBox("Library error",
                            "Cannot load preset file qnflib.xvt\nPlease copy this file to the software directory"),
                  ExpectBox("MIDI error", "No MIDI In device detected\nAuto selecting offline mode"),
                  ExpectBox("MIDI error", "No MIDI Out device detected\nAuto selecting offline mode"));
    // The working folder is restored before any assertion that could end the test early, so later
    // tests still find qnflib.xvt there.
    wxSetWorkingDirectory(work);
    wxRmdir(empty);
    EXPECT_TRUE(ok);
    ASSERT_NE(pui, nullptr);
    EXPECT_EQ(pui->m_Notebook->GetPageCount(), 5u) << "the panel is built all the same";
}

TEST_F(Panel, PresetFileOfTheWorkingFolderIsLoaded)
{
    // Depends on qnflib.xvt being in the folder the tests run from.
    ASSERT_TRUE(wxFileExists("qnflib.xvt"));
    StartWithoutDevices();
    EXPECT_GT(presetfiledatalength, 0u);
    // Static storage keeps the 512-entry name table out of the test's stack frame.
    static char names[512][PRESET_NAME_SIZE];
    EXPECT_GT(FillLibTab(names, 512), 5) << "the panel's preset lists can read the library";
}

TEST_F(Panel, AtMostThirtyTwoPortsADirection)
{
    std::vector<pm_stub::Device> devices;
    // Devices 0 to 39 are inputs and the single output gets id 40.
    for (int i = 0; i < 40; ++i) devices.push_back({"In " + std::to_string(i), true, false});
    devices.push_back({"Out", false, true});
    pm_stub::SetDevices(devices);
    StartWithDevices();
    // Only the first 32 inputs are listed; entry 31 is device 31.
    EXPECT_EQ(pui->m_ComboMidiIn->GetCount(), 32u);
    EXPECT_EQ(midi_in_devices[31], 31);
    // The output past the skipped inputs is still listed, with its own id 40.
    EXPECT_EQ(pui->m_ComboMidiOut->GetCount(), 1u) << "devices past the table do not hide the others";
    EXPECT_EQ(midi_out_devices[0], 40);
}

TEST_F(Panel, NoDeviceSwitchesToOfflineWithTheConstructionVersions)
{
    StartWithoutDevices();
    EXPECT_TRUE(offline_mode);
    EXPECT_FALSE(vt7q_connected);
    EXPECT_TRUE(pui->m_CheckOffline->GetValue());
    EXPECT_TRUE(pui->m_ChoiceFwOffline->IsEnabled());
    EXPECT_TRUE(pui->m_ChoiceHwOffline->IsEnabled());
    EXPECT_FALSE(pui->m_ButtonGetIdentity->IsEnabled());
    // VersionTenths is expected to give 18 for 1.8 and 20 for 2.0, which avoids comparing floats
    // for the stored versions.
    EXPECT_EQ(VersionTenths(fw_version_float), 18) << "the choice's selection at construction";
    EXPECT_EQ(VersionTenths(hw_version_float), 20);
    EXPECT_EQ(fw_version_float, 1.8f);
    EXPECT_EQ(pui->m_TextFwVersion->GetLabel(), "1.8");
    EXPECT_EQ(pui->m_TextHwVersion->GetLabel(), "2.0");
    // With no settings file the choices show 1.6 and 2.0, while the version values and their
    // labels keep 1.8 and 2.0 from construction.
    EXPECT_EQ(pui->m_ChoiceFwOffline->GetStringSelection(), "1.6") << "start-up selects the stored version";
    EXPECT_EQ(pui->m_ChoiceHwOffline->GetStringSelection(), "2.0");
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_NEW)) << "offline enables the library commands";
}

TEST_F(Panel, StoredOfflineVersionThatMatchesNoItemFallsBackToTheDefaults)
{
    // Neither "7.7" nor "garbage" matches an item in its choice, so both fall back to the default
    // entries.
    WriteSettings("Offline_Fw_Version=7.7\nOffline_Hw_Version=garbage\n");
    StartWithoutDevices();
    EXPECT_EQ(pui->m_ChoiceFwOffline->GetStringSelection(), "1.6");
    EXPECT_EQ(pui->m_ChoiceHwOffline->GetStringSelection(), "2.0");
    // The settings file is left empty rather than holding the unmatched values.
    WriteSettings("");
}

TEST_F(Panel, EveryPreferenceHandlerWritesItsKey)
{
    // Two inputs and two outputs, so index 1 exists in each list.
    pm_stub::SetDevices({{"In A", true, false}, {"In B", true, false}, {"Out A", false, true}, {"Out B", false, true}});
    StartWithDevices();
    Pick(pui->m_ComboMidiIn, 1);
    EXPECT_EQ(StoredInt("MidiInDev"), 1);
    // The output at index 1 is Out B, device id 3, yet the key stores the list index 1.
    Pick(pui->m_ComboMidiOut, 1);
    EXPECT_EQ(StoredInt("MidiOutDev"), 1);
    const struct { wxCheckBox* box; const char* key; bool value; } boxes[] = {
        {pui->m_CheckIgnoreMidi, "IgnoreMidiProg", true},
        {pui->m_CheckIgnoreLcd, "IgnoreLcdProg", true},
        {pui->m_CheckProgUndef, "ProgUndef", false},
        {pui->m_CheckSyncGroup, "SyncGroups", false},
    };
    // Each box is clicked to its value and then back, so both the 1 and the 0 writes are checked
    // for each key.
    for (const auto& b : boxes) {
        Click(b.box, b.value);
        EXPECT_EQ(StoredInt(b.key), b.value ? 1 : 0) << b.key;
        Click(b.box, !b.value);
        EXPECT_EQ(StoredInt(b.key), b.value ? 0 : 1) << b.key;
    }
    Spin(pui->m_SpinStartGroup, 9);
    EXPECT_EQ(StoredInt("StartGroup"), 9);
    Spin(pui->m_SpinEndGroup, 4);
    // Start 9 and end 4 are both stored as given; neither handler reorders them.
    EXPECT_EQ(StoredInt("EndGroup"), 4) << "a start above the end is stored unchanged";

    // Typing into a group spin writes nothing; the spin's own change event does.
    wxCommandEvent typed(wxEVT_TEXT, ID_SPINCTRL_START_GROUP);
    // "17" differs from the stored 9, so any write from the text event would show in the check
    // below.
    typed.SetString("17");
    typed.SetEventObject(pui->m_SpinStartGroup);
    pui->m_SpinStartGroup->ProcessWindowEvent(typed);
    EXPECT_EQ(StoredInt("StartGroup"), 9);

    Click(pui->m_CheckOffline, true);
    EXPECT_EQ(StoredText("Offline_Fw_Version"), "<absent>") << "the offline box itself writes no key";
    // The version choices store their item text, not a number.
    Choose(pui->m_ChoiceFwOffline, "1.9");
    EXPECT_EQ(StoredText("Offline_Fw_Version"), "1.9");
    Choose(pui->m_ChoiceHwOffline, "1.2");
    EXPECT_EQ(StoredText("Offline_Hw_Version"), "1.2");
}

TEST_F(Panel, OfflineOnAndOffAndTheVersionChoices)
{
    // The devices make start-up go online, so the offline box starts cleared.
    pm_stub::SetDevices({{"In", true, false}, {"Out", false, true}});
    StartWithDevices();
    Click(pui->m_CheckOffline, true);
    EXPECT_TRUE(offline_mode);
    EXPECT_FALSE(pui->m_ButtonGetIdentity->IsEnabled());
    EXPECT_EQ(pui->m_TextYear->GetLabel(), "-");
    EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_OPEN)) << "the refresh gated the menus";
    // Going offline shows the version held by the choice, 1.6 by default, not the 1.8 set at
    // construction.
    EXPECT_EQ(pui->m_TextFwVersion->GetLabel(), "1.6") << "from the stored choice";

    // Choosing 1.8 in the offline choice brings up a notice box that a newer firmware exists.
    wxTEST_DIALOG(Choose(pui->m_ChoiceFwOffline, "1.8"),
                  ExpectBox("Info", "A new Vandoriel 7Q firmware is available, please visit\n"
                                    "http://www.quennelforge.com/vt7q/firmware"));
    EXPECT_EQ(fw_version_float, 1.8f);
    // The chosen version is also split into the major and minor fields of serial_nb: 1.8 gives 1
    // and 8.
    EXPECT_EQ(serial_nb[SN_FW_MAJOR], 1);
    EXPECT_EQ(serial_nb[SN_FW_MINOR], 8);
    Choose(pui->m_ChoiceFwOffline, "1.9");  // no notice for the latest firmware
    EXPECT_EQ(VersionTenths(fw_version_float), 19);
    Choose(pui->m_ChoiceHwOffline, "1.1");
    EXPECT_EQ(hw_version_float, 1.1f);
    EXPECT_EQ(pui->m_TextHwVersion->GetLabel(), "1.1");
    EXPECT_EQ(serial_nb[SN_HW_MAJOR], 1);
    EXPECT_EQ(serial_nb[SN_HW_MINOR], 1);

    // Clearing the box blanks the version labels and disables the choices but keeps the version
    // values, so a later offline switch starts from 1.9.
    Click(pui->m_CheckOffline, false);
    EXPECT_FALSE(offline_mode);
    EXPECT_FALSE(vt7q_connected);
    EXPECT_TRUE(pui->m_ButtonGetIdentity->IsEnabled());
    EXPECT_FALSE(pui->m_ChoiceFwOffline->IsEnabled());
    EXPECT_EQ(pui->m_TextFwVersion->GetLabel(), "-");
    EXPECT_EQ(pui->m_TextHwVersion->GetLabel(), "-");
    EXPECT_EQ(VersionTenths(fw_version_float), 19) << "the versions keep their values";
    EXPECT_FALSE(pFileMenu->IsEnabled(ID_MENU_OPEN));
}

TEST_F(Panel, GroupSpinsAcceptDigitsOnly)
{
    pm_stub::SetDevices({{"In", true, false}, {"Out", false, true}});
    StartWithDevices();
    // Both group spins carry a wxTextValidator that filters to digits only; a numeric filter would
    // also accept e . + and -.
    for (wxSpinCtrl* spin : {pui->m_SpinStartGroup, pui->m_SpinEndGroup}) {
        auto* validator = dynamic_cast<wxTextValidator*>(spin->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_TRUE(validator->HasFlag(wxFILTER_DIGITS));
        EXPECT_FALSE(validator->HasFlag(wxFILTER_NUMERIC)) << "numeric lets e . + - through";
    }
    // The frame is raised and the spin focused, with events pumped, so the simulated keys go to
    // this field.
    m_pVT7QMainFrame->Raise();
    pui->m_SpinStartGroup->SetFocus();
    vt7q_test::Pump(50);
    pui->m_SpinStartGroup->SetValue("");
    // TypeText fails when no key reached the field, which the message tells apart from filtered
    // keys.
    ASSERT_TRUE(vt7q_test::TypeText(pui->m_SpinStartGroup, "1e.+5")) << "the keys never reached the field";
    EXPECT_EQ(pui->m_SpinStartGroup->GetTextValue(), "15") << "only the digits were typed in";
}

TEST_F(Panel, EnterInAFieldDoesNotConnect)
{
    // A plugged simulated device gives start-up a port to list and records any bytes the editor
    // sends.
    simdev::SimDevice device;
    device.Plug();
    StartWithDevices();
    m_pVT7QMainFrame->Raise();
    // The spin and the MIDI-in combo are both checked, since Enter in either could reach a default
    // button.
    for (wxWindow* field : std::initializer_list<wxWindow*>{pui->m_SpinStartGroup, pui->m_ComboMidiIn}) {
        field->SetFocus();
        vt7q_test::Pump(50);
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        // The longer pump leaves time for any handler set off by Enter to send bytes before the
        // check.
        vt7q_test::Pump(200);
        EXPECT_TRUE(device.Received().empty()) << "Enter in " << field->GetName() << " sent: " << device.Dump();
        EXPECT_FALSE(vt7q_connected);
    }
}

}  // namespace
