// Main of the GUI test binaries: a temporary HOME, the toolkit started without
// running an application's OnInit, toolkit asserts turned into test failures.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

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

// Removes the temporary home folder the tests ran with.
bool RemoveHome(const std::string& home)
{
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return !error;
}

// A test still running after the limit ends the binary with its name, instead of hanging
// silently in a modal loop or a popup menu until ctest gives up. VT7Q_TEST_LIMIT overrides
// the limit (seconds).
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::string home) : m_home(std::move(home))
    {
        const char* limit = std::getenv("VT7Q_TEST_LIMIT");
        if (limit && std::atoi(limit) > 0) m_limit = std::chrono::seconds(std::atoi(limit));
        m_thread = std::thread([this] { Watch(); });
    }
    ~Watchdog() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_test = std::string(info.test_suite_name()) + "." + info.name();
        m_started = std::chrono::steady_clock::now();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_test.clear();
    }
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; })) {
            if (m_test.empty() || std::chrono::steady_clock::now() - m_started < m_limit) continue;
            std::fflush(stdout);
            std::fprintf(stderr, "\n%s: FAILED, still running after %lld s (a wait that never ends?); stopping\n",
                         m_test.c_str(), static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            if (!RemoveHome(m_home)) std::fprintf(stderr, "could not remove %s\n", m_home.c_str());
            std::_Exit(4);
        }
    }

    std::string m_home;
    std::chrono::seconds m_limit{120};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::string m_test;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_thread;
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

    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new Watchdog(home));

    wxApp::SetInstance(vt7q_test::MakeApp());
    if (!wxEntryStart(argc, argv)) return 2;
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new FailOnLogBox);
    int rc = RUN_ALL_TESTS();
    vt7q_test::TearDownApp();
    wxEntryCleanup();
    if (!RemoveHome(home)) rc = rc ? rc : 3;
    return rc;
}
