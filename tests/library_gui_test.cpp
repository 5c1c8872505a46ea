// The file commands over real library files, in the running editor: Open, Save,
// Save As, the panel's two library buttons and the desktop-opened file.
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "assign_fields.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "library_file.h"
#include "write_faults.h"
#include "library_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

using library_test::Box;
using library_test::CheckAll;
using library_test::FileError;
using vt7q_test::SendMenu;

namespace {

using Bytes = std::vector<uint8_t>;

// The frame title starts with this text, and each row's titleTail is appended: " - name" for the
// library path and " *" for unsaved changes.
const wxString kTitle = "QuennelForge VT7Q Configuration software";

Bytes Slurp(const wxString& path)
{
    // A file that cannot be opened yields an empty vector, so a comparison against an expected
    // image fails rather than throwing.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const wxString& path, const Bytes& bytes)
{
    // Creates or truncates the file; write errors are not reported, and the tests compare contents
    // afterwards.
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The image of the process-wide set as it is now.
Bytes CurrentImage() { return BuildLibraryImage(ProcessWideSet()); }

using vt7q_test::PressButton;

// Each test starts a fresh editor without devices in a temporary directory whose paths each
// provoke one outcome; the command rows are lambdas taking the fixture, so its members are public.
class LibraryCommands : public ::testing::Test {
public:  // the rows of the command table reach the paths and helpers
    void SetUp() override
    {
        vt7q_test::CleanStart();
        // m_valid holds the written library; m_other is created only by a save; m_missing is never
        // created. m_folder is a directory with a library name, m_noFolder lies in a directory
        // that never exists, and m_fifo is a named pipe that no process reads.
        m_dir = vt7q_test::MakeTempDir("vt7q-libgui");
        ASSERT_FALSE(m_dir.empty());
        m_valid = m_dir + "/My set.vt7";
        m_other = m_dir + "/other.vt7";
        m_missing = m_dir + "/missing.vt7";
        m_folder = m_dir + "/a folder.vt7";
        m_noFolder = m_dir + "/no folder/x.vt7";
        m_fifo = m_dir + "/pipe.vt7";
        wxMkdir(m_folder);
        ASSERT_EQ(mkfifo(m_fifo.fn_str(), 0644), 0);
        // The editor must be running before WriteFileSet, which sends Load default through the
        // menu.
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        WriteFileSet();
    }
    void TearDown() override
    {
        // Restores the close that one row replaces with a failing one, so later tests write with
        // ::close.
        SafeWriteClose = ::close;
        vt7q_test::StopEditorAndForgetLibrary();
        LoadFileFromCommandLine.clear();
        vt7q_test::RemoveTree(m_dir);
    }

    // The valid library: the defaults with a few changes the tests recognise.
    void WriteFileSet()
    {
        auto set = std::make_unique<LibrarySet>();
        // The file's set starts from the editor's defaults read back through the reader, so every
        // field not changed below holds a default.
        SendMenu(ID_MENU_LOADDEFAULT);
        const Bytes defaults = CurrentImage();
        ReadLibraryImage(defaults.data(), defaults.size(), *set);
        // The marks the tests look for: std_mode 0x42 and "FROM FILE" in group 3 control 20, a
        // group name, tempo 140 and a curve entry.
        set->controls[3][20].std_mode = 0x42;
        set->lcd[3][20] = "FROM FILE";
        set->groupNames[2] = "File group";
        set->common[COMMON_PARAM_TEMPO] = TempoByte(140);
        set->curve1[10] = 99;
        m_fileBytes = BuildLibraryImage(*set);
        Put(m_valid, m_fileBytes);
        // Loading the defaults changed the editor's set and flags, so they are cleared before any
        // test runs.
        ResetToFreshStart();
    }
    void ResetToFreshStart()
    {
        // Zeroes every record, clears every LCD name and both flags, and refreshes the panels to
        // show the cleared set; FilePath is left alone, and the command table clears it itself.
        std::memset(mycontrol, 0, sizeof mycontrol);
        for (auto& group : mylcdstring)
            for (wxString& name : group) name.clear();
        need_to_save_lib = false;
        default_lib_loaded = false;
        pui->UpdateWholeParamWindows();
    }
    void AnswerPath(const wxString& path)
    {
        // Replaces the file dialog with one that returns path whatever it is asked; an empty path
        // acts as a cancelled dialog.
        SetFilePathAsker([path](wxWindow*, const wxString&, const wxString&, long) { return path; });
    }
    void OpenValid()
    {
        AnswerPath(m_valid);
        // Opening the valid file must raise the check's box and no other, and must adopt the path.
        LIBRARY_EXPECTING(SendMenu(ID_MENU_OPEN), CheckAll());
        ASSERT_EQ(FilePath, m_valid);
    }

    wxString m_dir, m_valid, m_other, m_missing, m_folder, m_noFolder, m_fifo;
    Bytes m_fileBytes;
};

// The state each row starts from; OPENED and DEFAULTS both get an edit below, so the set differs
// from the file.
enum Before {
    FRESH,     // just started: no path, nothing unsaved
    DEFAULTS,  // Load default, then an edit: no path, unsaved
    OPENED,    // the valid file opened, then an edit and unsaved changes
};
enum Which { PATH_NONE, PATH_VALID, PATH_OTHER, PATH_NO_FOLDER, PATH_FIFO };
enum SetAfter { SET_AS_BEFORE, SET_FROM_FILE, SET_CHANGED_BY_COMMAND };

// One row: the command, the boxes it must raise, and the path, flags, title tail, set and file
// contents expected afterwards.
struct CommandRow {
    const char* name;  // the quirk the row pins
    Before before;
    std::function<void(LibraryCommands&)> command;
    std::function<std::vector<Box>(LibraryCommands&)> boxes;
    Which path;
    bool needToSave;
    bool defaultLoaded;
    const char* titleTail;
    SetAfter set;
    Which written;  // the file that must hold the set afterwards (PATH_NONE: no file written)
    std::function<void()> arrange = nullptr;  // a change to the set before the command
};

TEST_F(LibraryCommands, CommandOutcomes)
{
    using L = LibraryCommands;
    // check expects the check's usual box after a load or save; none expects no box at all.
    const auto check = [](L&) { return std::vector<Box>{CheckAll()}; };
    const auto none = [](L&) { return std::vector<Box>{}; };
    // A set the check refuses, and the check's own box.
    const auto refusable = [] {
        // A minimum above the maximum is what the check refuses, with the box below for group 3
        // control 20.
        mycontrol[3][20].min_value = 100;
        mycontrol[3][20].max_value = 10;
    };
    const auto refused = [](L&) {
        return std::vector<Box>{
            {"Parameter check", "Group 3 - Control 20\nControl Min value is higher than control Max value"}};
    };
    const CommandRow rows[] = {
        {"Open valid: path, label, flags, title, set from the file", FRESH,
         [](L& t) { t.AnswerPath(t.m_valid); SendMenu(ID_MENU_OPEN); }, check,
         PATH_VALID, false, false, " - My set.vt7", SET_FROM_FILE, PATH_NONE},
        {"Open refused (a folder): everything kept, the star too", OPENED,
         [](L& t) { t.AnswerPath(t.m_folder); SendMenu(ID_MENU_OPEN); },
         [](L& t) { return std::vector<Box>{FileError("Unable to read " + t.m_folder)}; },
         PATH_VALID, true, false, " - My set.vt7 *", SET_AS_BEFORE, PATH_NONE},
        {"Open missing: no path adopted, defaults flag kept", DEFAULTS,
         [](L& t) { t.AnswerPath(t.m_missing); SendMenu(ID_MENU_OPEN); },
         [](L& t) { return std::vector<Box>{FileError("Unable to read " + t.m_missing)}; },
         PATH_NONE, true, true, "", SET_AS_BEFORE, PATH_NONE},
        {"Open cancelled: nothing", OPENED, [](L& t) { t.AnswerPath(""); SendMenu(ID_MENU_OPEN); }, none,
         PATH_VALID, true, false, " - My set.vt7 *", SET_AS_BEFORE, PATH_NONE},
        {"Save with a path: no dialog, star gone", OPENED,
         [](L&) { SetFilePathAsker([](wxWindow*, const wxString&, const wxString&, long) {
                      ADD_FAILURE() << "no dialog with a path";
                      return wxString();
                  });
                  SendMenu(ID_MENU_SAVE); },
         check, PATH_VALID, false, false, " - My set.vt7", SET_AS_BEFORE, PATH_VALID},
        {"Save without a path asks for one", DEFAULTS, [](L& t) { t.AnswerPath(t.m_other); SendMenu(ID_MENU_SAVE); },
         check, PATH_OTHER, false, false, " - other.vt7", SET_AS_BEFORE, PATH_OTHER},
        {"Save As writes the new file, the old one stays", OPENED,
         [](L& t) { t.AnswerPath(t.m_other); SendMenu(ID_MENU_SAVEAS); }, check,
         PATH_OTHER, false, false, " - other.vt7", SET_AS_BEFORE, PATH_OTHER},
        {"Save As into a missing folder: box, star kept", OPENED,
         [](L& t) { t.AnswerPath(t.m_noFolder); SendMenu(ID_MENU_SAVEAS); },
         [](L& t) { return std::vector<Box>{CheckAll(), FileError("Unable to write/overwrite " + t.m_noFolder)}; },
         PATH_NO_FOLDER, true, false, " - x.vt7 *", SET_AS_BEFORE, PATH_NONE},
        {"Save As to a FIFO nobody reads: the box at once, star kept", OPENED,
         [](L& t) { t.AnswerPath(t.m_fifo); SendMenu(ID_MENU_SAVEAS); },
         [](L& t) { return std::vector<Box>{CheckAll(), FileError("Unable to write/overwrite " + t.m_fifo)}; },
         PATH_FIFO, true, false, " - pipe.vt7 *", SET_AS_BEFORE, PATH_NONE},
        {"Save whose close fails (a full quota): box, the file as it was, star kept", OPENED,
         [](L&) { SafeWriteClose = vt7q_test::CloseFailing; SendMenu(ID_MENU_SAVE); },
         [](L& t) { return std::vector<Box>{CheckAll(), FileError("Unable to write/overwrite " + t.m_valid)}; },
         PATH_VALID, true, false, " - My set.vt7 *", SET_AS_BEFORE, PATH_NONE},
        {"Save refused by the check: the file byte-identical, the star kept", OPENED,
         [](L&) { SendMenu(ID_MENU_SAVE); }, refused,
         PATH_VALID, true, false, " - My set.vt7 *", SET_AS_BEFORE, PATH_NONE, refusable},
        {"Save As refused by the check: no file created, the new path shown with the star", OPENED,
         [](L& t) { t.AnswerPath(t.m_other); SendMenu(ID_MENU_SAVEAS); }, refused,
         PATH_OTHER, true, false, " - other.vt7 *", SET_AS_BEFORE, PATH_NONE, refusable},
        {"Save All with only the defaults, refused by the check: the defaults flag kept", DEFAULTS,
         [](L& t) { t.AnswerPath(t.m_other); PressButton(pui->m_ButtonSaveAllToLib); }, refused,
         PATH_OTHER, true, true, " - other.vt7 *", SET_AS_BEFORE, PATH_NONE, refusable},
        {"Load All after edits reverts the set and changes no flag", OPENED,
         [](L&) { PressButton(pui->m_ButtonLoadAllFromLib); }, check,
         PATH_VALID, true, false, " - My set.vt7 *", SET_FROM_FILE, PATH_NONE},
        {"Load All from the Control menu is the same revert", OPENED,
         [](L&) { SendMenu(ID_MENU_UPLOADALLFROMLIBRARY); }, check,
         PATH_VALID, true, false, " - My set.vt7 *", SET_FROM_FILE, PATH_NONE},
        {"Save All with only the defaults asks for a path", DEFAULTS,
         [](L& t) { t.AnswerPath(t.m_other); PressButton(pui->m_ButtonSaveAllToLib); }, check,
         PATH_OTHER, false, false, " - other.vt7", SET_AS_BEFORE, PATH_OTHER},
        {"Save All from the Control menu is File > Save", OPENED,
         [](L&) { SendMenu(ID_MENU_DOWNLOADALLTOLIBRARY); }, check,
         PATH_VALID, false, false, " - My set.vt7", SET_AS_BEFORE, PATH_VALID},
        {"Load default, then Save: the defaults go over the current file", OPENED,
         [](L&) { SendMenu(ID_MENU_LOADDEFAULT); SendMenu(ID_MENU_SAVE); }, check,
         PATH_VALID, false, false, " - My set.vt7", SET_CHANGED_BY_COMMAND, PATH_VALID},
        {"Desktop-opened file: adopted, defaults flag cleared", DEFAULTS,
         [](L& t) { pVT7QApp->MacOpenFile(t.m_valid); }, check,
         PATH_VALID, false, false, " - My set.vt7", SET_FROM_FILE, PATH_NONE},
        {"Desktop-opened missing file: everything kept", OPENED,
         [](L& t) { pVT7QApp->MacOpenFile(t.m_missing); },
         [](L& t) { return std::vector<Box>{FileError("Unable to read " + t.m_missing)}; },
         PATH_VALID, true, false, " - My set.vt7 *", SET_AS_BEFORE, PATH_NONE},
    };
    // Each row starts alike: the working close, a cleared set and flags, no path, the label "-",
    // the library buttons off, no m_other and a freshly written m_valid.
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.name);
        SafeWriteClose = ::close;
        ResetToFreshStart();
        FilePath.clear();
        pui->SetLibraryPathLabel("-");
        pui->DisableLibraryButtons();  // as start-up leaves them
        vt7q_test::RemoveFile(m_other);
        Put(m_valid, m_fileBytes);
        if (row.before == DEFAULTS) SendMenu(ID_MENU_LOADDEFAULT);
        if (row.before == OPENED) {
            // OPENED opens the valid file, then marks the set unsaved and retitles the frame so
            // the star shows.
            OpenValid();
            need_to_save_lib = true;  // as a paste would leave it
            m_pVT7QMainFrame->UpdateFrameTitle();
        }
        // An edit to group 3 control 20 makes the set differ from both the defaults and the file,
        // whose std_mode is 0x42.
        if (row.before != FRESH) mycontrol[3][20].std_mode = 0x11;
        if (row.arrange) row.arrange();
        // This snapshot, taken after the edit and the arrange step, is what SET_AS_BEFORE compares
        // against.
        const Bytes before = CurrentImage();

        LIBRARY_EXPECTING(row.command(*this), row.boxes(*this));

        // Indexed by Which, so the order must stay PATH_NONE, PATH_VALID, PATH_OTHER,
        // PATH_NO_FOLDER, PATH_FIFO.
        const wxString paths[] = {"", m_valid, m_other, m_noFolder, m_fifo};
        EXPECT_EQ(FilePath, paths[row.path]);
        // The label shows "-" with no path and the full path otherwise, even a path that a failed
        // Save As adopted.
        EXPECT_EQ(pui->m_TextLibrary->GetLabel(), row.path == PATH_NONE ? wxString("-") : paths[row.path]);
        EXPECT_EQ(need_to_save_lib, row.needToSave);
        EXPECT_EQ(default_lib_loaded, row.defaultLoaded);
        EXPECT_EQ(m_pVT7QMainFrame->GetTitle().ToStdString(), (kTitle + row.titleTail).ToStdString());
        EXPECT_FALSE(wxIsBusy()) << "no busy cursor left behind";
        // Every row expects these three items enabled afterwards, with or without a path.
        EXPECT_TRUE(pFileMenu->IsEnabled(ID_MENU_SAVE) && pFileMenu->IsEnabled(ID_MENU_SAVEAS) &&
                    pFileMenu->IsEnabled(ID_MENU_EXPORTTOTEXTFILE))
            << "Save, Save As and Export follow the path";
        EXPECT_TRUE(pui->m_ButtonSaveAllToLib->IsEnabled());
        // Load All is enabled only when a path is set.
        EXPECT_EQ(pui->m_ButtonLoadAllFromLib->IsEnabled(), row.path != PATH_NONE) << "a revert needs a file";

        const Bytes now = CurrentImage();
        // SET_FROM_FILE means the row's edit is gone; SET_CHANGED_BY_COMMAND compares no set, only
        // the written file.
        if (row.set == SET_FROM_FILE) {
            EXPECT_TRUE(now == m_fileBytes) << "the set is the file's";
        }
        if (row.set == SET_AS_BEFORE) {
            EXPECT_TRUE(now == before) << "the set is as it was";
        }
        if (row.written != PATH_NONE) {
            // Whatever file the row writes must hold exactly the set as it is now.
            EXPECT_TRUE(Slurp(paths[row.written]) == now) << "the file holds the set";
        }
        // A row that does not write m_valid must leave it as it was written at the start of the
        // row.
        if (row.written != PATH_VALID) {
            EXPECT_TRUE(Slurp(m_valid) == m_fileBytes) << "the opened file is untouched";
        }
        if (row.written != PATH_OTHER) {
            EXPECT_FALSE(wxFileExists(m_other));
        }
        // A failed save into the missing folder must not create it.
        EXPECT_FALSE(wxDirExists(m_dir + "/no folder"));
    }
}

TEST_F(LibraryCommands, HeaderlessFileShowsTheNoticeAndIsConverted)
{
    // Starting at the transport block drops the 33-byte header; everything up to the parameter
    // block is taken whole.
    Bytes old(m_fileBytes.begin() + LIBRARY_OFFSET_TRANSPORT, m_fileBytes.begin() + LIBRARY_OFFSET_COMMON);
    const uint8_t* common = &m_fileBytes[LIBRARY_OFFSET_COMMON];
    // Parameter bytes 0-32 and 36-41, without 33-35, as the headerless layout keeps them.
    old.insert(old.end(), common, common + 33);
    old.insert(old.end(), common + 36, common + 42);
    // Both curves, to the end of the image.
    old.insert(old.end(), m_fileBytes.begin() + LIBRARY_OFFSET_CURVE_1, m_fileBytes.end());
    ASSERT_EQ(old.size(), size_t(LIBRARY_FILE_SIZE_BEFORE_14));
    const wxString path = m_dir + "/old.vt7";
    Put(path, old);
    AnswerPath(path);
    // Open must show the conversion notice with its OK button before the check's box.
    LIBRARY_EXPECTING(SendMenu(ID_MENU_OPEN),
                      Box{"Library format ...",
                          "The library file format has changed from configuration software version 1.4\n"
                          "This library will be automatically converted to the new format\n"
                          "Please save your library after the conversion",
                          library_test::kWarningOk},
                      CheckAll());
    EXPECT_EQ(FilePath, path);
    // The marks written in WriteFileSet must come through the conversion.
    EXPECT_EQ(mylcdstring[3][20], "FROM FILE");
    EXPECT_EQ(mycontrol[3][20].std_mode, 0x42);
    EXPECT_EQ(common_params[COMMON_PARAM_INT_SYNC], 0);
    // The file on disk keeps its old size, since the conversion wrote nothing.
    EXPECT_EQ(Slurp(path).size(), size_t(LIBRARY_FILE_SIZE_BEFORE_14)) << "converted in memory only";
    EXPECT_FALSE(wxIsBusy());
}

// The check after loading reads the pages refreshed from the loaded set, so stale texts
// in the panel cannot overwrite what was loaded.
TEST_F(LibraryCommands, StalePanelTextsLeaveWhatOpenLoaded)
{
    const struct {
        const char* name;
        int page;
        wxTextCtrl* text;
        const char* stale;
        // Rows pair a page with its text field; the pointers are read when the array is built, so
        // a field not created yet would be null, which the assert catches.
        bool typed;  // typed for real (its handler stores it), else set as the program sets it
    } rows[] = {
        {"an odd MIDI string text would be check 19", 4, pui->m_TextMidistring, "F0 1", false},
        {"a typed out-of-range tempo would be corrected into byte 32", 2, pui->m_TextTempo, "999", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.text, nullptr);
        ResetToFreshStart();
        // Shows the row's page and pumps events so the switch is handled before the text changes.
        pui->m_Notebook->SetSelection(size_t(row.page));
        vt7q_test::Pump(20);
        if (row.typed) {
            // The typed row clears and focuses the field and then sends real keys, so its handler
            // stores 999 as byte 201.
            row.text->ChangeValue("");
            row.text->SetFocus();
            vt7q_test::Pump(20);
            ASSERT_TRUE(vt7q_test::TypeText(row.text, row.stale)) << "the keys never reached the field";
            ASSERT_EQ(row.text->GetValue(), row.stale);
            ASSERT_EQ(common_params[COMMON_PARAM_TEMPO], 201) << "999 stored as its handler stores it";
        } else {
            // ChangeValue sets the text without sending a text-changed event, so only the field
            // shows the stale value.
            row.text->ChangeValue(row.stale);
        }
        // Opening must load the file's set untouched by either stale text and then refresh the
        // pages.
        OpenValid();
        EXPECT_TRUE(CurrentImage() == m_fileBytes) << "the set is the file's";
        EXPECT_EQ(common_params[COMMON_PARAM_TEMPO], TempoByte(140)) << "byte 32 as in the file";
        EXPECT_EQ(mycontrol[3][20].std_mode, 0x42) << "the records as in the file";
        EXPECT_EQ(mylcdstring[3][20], "FROM FILE");
        EXPECT_EQ(pui->m_TextTempo->GetValue(), "140") << "the page shows what was loaded";
        EXPECT_EQ(pui->m_TextMidistring->GetValue(), MidiStringText(*GetParamsPtr(CurrentGroup, ControlIndex)))
            << "the current record's string, as loaded";
    }
}

// A tempo byte above 225 (above 255 BPM) is corrected by the check after loading: the set
// then differs from the file, so it is unsaved (the star; Exit offers to save).
TEST_F(LibraryCommands, ATempoCorrectedOnLoadingLeavesTheSetUnsaved)
{
    const Box tempoBox{"Parameter check", "Tempo value is out of range\n30 < Tempo < 255 BPMs"};
    // 225 is 255 BPM and loads as it is; every byte above it must be corrected to 225 with the
    // tempo box.
    const struct {
        const char* quirk;
        uint8_t tempoByte;
        bool revert;  // Load All over the opened library with nothing unsaved, else Open
        bool corrected;
    } rows[] = {
        {"Open, byte 226 (256 BPM)", 226, false, true},
        {"Open, byte 255", 255, false, true},
        {"Open, byte 225 is 255 BPM: nothing corrected, nothing unsaved", 225, false, false},
        {"Load All, byte 240", 240, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        ResetToFreshStart();
        FilePath.clear();
        Put(m_valid, m_fileBytes);
        // The revert row first opens the unchanged file, so nothing is unsaved before Load All.
        if (row.revert) {
            OpenValid();
            ASSERT_FALSE(need_to_save_lib);
        }
        // Then the file on disk gets the row's tempo byte, patched at its offset in the parameter
        // block.
        Bytes bytes = m_fileBytes;
        bytes[LIBRARY_OFFSET_COMMON + COMMON_PARAM_TEMPO] = row.tempoByte;
        Put(m_valid, bytes);
        const std::vector<Box> boxes = row.corrected ? std::vector<Box>{tempoBox} : std::vector<Box>{CheckAll()};
        if (row.revert) {
            LIBRARY_EXPECTING(PressButton(pui->m_ButtonLoadAllFromLib), boxes);
        } else {
            AnswerPath(m_valid);
            LIBRARY_EXPECTING(SendMenu(ID_MENU_OPEN), boxes);
        }
        EXPECT_EQ(FilePath, m_valid);
        // A corrected byte becomes 225, and an uncorrected one stays as in the file.
        EXPECT_EQ(int(common_params[COMMON_PARAM_TEMPO]), row.corrected ? 225 : int(row.tempoByte));
        // The page shows 255 in both cases, since 225 is 255 BPM.
        EXPECT_EQ(pui->m_TextTempo->GetValue(), "255");
        // Only a correction leaves the set unsaved and adds the star to the title.
        EXPECT_EQ(need_to_save_lib, row.corrected);
        EXPECT_EQ(m_pVT7QMainFrame->GetTitle().ToStdString(),
                  (kTitle + (row.corrected ? " - My set.vt7 *" : " - My set.vt7")).ToStdString());
    }
}

TEST_F(LibraryCommands, ExitStaysOpenWhenTheOfferedSaveFails)
{
    OpenValid();
    // Marks the opened set unsaved so Exit offers to save. The offered save takes its path from
    // the asker, and this path lies in the missing folder, so the write fails.
    need_to_save_lib = true;
    AnswerPath(m_noFolder);
    LIBRARY_EXPECTING(SendMenu(ID_MENU_QUIT), CheckAll(), FileError("Unable to write/overwrite " + m_noFolder));
    // Pumps events so that a closing frame would be gone before the check.
    vt7q_test::Pump(20);
    ASSERT_NE(m_pVT7QMainFrame, nullptr) << "the unsaved work is still there";
    EXPECT_TRUE(need_to_save_lib);

    AnswerPath(m_other);
    LIBRARY_EXPECTING(SendMenu(ID_MENU_QUIT), CheckAll());
    // Waits up to 200 pumps of 5 for the frame to be destroyed and its pointer cleared.
    for (int i = 0; i < 200 && m_pVT7QMainFrame; ++i) vt7q_test::Pump(5);
    EXPECT_EQ(m_pVT7QMainFrame, nullptr) << "saved, so Exit ends";
    // The saved file has the full current-layout size.
    EXPECT_TRUE(Slurp(m_other).size() == LIBRARY_FILE_SIZE);
    // Runs the application's exit step directly once the frame has gone.
    wxTheApp->OnExit();
}

}  // namespace
