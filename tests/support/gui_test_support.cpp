/*
 * Helpers that let GUI tests drive the real editor without a running main loop. MakeApp installs a
 * modal hook that refuses every dialog no test hook expected and records it in UnexpectedBoxes;
 * StopEditorAndCheckBoxes then fails the test if that list is not empty. Pump and PumpUntil
 * process pending and idle events by hand, and the input helpers (pointer, click, keys, popup
 * menus) simulate real input and pump until the window reports it. Other helpers send menu, button
 * and combo-box events straight to their handlers, and BusyFaults lists every control whose state
 * is wrong while the editor is programming. A binary calls MakeApp before the toolkit starts and
 * TearDownApp at the end; each test uses CleanStart, a start helper and a stop helper in that
 * order.
 */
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
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "VT7QView.h"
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
    // Any return other than wxID_NONE keeps the dialog from being shown, and ShowModal returns
    // that value. The editor therefore sees the box as cancelled.
    int Enter(wxDialog* dialog) override
    {
        std::string what = "dialog";
        // Message boxes are recorded as "caption: message", so the failure names the box. Any
        // other dialog is recorded only as "dialog".
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what = std::string(box->GetCaption().utf8_str()) + ": " + std::string(box->GetMessage().utf8_str());
        UnexpectedBoxes().push_back(what);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// One hook for the whole binary: registered by the first MakeApp call and removed by TearDownApp.
RefuseUnexpected* refuser = nullptr;

}  // namespace

wxApp* MakeApp()
{
    if (!refuser) {
        refuser = new RefuseUnexpected;
        refuser->Register();
    }
    // wxApp::SetInstance takes this object in main. Its OnInit is only called later, by
    // StartEditor.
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
    // The do-while makes one pass even when ms is 0. Pump(0) is a single pass with no sleep, which
    // PumpUntil relies on.
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxYield();
        }
        if (ms > 0) wxMilliSleep(1);
    } while (sw.Time() < ms);
}

bool PumpUntil(const std::function<bool()>& done, int ms)
{
    wxStopWatch sw;
    while (!done()) {
        // On timeout the result of done() is returned, so a condition met by the last pass still
        // counts.
        if (sw.Time() >= ms) return done();
        Pump(0);
        wxMilliSleep(1);
    }
    return true;
}

bool WaitUntilShown(wxWindow* window, int ms)
{
    bool painted = false;
    // Skip lets the window's own paint handler draw as well. Refresh makes sure a paint event is
    // generated.
    auto paint = [&painted](wxPaintEvent& e) {
        painted = true;
        e.Skip();
    };
    window->Bind(wxEVT_PAINT, paint);
    window->Refresh();
    const bool ok = PumpUntil([&] { return painted; }, ms);
    window->Unbind(wxEVT_PAINT, paint);
    return ok;
}

bool MovePointer(wxWindow* window, const wxPoint& at, int ms)
{
    wxPoint seen(-1, -1);
    auto track = [&seen](wxMouseEvent& e) {
        seen = e.GetPosition();
        e.Skip();
    };
    window->Bind(wxEVT_MOTION, track);
    // Entering the window may be reported as an enter event rather than motion, so both record the
    // position.
    window->Bind(wxEVT_ENTER_WINDOW, track);
    wxUIActionSimulator sim;
    wxStopWatch sw;
    bool ok = false;
    // A move to where the pointer already is sends nothing: step beside the point first.
    while (!ok && sw.Time() < ms) {
        sim.MouseMove(window->ClientToScreen(at + wxPoint(1, 0)));
        sim.MouseMove(window->ClientToScreen(at));
        // Each attempt waits up to 200 ms for the window to report exactly `at`, then the step
        // aside and back is repeated until `ms` runs out.
        ok = PumpUntil([&] { return seen == at; }, 200);
    }
    window->Unbind(wxEVT_MOTION, track);
    window->Unbind(wxEVT_ENTER_WINDOW, track);
    return ok;
}

bool ClickWithoutYielding(int ms)
{
    wxUIActionSimulator sim;
    wxStopWatch sw;
    // The button's state asked over the toolkit's own connection: the answer comes after
    // the events the press or the release sent to this program.
    const auto until = [&](bool down) {
        // Events are not pumped here. The loop only polls the pointer state until the press, then
        // the release, is seen, and gives up at `ms`.
        while (wxGetMouseState().LeftIsDown() != down) {
            if (sw.Time() >= ms) return false;
            wxMilliSleep(1);
        }
        return true;
    };
    return sim.MouseDown() && until(true) && sim.MouseUp() && until(false);
}

namespace {

// Sends one key with `send` and waits until a key other than a modifier comes up in `window`.
bool SendKeyAndWait(wxWindow* window, const std::function<void(wxUIActionSimulator&)>& send, int ms)
{
    int ups = 0;
    auto up = [&ups](wxKeyEvent& e) {
        const int code = e.GetKeyCode();
        // Modifiers are skipped: typing "A" sends Shift down, a, a up, Shift up, and only the
        // release of the a shows that the character arrived.
        if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT && code != WXK_RAW_CONTROL) ++ups;
        e.Skip();
    };
    window->Bind(wxEVT_KEY_UP, up);
    wxUIActionSimulator sim;
    send(sim);
    const bool ok = PumpUntil([&] { return ups > 0; }, ms);
    window->Unbind(wxEVT_KEY_UP, up);
    return ok;
}

}  // namespace

bool TypeText(wxWindow* window, const wxString& text, int ms)
{
    // One character at a time, each confirmed before the next. The first character not seen within
    // `ms` stops typing and returns false.
    for (wxUniChar c : text) {
        const wxString one(c);
        if (!SendKeyAndWait(window, [&one](wxUIActionSimulator& sim) { sim.Text(one.utf8_str()); }, ms)) return false;
    }
    return true;
}

bool TypeKey(wxWindow* window, int key, int modifiers, int ms)
{
    return SendKeyAndWait(window, [=](wxUIActionSimulator& sim) { sim.Char(key, modifiers); }, ms);
}

bool StartEditor()
{
    // OnInit is called directly because main starts the toolkit without it. The short pump lets
    // events queued during start-up run.
    const bool ok = wxTheApp->OnInit();
    Pump(20);
    return ok;
}

bool StartEditorWithoutDevices()
{
    bool ok = false;
    // `ok` is assigned inside the macro. Both boxes must appear in this order, and each is
    // answered by the test hook.
    wxTEST_DIALOG(ok = StartEditor(),
                  ExpectBox("MIDI error", "No MIDI In device detected\nAuto selecting offline mode"),
                  ExpectBox("MIDI error", "No MIDI Out device detected\nAuto selecting offline mode"));
    return ok;
}

void StopEditor()
{
    // Close(true) cannot be vetoed. The frame clears its global pointer when destroyed, which the
    // loop waits for before OnExit writes the settings.
    if (m_pVT7QMainFrame) m_pVT7QMainFrame->Close(true);
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) Pump(5);
    wxTheApp->OnExit();
}

void TearDownApp()
{
    // Stops an editor a test left running before the hook is removed and freed.
    if (m_pVT7QMainFrame) StopEditor();
    if (refuser) {
        refuser->Unregister();
        delete refuser;
        refuser = nullptr;
    }
}

void SendMenu(int id)
{
    // The event goes straight to the frame's handlers, not through the menu bar, so the item's
    // enabled state is not consulted.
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
    // mkdtemp fills in the X's of the buffer in place. On failure an empty string is returned.
    return mkdtemp(&tmpl[0]) ? wxString(tmpl) : wxString();
}

void RemoveTree(const wxString& dir)
{
    const std::string cmd = "rm -rf '" + std::string(dir.fn_str()) + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

// The home folder is the temporary one main set in HOME.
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
    // The streamed text is only evaluated when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(UnexpectedBoxes().empty()) << UnexpectedBoxes().front();
}

void StopEditorAndForgetLibrary()
{
    SetFilePathAsker(nullptr);
    StopEditorAndCheckBoxes();
    FilePath.clear();
    need_to_save_lib = false;
    // Unlike Spine's TearDown, this also clears default_lib_loaded.
    default_lib_loaded = false;
}

void CheckAndResetStub()
{
    EXPECT_EQ(pm_stub::BadHandleUses(), 0);
    pm_stub::Reset();
}

// Optional hook that PollPause runs. Tests set it to act between two polls.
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

std::vector<std::pair<std::string, bool>> BusyControlStates()
{
    // Each window's own state: the group selector sits in the tool bar, which is disabled too.
    std::vector<std::pair<std::string, bool>> states = {
        {"the notebook", pui->m_Notebook->IsThisEnabled()},
        {"the group selector", m_pGroupCombo->IsThisEnabled()},
    };
    // Cancel is listed with the others, so BusyFaults can require it to be the only enabled
    // button.
    for (wxButton* b : {pui->m_ButtonUploadCurrent, pui->m_ButtonDownloadCurrent, pui->m_ButtonUploadAll,
                        pui->m_ButtonDownloadAll, pui->m_ButtonLoadAllFromLib, pui->m_ButtonSaveAllToLib,
                        pui->m_ButtonCheckAll, pui->m_ButtonCancel})
        states.push_back({"\"" + std::string(b->GetLabel().utf8_str()) + "\"", b->IsThisEnabled()});
    for (int id : {ID_MENU_UPLOADCURRENTFROM7Q, ID_MENU_UPLOADALLFROM7Q, ID_MENU_DOWNLOADCURRENTTO7Q,
                   ID_MENU_DOWNLOADALLTO7Q, ID_MENU_UPLOADALLFROMLIBRARY, ID_MENU_DOWNLOADALLTOLIBRARY})
        states.push_back({"menu item " + std::to_string(id), pParamMenu->IsEnabled(id)});
    states.push_back({"the menu bar", m_pMenu->IsThisEnabled()});
    states.push_back({"the tool bar", toolBar->IsThisEnabled()});
    return states;
}

namespace {

// A left click on a control of the front panel that is not selected; what it selected,
// "" when it was ignored. The selection is put back.
std::string ClickOnTheView()
{
    // Remembers the current slot and selection so that a click that did select something can be
    // undone.
    const wxArrayInt slots = all_selected_ctrl;
    const auto list = [](const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); };
    const int current = ControlIndex;
    int slot = SLOT_RIBBON + 3;
    while (slot < NB_CONTROLS && (slot == current || slots.Index(slot) != wxNOT_FOUND)) ++slot;
    if (slot == NB_CONTROLS) return "no control to click";
    const wxRect rect = pVT7QView->GetItem(slot).item_rect;
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(rect.GetPosition() + rect.GetSize() / 2);
    click.SetEventObject(pVT7QView);
    pVT7QView->ProcessWindowEvent(click);
    // An unchanged selection means the click was ignored, which is the wanted answer while busy.
    if (ControlIndex == current && list(all_selected_ctrl) == list(slots)) return "";
    all_selected_ctrl = slots;
    ControlIndex = current;
    pVT7QView->DisplaySelected();
    return "a click on the front panel selected slot " + std::to_string(slot);
}

}  // namespace

std::string BusyFaults()
{
    std::vector<std::string> wrong;
    if (!programming) wrong.push_back("programming clear");
    for (const auto& [name, enabled] : BusyControlStates()) {
        // Buttons are named by their quoted label, so only the one labelled Cancel must be
        // enabled; every other entry must be disabled.
        const bool cancel = name == "\"Cancel\"";
        if (enabled != cancel) wrong.push_back(name + (enabled ? " enabled" : " disabled"));
    }
    const std::string click = ClickOnTheView();
    if (!click.empty()) wrong.push_back(click);
    std::string text;
    // Example: Cancel disabled and the menu bar enabled give "\"Cancel\" disabled, the menu bar
    // enabled". A correct state gives "".
    for (const std::string& w : wrong) text += (text.empty() ? "" : ", ") + w;
    return text;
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
    // SetSelection sends no event, so the selector event is built and sent by hand, with the group
    // as its integer.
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
    // FindWindow searches the panel's children, so only ids of controls on the panel are found.
    wxWindow* button = pui->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    PressButton(button);
}

MenuAnswerer::MenuAnswerer(wxWindow* window, std::vector<int> keys, std::function<void()> onOpen)
    : m_window(window), m_keys(std::move(keys)), m_onOpen(std::move(onOpen))
{
    // Menu open and close events of `window` and the timer's ticks drive the answering; the
    // destructor undoes all three.
    m_window->Bind(wxEVT_MENU_OPEN, &MenuAnswerer::OnOpen, this);
    m_window->Bind(wxEVT_MENU_CLOSE, &MenuAnswerer::OnClose, this);
    m_timer.Bind(wxEVT_TIMER, &MenuAnswerer::OnTimer, this);
}

MenuAnswerer::~MenuAnswerer()
{
    m_timer.Stop();
    m_window->Unbind(wxEVT_MENU_OPEN, &MenuAnswerer::OnOpen, this);
    m_window->Unbind(wxEVT_MENU_CLOSE, &MenuAnswerer::OnClose, this);
}

bool MenuAnswerer::WaitClosed(int count, int ms)
{
    // `count` is the number of popup menus that must have closed in total.
    return PumpUntil([&] { return m_closed >= count; }, ms);
}

// The menu is mapped and holds the keyboard grab: keys typed from now on reach it.
void MenuAnswerer::OnOpen(wxMenuEvent& e)
{
    e.Skip();
    // Only popup menus are answered; opening a menu-bar menu is ignored.
    if (!e.IsPopup()) return;
    ++m_opened;
    m_keysSent = false;
    if (m_onOpen) m_onOpen();
    // The keys go out on the first tick, 50 ms after opening, from OnTimer.
    m_timer.Start(50);
}

void MenuAnswerer::OnClose(wxMenuEvent& e)
{
    e.Skip();
    if (!e.IsPopup()) return;
    ++m_closed;
    // Stopping the timer here ends both the key sending and the 5 s watch for this menu.
    m_timer.Stop();
}

void MenuAnswerer::OnTimer(wxTimerEvent&)
{
    wxUIActionSimulator sim;
    if (!m_keysSent) {
        for (int key : m_keys) sim.Char(key);
        m_keysSent = true;
        m_sinceKeys.Start();
    } else if (m_sinceKeys.Time() > 5000) {
        ADD_FAILURE() << "popup menu " << m_opened << " still open 5 s after its keys; closing it with Escape";
        sim.Char(WXK_ESCAPE);
        m_sinceKeys.Start();
    }
}

}  // namespace vt7q_test

int ExpectBox::OnInvoked(wxMessageDialog* dlg) const
{
    EXPECT_EQ(std::string(dlg->GetCaption().utf8_str()), std::string(m_caption.utf8_str()));
    // An empty expected text leaves the message unchecked; only the caption is compared.
    if (!m_text.empty()) {
        EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), std::string(m_text.utf8_str()));
    }
    // Runs while the box counts as shown, before the answer is returned as the result of
    // ShowModal.
    if (m_whileShown) m_whileShown();
    return m_answer;
}
