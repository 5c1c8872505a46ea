#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

namespace vt7q_test {

namespace {

// Consulted after every test hook: a dialog nobody expected is refused, not shown.
class RefuseUnexpected : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        std::string what = "dialog";
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what = std::string(box->GetCaption().utf8_str()) + ": " + std::string(box->GetMessage().utf8_str());
        UnexpectedBoxes().push_back(what);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

RefuseUnexpected* refuser = nullptr;

}  // namespace

wxApp* MakeApp()
{
    if (!refuser) {
        refuser = new RefuseUnexpected;
        refuser->Register();
    }
    return new VT7QApp;
}

std::vector<std::string>& UnexpectedBoxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

void Pump(int ms)
{
    wxStopWatch sw;
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxYield();
        }
        if (ms > 0) wxMilliSleep(1);
    } while (sw.Time() < ms);
}

bool StartEditor()
{
    const bool ok = wxTheApp->OnInit();
    Pump(20);
    return ok;
}

bool StartEditorWithoutDevices()
{
    bool ok = false;
    wxTEST_DIALOG(ok = StartEditor(),
                  ExpectBox("MIDI error", "No MIDI In device detected\nAuto selecting offline mode"),
                  ExpectBox("MIDI error", "No MIDI Out device detected\nAuto selecting offline mode"));
    return ok;
}

void StopEditor()
{
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->Close(true);
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) Pump(5);
    wxTheApp->OnExit();
}

void TearDownApp()
{
    if (m_pVT7QMainFrame) StopEditor();
    if (refuser) {
        refuser->Unregister();
        delete refuser;
        refuser = nullptr;
    }
}

void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(m_pVT7QMainFrame);
    m_pVT7QMainFrame->ProcessWindowEvent(event);
}

void RemoveFile(const wxString& path)
{
    if (wxFileExists(path)) wxRemoveFile(path);
}

wxString MakeTempDir(const char* prefix)
{
    std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
    return mkdtemp(&tmpl[0]) ? wxString(tmpl) : wxString();
}

void RemoveTree(const wxString& dir)
{
    const std::string cmd = "rm -rf '" + std::string(dir.fn_str()) + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

wxString SettingsFile() { return wxFileName::GetHomeDir() + "/.vt7q_config_soft"; }

void CleanStart()
{
    RemoveFile(SettingsFile());
    UnexpectedBoxes().clear();
    pm_stub::Reset();
}

void StopEditorAndCheckBoxes()
{
    if (m_pVT7QMainFrame) StopEditor();
    EXPECT_TRUE(UnexpectedBoxes().empty()) << UnexpectedBoxes().front();
}

void StopEditorAndForgetLibrary()
{
    SetFilePathAsker(nullptr);
    StopEditorAndCheckBoxes();
    FilePath.clear();
    need_to_save_lib = false;
    default_lib_loaded = false;
}

void CheckAndResetStub()
{
    EXPECT_EQ(pm_stub::BadHandleUses(), 0);
    pm_stub::Reset();
}

std::function<void()> betweenPolls;

void PollPause()
{
    if (betweenPolls) betweenPolls();
}

void ExpectIdle()
{
    EXPECT_FALSE(programming);
    EXPECT_FALSE(must_finish_midi);
    EXPECT_EQ(pm_stub::OpenStreams(), 0) << "every port closed";
    EXPECT_EQ(pui->m_Gauge->GetValue(), 0);
    EXPECT_TRUE(pui->m_Notebook->IsEnabled());
    EXPECT_FALSE(pui->m_ButtonCancel->IsEnabled());
    EXPECT_TRUE(m_pMenu->IsEnabled());
}

std::vector<std::string> TracedCalls(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> calls;
    for (const std::string& t : pm_stub::Trace())
        if (std::any_of(prefixes.begin(), prefixes.end(), [&t](const char* p) { return t.rfind(p, 0) == 0; }))
            calls.push_back(t);
    return calls;
}

void ChooseGroup(int group)
{
    m_pGroupCombo->SetSelection(group);
    wxCommandEvent e(wxEVT_COMBOBOX, ID_COMBOBOX_GROUP);
    e.SetInt(group);
    e.SetEventObject(m_pGroupCombo);
    m_pGroupCombo->ProcessWindowEvent(e);
}

void PressButton(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent e(wxEVT_BUTTON, button->GetId());
    e.SetEventObject(button);
    button->ProcessWindowEvent(e);
}

void PressButton(int id)
{
    wxWindow* button = pui->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    PressButton(button);
}

}  // namespace vt7q_test

int ExpectBox::OnInvoked(wxMessageDialog* dlg) const
{
    EXPECT_EQ(std::string(dlg->GetCaption().utf8_str()), std::string(m_caption.utf8_str()));
    if (!m_text.empty()) {
        EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), std::string(m_text.utf8_str()));
    }
    return m_answer;
}
