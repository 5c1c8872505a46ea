// The import and export commands in the running editor, over real files.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <vector>

#include <wx/filename.h>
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

using library_test::Box;
using library_test::FileError;
using vt7q_test::SendMenu;

namespace {

using Bytes = std::vector<uint8_t>;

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
    std::ifstream in(path.fn_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const wxString& path, const std::string& text)
{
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
        SetFilePathAsker([this](wxWindow*, const wxString& title, const wxString& wildcard, long style) {
            m_asked.push_back(title + "|" + wildcard + "|" + wxString::Format("%ld", style));
            if (m_answers.empty()) return wxString();
            const wxString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        vt7q_test::StopEditorAndForgetLibrary();
        vt7q_test::RemoveTree(m_dir);
    }
    wxString Path(const wxString& name) const { return m_dir + "/" + name; }

    wxString m_dir;
    std::deque<wxString> m_answers;
    std::vector<wxString> m_asked;
};

const wxString kSaveAsked = wxString::Format("Save VT7Q library File|VT7 files (*.vt7)|*.vt7|%ld",
                                             long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT));

TEST_F(TextFiles, ImportThenTheForcedSaveAsWritesTheImportedSet)
{
    Put(Path("setup.vtl"), kVtl);
    m_answers = {Path("setup.vtl"), Path("imported.vt7")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT));
    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(m_asked[0], wxString::Format("Import Vandoriel Pro library File|VTL files (*.vtl)|*.vtl|%ld",
                                           long(wxFD_OPEN)));
    EXPECT_EQ(m_asked[1], kSaveAsked);
    EXPECT_EQ(mylcdstring[2][15], "Volume");
    EXPECT_EQ(mylcdstring[0][8], "Pan");
    EXPECT_EQ(FilePath, Path("imported.vt7"));
    EXPECT_FALSE(need_to_save_lib);
    EXPECT_FALSE(m_pVT7QMainFrame->GetTitle().EndsWith(" *"));
    // The file holds the imported set: read back into a fresh set it is the same image.
    const Bytes onDisk = Slurp(Path("imported.vt7"));
    EXPECT_TRUE(onDisk == BuildLibraryImage(ProcessWideSet()));
    auto fresh = std::make_unique<LibrarySet>();
    ReadLibraryImage(onDisk.data(), onDisk.size(), *fresh);
    EXPECT_EQ(fresh->lcd[2][15], "Volume");
    EXPECT_EQ(fresh->controls[2][15].midi_string[0], 0xB0);
    EXPECT_EQ(fresh->groupNames[4], "   Group 04   ");
}

TEST_F(TextFiles, ACancelledSaveAsKeepsTheUnsavedMark)
{
    FilePath = Path("before.vt7");
    Put(Path("setup.vtl"), kVtl);
    m_answers = {Path("setup.vtl")};  // the Save As is cancelled
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT));
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_TRUE(need_to_save_lib);
    EXPECT_EQ(FilePath, Path("before.vt7"));
    EXPECT_TRUE(m_pVT7QMainFrame->GetTitle().EndsWith("before.vt7 *")) << m_pVT7QMainFrame->GetTitle();
    EXPECT_FALSE(wxFileExists(Path("before.vt7")));
}

TEST_F(TextFiles, AStoppedImportShowsTheCheckAndNoSaveDialog)
{
    FilePath = Path("before.vt7");
    Put(Path("stop.vtl"), kVtlStopping);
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
    EXPECT_EQ(CurrentGroup, 0);
    EXPECT_EQ(ControlIndex, 8);
    EXPECT_TRUE(need_to_save_lib);
}

TEST_F(TextFiles, AnUnreadableFileGivesItsBoxAndCode22)
{
    const wxString missing = Path("missing.vtl");
    const Bytes before = BuildLibraryImage(ProcessWideSet());
    uint8_t code = 0;
    LIBRARY_EXPECTING(code = m_pVT7QMainFrame->ImportVtProLibrary(missing), FileError("Unable to read " + missing));
    EXPECT_EQ(code, VTPRO_UNREADABLE);
    EXPECT_TRUE(BuildLibraryImage(ProcessWideSet()) == before);
    EXPECT_FALSE(need_to_save_lib);
    // From the menu: the box, then no Save dialog.
    m_answers = {missing};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_IMPORT), FileError("Unable to read " + missing));
    EXPECT_EQ(m_asked.size(), 1u);
}

TEST_F(TextFiles, ExportWritesTheSummaryOfTheSet)
{
    SendMenu(ID_MENU_LOADDEFAULT);
    m_answers = {Path("summary.txt")};
    LIBRARY_EXPECTING(SendMenu(ID_MENU_EXPORTTOTEXTFILE));
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0], wxString::Format("Export all assignments to text file|TXT files (*.txt)|*.txt|%ld",
                                           long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT)));
    const Bytes text = Slurp(Path("summary.txt"));
    const std::string s(text.begin(), text.end());
    EXPECT_EQ(s.rfind("************************************\n* VANDORIEL 7Q ASSIGNMENTS SUMMARY *\n", 0), 0u);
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
    pui->UpdateWholeParamWindows();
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
    EXPECT_FALSE(wxDirExists(Path("no folder")));
}

}  // namespace
