// Main of the GUI test binaries: a temporary HOME, the toolkit started without
// running an application's OnInit, toolkit asserts turned into test failures.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "gui_test_support.h"

namespace {

// Toolkit logging stays on. What the editor's log window would show as a box (errors,
// warnings, messages) fails the test that logged it, as an unexpected box does.
class FailOnLogBox : public wxLogStderr {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level <= wxLOG_Message) ADD_FAILURE() << "a log box would show: " << msg.utf8_str();
        wxLogStderr::DoLogRecord(level, msg, info);
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    char home[] = "/tmp/vt7q-home-XXXXXX";
    if (!mkdtemp(home)) return 2;
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);

    wxApp::SetInstance(vt7q_test::MakeApp());
    if (!wxEntryStart(argc, argv)) return 2;
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new FailOnLogBox);
    int rc = RUN_ALL_TESTS();
    vt7q_test::TearDownApp();
    wxEntryCleanup();
    std::string cmd = std::string("rm -rf '") + home + "'";
    if (system(cmd.c_str()) != 0) rc = rc ? rc : 3;
    return rc;
}
