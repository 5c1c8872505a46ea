// Helpers shared by the GUI test binaries.
#pragma once

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vt7q_test {

// The application object the test binary runs with (created before the toolkit starts).
wxApp* MakeApp();

// Lets the event loop run for about `ms` milliseconds (timers, idle, pending events).
void Pump(int ms = 0);

// How long a test waits for the toolkit or the display before it fails: ample on a loaded machine.
constexpr int kWaitMs = 10000;

// Runs the event loop until `done` holds, at most `ms` milliseconds; returns whether it holds.
bool PumpUntil(const std::function<bool()>& done, int ms = kWaitMs);

// Waits until `window` has been painted, i.e. is on the screen, so that XTest input can reach it.
bool WaitUntilShown(wxWindow* window, int ms = kWaitMs);

// Moves the pointer (XTest) over `at`, in `window`'s coordinates, until the window has seen it there.
bool MovePointer(wxWindow* window, const wxPoint& at, int ms = kWaitMs);

// Presses and releases the left button (XTest) where the pointer is, without letting the
// toolkit in; true once the display server holds the button down and then up again, which
// its answers tell only after both events are on their way to this program.
bool ClickWithoutYielding(int ms = kWaitMs);

// Types `text` (XTest) into the focused window, one character at a time, each once the
// previous one has come up again in `window`; false when a key did not arrive in time.
bool TypeText(wxWindow* window, const wxString& text, int ms = kWaitMs);
// The same for one key, with modifiers (wxMOD_SHIFT, ...).
bool TypeKey(wxWindow* window, int key, int modifiers = 0, int ms = kWaitMs);

// Answers the popup menus that `window` opens while it lives: when one is on the screen,
// `onOpen` runs, then `keys` are typed into it (XTest). A menu still open a few seconds
// after its keys fails the test and is closed with Escape, so that no test hangs in it.
class MenuAnswerer {
public:
    MenuAnswerer(wxWindow* window, std::vector<int> keys, std::function<void()> onOpen = {});
    ~MenuAnswerer();
    int Opened() const { return m_opened; }
    int Closed() const { return m_closed; }
    // Runs the event loop until `count` menus have closed; false after `ms`.
    bool WaitClosed(int count, int ms = kWaitMs);

private:
    void OnOpen(wxMenuEvent& e);
    void OnClose(wxMenuEvent& e);
    void OnTimer(wxTimerEvent& e);

    wxWindow* m_window;
    std::vector<int> m_keys;
    std::function<void()> m_onOpen;
    wxTimer m_timer;
    int m_opened = 0;
    int m_closed = 0;
    bool m_keysSent = false;
    wxStopWatch m_sinceKeys;
};

// Runs the editor's start-up as the toolkit would, and its shutdown. StartEditor
// returns OnInit's result; the boxes shown meanwhile must be expected by the caller.
bool StartEditor();
void StopEditor();
// Start-up on a machine without MIDI ports: expects the two "MIDI error" boxes, In first.
bool StartEditorWithoutDevices();

// Deletes whatever the tests left of the editor before the toolkit shuts down.
void TearDownApp();

// Every message box shown since the binary started that no expectation answered
// is closed with Cancel and recorded here (caption: text); tests assert it stays empty.
std::vector<std::string>& UnexpectedBoxes();

// Sends a command event (menu or tool) to the main window as the toolkit would.
void SendMenu(int id);

// Removes a file when it is there (removing an absent one logs an error).
void RemoveFile(const wxString& path);

// A new empty folder under /tmp named from `prefix`; empty when it could not be made.
wxString MakeTempDir(const char* prefix);
// Removes a folder and everything in it; fails the test if that fails.
void RemoveTree(const wxString& dir);

// The editor's settings file in the home folder the tests run with.
wxString SettingsFile();

// Before a test starts the editor: no settings file, no box recorded, the PortMidi
// stand-in back to its first state.
void CleanStart();

// Stops the editor if it runs, then fails the test if a box nobody expected was shown.
void StopEditorAndCheckBoxes();

// The same for tests of the file commands: the path asker removed first, the library's
// state (open path, unsaved changes, default set loaded) cleared after.
void StopEditorAndForgetLibrary();

// Fails the test if a closed or unknown stream was used, then resets the stand-in.
void CheckAndResetStub();

// Runs between two polls of the receive loop instead of the 1 ms sleep; tests set it to act
// mid-transfer and clear it in TearDown.
extern std::function<void()> betweenPolls;
// The pause to install as TransferPollPause: calls betweenPolls when set.
void PollPause();

// After an operation: no transfer running, every port closed, the gauge at 0, the pages and
// the menus enabled again, Cancel disabled.
void ExpectIdle();

// Each window and menu item whose enabled state follows the busy state, by name, and
// whether it is enabled now: the notebook, the group selector, the transfer and library
// buttons and their Control menu items, "Check all", the menu bar, the tool bar, Cancel.
std::vector<std::pair<std::string, bool>> BusyControlStates();

// While an operation runs: what of the busy state is not so, "" when all is. Busy means
// `programming` set, everything of BusyControlStates disabled but Cancel, which is enabled,
// and a left click on the front panel ignored (a click that selects a control is reported
// and the selection put back).
std::string BusyFaults();

// The PortMidi stand-in's trace, only the calls starting with one of `prefixes`, in order.
std::vector<std::string> TracedCalls(std::initializer_list<const char*> prefixes);

// Chooses `group` in the tool bar's group combo as the toolkit does.
void ChooseGroup(int group);

// Presses a button as the toolkit does: a button event with the button's id.
void PressButton(wxWindow* button);
// Presses the panel's button `id`.
void PressButton(int id);

}  // namespace vt7q_test

// Expects a message box with this caption (and text, unless empty) and answers `answer`.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
public:
    explicit ExpectBox(const wxString& caption, const wxString& text = wxString(), int answer = wxID_OK)
        : m_caption(caption), m_text(text), m_answer(answer)
    {
    }
    // The same box, running `run` while it is shown, before it is answered.
    ExpectBox WhileShown(std::function<void()> run) const
    {
        ExpectBox box(*this);
        box.m_whileShown = std::move(run);
        return box;
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override;

private:
    wxString m_caption;
    wxString m_text;
    int m_answer;
    std::function<void()> m_whileShown;
};
