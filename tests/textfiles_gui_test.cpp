// The import and export commands in the running editor, over real files.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "library_file.h"
#include "library_test_support.h"
#include "pm_stub.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"
#include "vtpro_import.h"
#include "write_faults.h"

using library_test::Box;
using library_test::FileError;
using vt7q_test::SendMenu;

namespace {

using Bytes = std::vector<uint8_t>;

// The K07/G02 line lands in group 2 slot 15 and the K00/G00 line in group 0 slot 8, as the imports
// below check.
const char* const kVtl =
    "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].test.\n"
    "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\n"
    "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Pan.\n";
// The second control's range is 0x50 to 0x10: the check refuses it and the import stops.
const char* const kVtlStopping =
    "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].test.\n"
    "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\n"
    "[K00][G00].03.00.01.03.00.00.00.50.10.BN0AVV.Pan.\n"
    "[K01][G00].03.00.01.03.00.00.00.00.7F.BN0BVV.Never.\n";

Bytes Slurp(const wxString& path)
{
    // A missing file gives an empty vector, not an error.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const wxString& path, const std::string& text)
{
    // Binary mode writes CR and LF line ends exactly as given, which the line-end rows depend on.
    std::ofstream out(path.fn_str(), std::ios::binary);
    out << text;
}

class TextFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        vt7q_test::CleanStart();
        m_dir = vt7q_test::MakeTempDir("vt7q-textfiles");
        ASSERT_FALSE(m_dir.empty());
        ASSERT_TRUE(vt7q_test::StartEditorWithoutDevices());
        // The asker stands in for the file dialogs: each call logs "title|wildcard|style" and
        // takes the next queued answer.
        SetFilePathAsker([this](wxWindow*, const wxString& title, const wxString& wildcard, long style) {
            m_asked.push_back(title + "|" + wildcard + "|" + wxString::Format("%ld", style));
            // When the queue is empty it returns an empty path, which the commands treat as a
            // cancelled dialog.
            if (m_answers.empty()) return wxString();
            const wxString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The close hook is put back here as well, so a test that stops early with CloseFailing
        // still in place cannot affect later tests.
        SafeWriteClose = ::close;
        vt7q_test::StopEditorAndForgetLibrary();
        vt7q_test::RemoveTree(m_dir);
    }
    wxString Path(const wxString& name) const { return m_dir + "/" + name; }

    wxString m_dir;
    std::deque<wxString> m_answers;
    std::vector<wxString> m_asked;
};

// The Save As prompt the import forces after a whole read; several tests compare against this
// exact string.
const wxString kSaveAsked = wxString::Format("Save VT7Q library File|VT7 files (*.vt7)|*.vt7|%ld",
                                             long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT));

TEST_F(TextFiles, ImportThenTheForcedSaveAsWritesTheImportedSet)
{
    Put(Path("setup.vtl"), kVtl);
    m_answers = {Path("setup.vtl"), Path("imported.vt7")};
    // Two answers are queued: the file to import, then the target of the forced Save As.
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT));
    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(m_asked[0], wxString::Format("Import Vandoriel Pro library File|VTL files (*.vtl)|*.vtl|%ld",
                                           long(wxFD_OPEN)));
    EXPECT_EQ(m_asked[1], kSaveAsked);
    EXPECT_EQ(mylcdstring[2][15], "Volume");
    EXPECT_EQ(mylcdstring[0][8], "Pan");
    EXPECT_EQ(FilePath, Path("imported.vt7"));
    // Saving to the new path clears the unsaved mark, so the title has no trailing " *".
    EXPECT_FALSE(need_to_save_lib);
    EXPECT_FALSE(m_pVT7QMainFrame->GetTitle().EndsWith(" *"));
    // The file holds the imported set: read back into a fresh set it is the same image.
    const Bytes onDisk = Slurp(Path("imported.vt7"));
    // The file on disk must match, byte for byte, the image built from the current set.
    EXPECT_TRUE(onDisk == BuildLibraryImage(ProcessWideSet()));
    auto fresh = std::make_unique<LibrarySet>();
    ReadLibraryImage(onDisk.data(), onDisk.size(), *fresh);
    EXPECT_EQ(fresh->lcd[2][15], "Volume");
    EXPECT_EQ(fresh->controls[2][15].midi_string[0], 0xB0);
    // Group 4 is not in the file, yet it has the default name, so the import resets groups it does
    // not touch.
    EXPECT_EQ(fresh->groupNames[4], "   Group 04   ");
}

TEST_F(TextFiles, ACancelledSaveAsKeepsTheUnsavedMark)
{
    FilePath = Path("before.vt7");
    Put(Path("setup.vtl"), kVtl);
    // With one answer queued, the Save As prompt gets an empty path and is cancelled.
    m_answers = {Path("setup.vtl")};  // the Save As is cancelled
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT));
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_TRUE(need_to_save_lib);
    EXPECT_EQ(FilePath, Path("before.vt7"));
    EXPECT_TRUE(m_pVT7QMainFrame->GetTitle().EndsWith("before.vt7 *")) << m_pVT7QMainFrame->GetTitle();
    // No file is written, and the unsaved mark and the old path are both kept.
    EXPECT_FALSE(wxFileExists(Path("before.vt7")));
}

TEST_F(TextFiles, AStoppedImportShowsTheCheckAndNoSaveDialog)
{
    FilePath = Path("before.vt7");
    Put(Path("stop.vtl"), kVtlStopping);
    // The second answer is never taken, because a stopped import asks for no Save As.
    m_answers = {Path("stop.vtl"), Path("never.vt7")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT),
                      Box{"Parameter check", "Group 0 - Control 8\nControl Min value is higher than control Max value"});
    EXPECT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(FilePath, Path("before.vt7"));
    EXPECT_FALSE(wxFileExists(Path("never.vt7")));
    // The controls read before the failing one, and the failing one, are in the set.
    EXPECT_EQ(mylcdstring[2][15], "Volume");
    EXPECT_EQ(mylcdstring[0][8], "Pan");
    EXPECT_NE(mylcdstring[0][9], "Never");
    // The current group and control point at the one the check refused: group 0, slot 8.
    EXPECT_EQ(CurrentGroup, 0);
    EXPECT_EQ(ControlIndex, 8);
    EXPECT_TRUE(need_to_save_lib);
}

TEST_F(TextFiles, AnUnreadableFileGivesItsBoxAndCode22)
{
    const wxString missing = Path("missing.vtl");
    const Bytes before = BuildLibraryImage(ProcessWideSet());
    uint8_t code = 0;
    // Calling the import directly returns its code, which the menu command does not expose.
    LIBRARY_EXPECTING(code = m_pVT7QMainFrame->ImportVtProLibrary(missing), FileError("Unable to read " + missing));
    EXPECT_EQ(code, VTPRO_UNREADABLE);
    // The set is compared byte for byte with the image taken before, so a failed read changes
    // nothing.
    EXPECT_TRUE(BuildLibraryImage(ProcessWideSet()) == before);
    EXPECT_FALSE(need_to_save_lib);
    // From the menu: the box, then no Save dialog.
    m_answers = {missing};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT), FileError("Unable to read " + missing));
    // Only the open dialog was shown; the error ends the command before any Save As.
    EXPECT_EQ(m_asked.size(), 1u);
}

// A valid library padded with white space to the given size.
std::string PaddedVtl(size_t size)
{
    std::string text = kVtl;
    // resize pads with spaces up to the size; a size below kVtl's length would cut the text
    // instead.
    text.resize(size, ' ');
    return text;
}

TEST_F(TextFiles, OnlyRegularFilesUpToTheLimitAreRead)
{
    Put(Path("limit.vtl"), PaddedVtl(VTPRO_MAX_FILE_SIZE));
    Put(Path("over.vtl"), PaddedVtl(VTPRO_MAX_FILE_SIZE + 1));
    // The pipe has no writer; a plain blocking open would wait forever, so this row also shows the
    // import does not block on it.
    ASSERT_EQ(mkfifo(Path("pipe.vtl").fn_str(), 0600), 0);
    ASSERT_TRUE(wxMkdir(Path("folder.vtl")));
    const struct {
        const char* what;
        wxString path;
    } rows[] = {
        {"one byte over the limit", Path("over.vtl")},
        {"a device that never ends", "/dev/zero"},
        {"an empty device", "/dev/null"},
        {"a folder", Path("folder.vtl")},
        {"a pipe without a writer (never waited for)", Path("pipe.vtl")},
    };
    // One snapshot serves every row, since each refused row must leave the set exactly as it was.
    const Bytes before = BuildLibraryImage(ProcessWideSet());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        uint8_t code = 0;
        LIBRARY_EXPECTING(code = m_pVT7QMainFrame->ImportVtProLibrary(row.path), FileError("Unable to read " + row.path));
        EXPECT_EQ(code, VTPRO_UNREADABLE);
        EXPECT_TRUE(BuildLibraryImage(ProcessWideSet()) == before) << "nothing changed";
        EXPECT_FALSE(need_to_save_lib);
    }
    // Starting from 1 proves the call really returned 0 and did not just leave the value alone.
    uint8_t code = 1;
    LIBRARY_EXPECTING(code = m_pVT7QMainFrame->ImportVtProLibrary(Path("limit.vtl")));
    EXPECT_EQ(code, 0) << "a file of exactly the limit is read";
    EXPECT_EQ(mylcdstring[2][15], "Volume");
}

// Files the menu command imports whole (then the Save As) or stops in, in the running editor.
TEST_F(TextFiles, ImportedFilesInTheRunningEditor)
{
    // The header uses CR line ends so every row, not just the first, is read without LF.
    const std::string header = "[MANUF].Vandoriel.\r[MODEL].Pro.\r[COMMENTS].test.\r";
    const struct {
        const char* what;
        std::string text;
        const char* staleMidiText;  // left in the panel's MIDI string text before the import
        std::vector<library_test::Box> boxes;
        wxString name0_8;  // the LCD name of group 0, slot 8 after the import
    } rows[] = {
        {"CR line ends", header + "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\r"
                                  "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Pan.\r",
         "", {}, "Pan"},
        {"tabs and spaces between lines", header + "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\t "
                                                   "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Pan. ",
         "", {}, "Pan"},
        {"nothing between lines", header + "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume."
                                           "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Pan.",
         "", {}, "Pan"},
        {"an odd MIDI text left in the panel belongs to no imported control", kVtl, "F01", {}, "Pan"},
        {"a name byte above 0x7F fails the LCD check and stops the import",
         "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].test.\n"
         "[K07][G02].03.00.01.03.00.00.00.00.7F.BN07VV.Volume.\n"
         "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Caf\xE9.\n"
         "[K01][G00].03.00.01.03.00.00.00.00.7F.BN0BVV.Never.\n",
         "",
         {{"Parameter check", "Group 0 - Control 8\nLCD string contains un-allowed (non ascii) caracter(s)"}},
         wxString("Caf") + wxUniChar(0xE9)},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int g = 0; g < NB_GROUPS; ++g)
            for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) mylcdstring[g][s] = "";
        // The path, unsaved mark and prompt log are reset so each row's checks count only its own
        // import.
        FilePath = "";
        need_to_save_lib = false;
        m_asked.clear();
        // Each row uses its own source and target files, so wxFileExists(target) checks only this
        // row's Save As.
        const wxString source = Path(wxString::Format("row%d.vtl", n)), target = Path(wxString::Format("row%d.vt7", n));
        ++n;
        Put(source, row.text);
        // ChangeValue sets the text without sending an edit event, leaving stale text that the
        // import must not apply to any control.
        pui->m_TextMidistring->ChangeValue(row.staleMidiText);
        m_answers = {source, target};
        // The file and line are passed on, so a box mismatch is reported at this call.
        library_test::RunExpecting([&] { SendMenu(ID_MENU_IMPORT); }, row.boxes, __FILE__, __LINE__);
        EXPECT_EQ(mylcdstring[2][15], "Volume");
        // The name is streamed on failure, since a non-ASCII name would otherwise be hard to read
        // in the message.
        EXPECT_TRUE(mylcdstring[0][8] == row.name0_8) << mylcdstring[0][8];
        EXPECT_EQ(mylcdstring[0][9], "");
        const bool stopped = !row.boxes.empty();
        EXPECT_EQ(m_asked.size(), stopped ? 1u : 2u) << "the Save As follows a whole import only";
        EXPECT_EQ(wxFileExists(target), !stopped);
        // A stopped import has no Save As, so the set stays marked unsaved.
        EXPECT_EQ(need_to_save_lib, stopped);
    }
}

// The import shows what it read: the last control read, the unsaved mark.
TEST_F(TextFiles, TheImportRefreshesTheAssignmentPages)
{
    FilePath = Path("before.vt7");
    Put(Path("setup.vtl"), kVtl);
    LIBRARY_EXPECTING(m_pVT7QMainFrame->ImportVtProLibrary(Path("setup.vtl")));
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Pan");
    EXPECT_TRUE(m_pVT7QMainFrame->GetTitle().EndsWith("before.vt7 *")) << m_pVT7QMainFrame->GetTitle();
}

// A stopped import has still set the default group names and parameters: the pages show them.
TEST_F(TextFiles, AStoppedImportRefreshesThePages)
{
    FilePath = Path("before.vt7");
    // Before the import the group-name field holds a single space.
    ASSERT_EQ(pui->m_TextGroupName->GetValue(), " ");
    Put(Path("stop.vtl"), kVtlStopping);
    m_answers = {Path("stop.vtl")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT), Box{"Parameter check", ""});
    // After the stopped import the page shows the default padded name of group 0.
    EXPECT_EQ(pui->m_TextGroupName->GetValue(), "   Group 00   ");
    EXPECT_EQ(pui->m_TextTempo->GetValue(), "130");
    EXPECT_EQ(pui->m_TextLcdstring->GetValue(), "Pan");
    EXPECT_TRUE(m_pVT7QMainFrame->GetTitle().EndsWith("before.vt7 *")) << m_pVT7QMainFrame->GetTitle();
}

// The notice on opening a library file is for the layout before 1.4 only.
TEST_F(TextFiles, LibraryFormatNoticeOnlyBefore14)
{
    // Loading the default set first gives a known image to rework into the older layouts.
    SendMenu(ID_MENU_LOADDEFAULT);
    const Bytes image = BuildLibraryImage(ProcessWideSet());
    auto common = image.begin() + LIBRARY_OFFSET_COMMON;
    // The 1.4 layout keeps everything before the common block, with the version string replaced in
    // the header.
    Bytes v14(image.begin(), common);
    std::memcpy(&v14[LIBRARY_HEADER_LEN], "1.4  -  Mar 2009", LIBRARY_VERSION_LEN);
    v14.insert(v14.end(), common, common + 34);
    // It keeps common bytes 0 to 33 and drops bytes 34 and 35.
    v14.insert(v14.end(), common + 36, image.end());
    // The older layout also drops everything before the transport block, and keeps only common
    // bytes 0 to 32, dropping 33 to 35.
    Bytes before14(image.begin() + LIBRARY_OFFSET_TRANSPORT, common);
    before14.insert(before14.end(), common, common + 33);
    before14.insert(before14.end(), common + 36, image.end());
    // The sizes are checked against the library constants, so a change in either layout stops the
    // test here rather than giving a misleading box.
    ASSERT_EQ(v14.size(), size_t(LIBRARY_FILE_SIZE_V14));
    ASSERT_EQ(before14.size(), size_t(LIBRARY_FILE_SIZE_BEFORE_14));
    const Box notice{"Library format ...",
                     "The library file format has changed from configuration software version 1.4\n"
                     "This library will be automatically converted to the new format\n"
                     "Please save your library after the conversion",
                     library_test::kWarningOk};
    const struct {
        const char* what;
        // The rows hold references to the images above, which live for the whole test.
        const Bytes& bytes;
        std::vector<Box> boxes;
    } rows[] = {
        {"current layout", image, {}},
        {"version 1.4", v14, {}},
        {"before 1.4", before14, {notice}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = Path(wxString(row.what) + ".vt7");
        // The bytes are written raw, with no line-end translation, so the file is the exact image.
        std::ofstream(path.fn_str(), std::ios::binary).write(reinterpret_cast<const char*>(row.bytes.data()),
                                                             std::streamsize(row.bytes.size()));
        m_answers = {path};
        library_test::RunExpecting([&] { SendMenu(ID_MENU_OPEN); }, row.boxes, __FILE__, __LINE__);
        // The open succeeds in every row, with or without the notice, so FilePath always becomes
        // the chosen file.
        EXPECT_EQ(FilePath, path);
    }
}

TEST_F(TextFiles, ExportWritesTheSummaryOfTheSet)
{
    // The default set passes the check, so the export reaches the file.
    SendMenu(ID_MENU_LOADDEFAULT);
    m_answers = {Path("summary.txt")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE));
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], wxString::Format("Export all assignments to text file|TXT files (*.txt)|*.txt|%ld",
                                           long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT)));
    const Bytes text = Slurp(Path("summary.txt"));
    const std::string s(text.begin(), text.end());
    EXPECT_EQ(s.rfind("************************************\n* VANDORIEL 7Q ASSIGNMENTS SUMMARY *\n", 0), 0u);
    // The date comes from the clock when the test runs, and no library path is set, so the path
    // field is empty.
    EXPECT_NE(s.find("\nLibrary file: \nDate: " + std::string(wxDateTime::Now().Format("%Y-%m-%d").utf8_str()) +
                     "\n"),
              std::string::npos);
    // Labels come from the chained-control list.
    EXPECT_NE(s.find("\nControl 15 [Knob 7 (row 0 - col 7)] >> "), std::string::npos);
    EXPECT_NE(s.find("\nControl 65 [Button 7] >> "), std::string::npos);
}

TEST_F(TextFiles, ExportRefusalsLeaveTheFileAlone)
{
    SendMenu(ID_MENU_LOADDEFAULT);
    const std::string old = "an older summary\n";
    Put(Path("old.txt"), old);
    // A set the check refuses: nothing is written, nothing is created.
    mycontrol[0][8].min_value = 0x50;
    mycontrol[0][8].max_value = 0x10;
    // The pages are refreshed so they show the edited values before the export runs.
    pui->UpdateWholeParamWindows();
    // Both an existing target and a new one are tried: neither may be touched.
    for (const wxString& target : {Path("old.txt"), Path("new.txt")}) {
        m_answers = {target};
        LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE),
                          Box{"Parameter check", "Group 0 - Control 8\nControl Min value is higher than control Max value"});
    }
    const Bytes now = Slurp(Path("old.txt"));
    EXPECT_EQ(std::string(now.begin(), now.end()), old);
    EXPECT_FALSE(wxFileExists(Path("new.txt")));

    // A folder that does not exist.
    mycontrol[0][8].min_value = 0;
    mycontrol[0][8].max_value = 0x7F;
    const wxString nowhere = Path("no folder/summary.txt");
    m_answers = {nowhere};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE), FileError("Unable to create " + nowhere));
    // The export does not create a missing folder.
    EXPECT_FALSE(wxDirExists(Path("no folder")));

    // A FIFO nobody reads: the box at once; it stays a FIFO.
    const wxString fifo = Path("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0644), 0);
    m_answers = {fifo};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE), FileError("Unable to create " + fifo));
    // lstat confirms the pipe was neither replaced nor followed: it is still a FIFO.
    struct stat st {};
    ASSERT_EQ(lstat(fifo.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A close that fails (a full quota): the box, the older summary as it was.
    SafeWriteClose = vt7q_test::CloseFailing;
    m_answers = {Path("old.txt")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE), FileError("Unable to create " + Path("old.txt")));
    // The hook is restored at once so the slurp below and later steps use the real close.
    SafeWriteClose = ::close;
    const Bytes after = Slurp(Path("old.txt"));
    // Even though the write reached its close, old.txt keeps its earlier bytes.
    EXPECT_EQ(std::string(after.begin(), after.end()), old);
}

}  // namespace
