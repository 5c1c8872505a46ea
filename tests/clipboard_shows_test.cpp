// What the assignment pages show right after each command that changes the set, the
// current group or the selection's records, and that Copy and Copy group leave them alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <wx/combobox.h>
#include <wx/notebook.h>

#include "VT7QMainframe.h"
#include "VT7QTest.h"
#include "assign_support.h"
#include "controls_support.h"
#include "cross_functions.h"
#include "gui_test_support.h"
#include "hex.h"
#include "library_file.h"
#include "vt7q_config_ui.h"
#include "vt7q_file_dialogs.h"
#include "vt7q_ids.h"

using vt7q_test::PagesShown;
using vt7q_test::SendMenu;

namespace {

// Record bytes from byte 0 on, the rest zero.
All_Params Rec(const char* hex)
{
    All_Params r;
    // The record is zeroed first so every byte past the end of the hex string reads zero.
    std::memset(&r, 0, sizeof r);
    const std::vector<uint8_t> bytes = vt7q_test::FromHex(hex);
    // The copy length is capped at the record size, so a hex string longer than the record is cut
    // off rather than written past it.
    std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
    return r;
}

// Shown before every command, at group 3, slot 20 (a knob): every field away from zero,
// from the defaults and from the records the commands bring.
const All_Params kBefore = Rec("D5 67 13 05 02 04 05 09 66 03 8C 91 3C 40 12 34");
// Pasted, and group 5's slot 20.
const All_Params kPasted = Rec("23 99 06 07 01 03 00 02 70 00 00 E2 00 00 F0 7E 01 F7");
// The device's record for the upload.
const All_Params kDevice = Rec("81 9A 05 02 00 02 00 00 7F 00 00 C5 11");
// The library file's.
const All_Params kFile = Rec("10 0C 02 03 01 03 00 00 7F 00 1E B3 07 00");

// Every row starts at group 3, slot 20, and every refreshing row expects the CONTROL field to
// still read 20 afterwards.
const int kGroup = 3, kSlot = 20;

// Builds on Controls with a temporary directory, a queue of answers for file-path questions, and
// helpers that put the global model into a known state before each row.
class CommandsShow : public controls_test::Controls {
public:  // the rows reach the paths, the answers and the device
    using Controls::device;
    void SetUp() override
    {
        // The base fixture must be set up first; if it failed fatally, nothing below runs.
        Controls::SetUp();
        if (HasFatalFailure()) return;
        m_dir = vt7q_test::MakeTempDir("vt7q-shows");
        ASSERT_FALSE(m_dir.empty());
        // Each file-path question takes the next queued answer in order; with the queue empty the
        // asker returns an empty string.
        SetFilePathAsker([this](wxWindow*, const wxString&, const wxString&, long) {
            if (m_answers.empty()) return wxString();
            const wxString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
        // loaded.vt7 is written once here for the Open row; the Load All row writes its own copy
        // over shown.vt7.
        WriteLibraryFile(Path("loaded.vt7"));
    }
    void TearDown() override
    {
        // The asker is removed and the global file state reset, so the next test does not start
        // with this test's current file, unsaved mark or default-library flag.
        SetFilePathAsker(nullptr);
        Controls::TearDown();
        FilePath.clear();
        need_to_save_lib = false;
        default_lib_loaded = false;
        // Only a directory that was actually made is removed.
        if (!m_dir.empty()) vt7q_test::RemoveTree(m_dir);
    }
    wxString Path(const char* name) const { return m_dir + "/" + name; }

    // A set of its own: kFile at group 3, slot 20, its own group names and tempo.
    static void WriteLibraryFile(const wxString& path)
    {
        // For the Open and Load All rows, kFile has string length 3 (byte 3) and string B3 07 00
        // (bytes 11 to 13), so the page should show "B30700" with length "3". Its tempo of 140
        // differs from the 107 set in ArrangeBefore.
        auto set = std::make_unique<LibrarySet>();
        set->controls[kGroup][kSlot] = kFile;
        set->lcd[kGroup][kSlot] = "FROM FILE";
        for (int g = 0; g < NB_GROUPS; ++g) set->groupNames[g] = wxString::Format("File %02d", g);
        set->common[COMMON_PARAM_TEMPO] = TempoByte(140);
        const std::vector<uint8_t> image = BuildLibraryImage(*set);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any command reads it.
        std::ofstream(path.fn_str(), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }

    // The set cleared but for kBefore, a library file current, nothing unsaved.
    void ArrangeBefore()
    {
        // The global model is cleared for every row, so nothing a previous row left can show on
        // the page.
        std::memset(mycontrol, 0, sizeof mycontrol);
        std::memset(mytransport, 0, sizeof mytransport);
        for (auto& row : mylcdstring)
            for (wxString& n : row) n.clear();
        for (int g = 0; g < NB_GROUPS; ++g) mygroupnames[g] = wxString::Format("Before %02d", g);
        std::memset(common_params, 0, COMMON_PARAMS_LEN);
        common_params[COMMON_PARAM_TEMPO] = TempoByte(107);
        // kBefore has length 05 at byte 3 and string bytes 91 3C 40 12 34, which is the
        // "913C401234" checked before each command.
        mycontrol[kGroup][kSlot] = kBefore;
        mylcdstring[kGroup][kSlot] = "Before X";
        // The current group is set in both the model and the combo, so the two agree on group 3.
        CurrentGroup = kGroup;
        m_pGroupCombo->SetSelection(kGroup);
        vt7q_test::assign::Select({kSlot}, kSlot);
        // With this path the title ends in " - shown.vt7", which every row checks before its
        // command runs.
        FilePath = Path("shown.vt7");
        need_to_save_lib = false;
        default_lib_loaded = false;
        pui->m_Notebook->SetSelection(3);
        // Answers a row did not use are dropped, so they cannot answer a question in the next row.
        m_answers.clear();
    }
    // Copy control of (group, slot), then back to the shown control.
    static void CopyFrom(int group, int slot)
    {
        // Copy reads the current group and control from these globals. They are set back
        // afterwards so the later paste lands on group 3, slot 20.
        CurrentGroup = group;
        ControlIndex = slot;
        SendMenu(ID_MENU_COPY);
        CurrentGroup = kGroup;
        ControlIndex = kSlot;
    }
    // The model changed under the page, and the unsaved mark set: any refresh would show both.
    static void ChangeBehindThePage()
    {
        // The model and the unsaved mark change without a page refresh. If Copy refreshed
        // anything, the MIDI string, the LCD field or the title mark would then differ from the
        // page taken before.
        mycontrol[kGroup][kSlot] = kPasted;
        mylcdstring[kGroup][kSlot] = "Behind the page";
        need_to_save_lib = true;
    }
    static void ChooseItem(wxComboBox* combo, const wxString& text)
    {
        // The search is case-sensitive. A missing text stops the row here rather than picking the
        // wrong item.
        const int item = combo->FindString(text, true);
        ASSERT_NE(item, wxNOT_FOUND) << text;
        vt7q_test::assign::Pick(combo, item);
    }

    wxString m_dir;
    std::deque<wxString> m_answers;
};

struct Row {
    // Also used as the SCOPED_TRACE label, so a failure names its row.
    const char* command;  // and the quirk the row pins
    std::function<void(CommandsShow&)> arrange;  // before the page shows kBefore
    std::function<void(CommandsShow&)> run;      // the real command path
    // When false, the expected fields stay nullptr and the row is only checked for leaving the
    // page unchanged.
    bool refreshes;
    // What the page shows afterwards when the command refreshes:
    const char* midiString = nullptr;
    const char* lcd = nullptr;
    const char* length = nullptr;
    const char* group = nullptr;
    const char* titleTail = nullptr;
};

TEST_F(CommandsShow, ThePagesShowWhatEachCommandLeft)
{
    using T = CommandsShow;
    // For rows that need nothing beyond ArrangeBefore.
    const auto none = [](T&) {};
    const char* const kShown = " - shown.vt7";
    // This is the title tail that rows expect when the command leaves the set marked as unsaved.
    // The template and preset rows expect kShown instead.
    const char* const kShownStar = " - shown.vt7 *";
    const Row rows[] = {
        {"Paste control: the copied record and name over the shown one",
         [](T&) {
             // kPasted has length 07 and string E2 00 00 F0 7E 01 F7, hence "E20000F07E01F7" with
             // length "7" in this row and the paste-group and group-combo rows.
             mycontrol[5][9] = kPasted;
             mylcdstring[5][9] = "Pasted Y";
             T::CopyFrom(5, 9);
         },
         [](T&) { SendMenu(ID_MENU_PASTE); }, true, "E20000F07E01F7", "Pasted Y", "7", "3", kShownStar},
        {"Clear control: an undefined record, no name", none, [](T&) { SendMenu(ID_MENU_CLEAR); }, true, "", "",
         "0", "3", kShownStar},
        {"Paste group: group 5's slot 20 over the shown one",
         [](T&) {
             // Group 5 is copied whole and pasted over group 3, so its slot 20 appears at the
             // shown slot.
             mycontrol[5][kSlot] = kPasted;
             mylcdstring[5][kSlot] = "Group 5 Y";
             CurrentGroup = 5;
             SendMenu(ID_MENU_COPYGROUP);
             CurrentGroup = kGroup;
         },
         [](T&) { SendMenu(ID_MENU_PASTEGROUP); }, true, "E20000F07E01F7", "Group 5 Y", "7", "3", kShownStar},
        {"Clear group", none, [](T&) { SendMenu(ID_MENU_CLEARGROUP); }, true, "", "", "0", "3", kShownStar},
        {"A template: nothing unsaved", none,
         [](T&) { T::ChooseItem(pui->m_ComboStdtemplatectrl, "CC#7 : Volume"); }, true, "B00700", "CC#7 : Volume",
         "3", "3", kShown},
        {"A preset parameter: nothing unsaved",
         [](T&) {
             vt7q_test::assign::Pick(pui->m_RadioPreset);
             T::ChooseItem(pui->m_ComboPresetctrl, "MIDI control changes");
         },
         [](T&) { T::ChooseItem(pui->m_ComboPresetparamctrl, "CC 11 Expression Controller (MSB)"); }, true, "B00B00",
         "Expression", "3", "3", kShown},
        {"Import: the last control read, then saved under the new name",
         [](T& t) {
             // The stream is a temporary and is closed before Import reads the file.
             std::ofstream(t.Path("setup.vtl").fn_str())
                 << "[MANUF].Vandoriel.\n[MODEL].Pro.\n[COMMENTS].test.\n"
                    "[K00][G00].03.00.01.03.00.00.00.00.7F.BN0AVV.Pan.\n"
                    "[K12][G03].03.00.01.03.00.00.00.05.70.BN0CVV.Imported.\n";
             // There are two answers, taken in order: the file to import, then the name the
             // imported set is saved under.
             t.m_answers = {t.Path("setup.vtl"), t.Path("imported.vt7")};
         },
         [](T&) { SendMenu(ID_MENU_IMPORT); }, true, "B00C00", "Imported", "3", "3", " - imported.vt7"},
        {"Open: the file's record at the same control",
         [](T& t) { t.m_answers = {t.Path("loaded.vt7")}; }, [](T&) { SendMenu(ID_MENU_OPEN); }, true, "B30700",
         "FROM FILE", "3", "3", " - loaded.vt7"},
        {"Load All from library: the current file again, the flag kept",
         [](T& t) { T::WriteLibraryFile(t.Path("shown.vt7")); },
         [](T&) { vt7q_test::PressButton(pui->m_ButtonLoadAllFromLib); }, true, "B30700", "FROM FILE", "3", "3",
         kShown},
        {"New: an undefined record under the new name",
         [](T& t) { t.m_answers = {t.Path("new.vt7")}; }, [](T&) { SendMenu(ID_MENU_NEW); }, true, "", "", "0", "3",
         " - new.vt7 *"},
        {"Load default: CC 44 for group 3, slot 20", none, [](T&) { SendMenu(ID_MENU_LOADDEFAULT); }, true, "B02C00",
         "    CC # 044", "3", "3", kShownStar},
        {"The group combo: slot 20 of group 5",
         [](T&) {
             // Only the model is set here; the page shows group 5 only once the combo command
             // switches to it, and GROUP is then expected to read "5".
             mycontrol[5][kSlot] = kPasted;
             mylcdstring[5][kSlot] = "Group 5 shows";
         },
         [](T&) { vt7q_test::ChooseGroup(5); }, true, "E20000F07E01F7", "Group 5 shows", "7", "5", kShown},
        {"Upload of the selection: the device's record and name",
         [](T& t) {
             // kDevice has length 02 and string C5 11, so after the upload the page should show
             // "C511" with length "2".
             t.device.Record(kGroup, kSlot) = kDevice;
             t.device.SetLcdName(kGroup, kSlot, "Device record 20");
         },
         [](T&) { vt7q_test::PressButton(ID_BUTTON_UPLOADCURRENTFROM7Q); }, true, "C511", "Device record 20", "2",
         "3", kShownStar},
        {"Copy control refreshes nothing", none,
         [](T&) {
             // The same change is made in both Copy rows, so a refresh by either Copy command
             // would show up in the diff.
             T::ChangeBehindThePage();
             SendMenu(ID_MENU_COPY);
         },
         false},
        {"Copy group refreshes nothing", none,
         [](T&) {
             T::ChangeBehindThePage();
             SendMenu(ID_MENU_COPYGROUP);
         },
         false},
    };
    const wxString title = VT7Q_MAIN_TITLE;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // Each row starts from the same state, then applies its own arrangement, then gets a full
        // refresh, so the page shows kBefore before the command.
        ArrangeBefore();
        row.arrange(*this);
        pui->UpdateWholeParamWindows();
        const PagesShown before = PagesShown::Take();
        ASSERT_EQ(before.Get("MIDI string"), "913C401234");
        ASSERT_EQ(before.Get("LCD"), "Before X");
        // The title is compared as UTF-8 bytes.
        ASSERT_EQ(before.Get("title"), std::string((title + kShown).utf8_str()));

        row.run(*this);
        const PagesShown after = PagesShown::Take();
        // The streamed message is only evaluated when the expectation fails, so front() is reached
        // only when the list is non-empty. The list is then cleared so boxes do not carry over to
        // the next row.
        EXPECT_TRUE(vt7q_test::UnexpectedBoxes().empty()) << vt7q_test::UnexpectedBoxes().front();
        vt7q_test::UnexpectedBoxes().clear();
        if (!row.refreshes) {
            // A non-refreshing row must leave every field exactly as taken before, even though the
            // model changed underneath.
            EXPECT_EQ(before.Diff(after), "") << "the page as it was";
            continue;
        }
        EXPECT_EQ(after.Get("MIDI string"), row.midiString);
        EXPECT_EQ(after.Get("LCD"), row.lcd);
        EXPECT_EQ(after.Get("length"), row.length);
        EXPECT_EQ(after.Get("CONTROL"), "20");
        EXPECT_EQ(after.Get("GROUP"), row.group);
        EXPECT_EQ(after.Get("title"), std::string((title + row.titleTail).utf8_str()));
        // kBefore was set away from zero, from the defaults and from every command's record, so a
        // real refresh changes many fields. These minimum counts catch a command that updated only
        // a few of them.
        EXPECT_GE(before.Changed(after, PagesShown::STANDARD), 3) << before.Diff(after);
        EXPECT_GE(before.Changed(after, PagesShown::USER), 8) << before.Diff(after);
        // Every other field as a refresh of what the command left shows it.
        pui->UpdateWholeParamWindows();
        EXPECT_EQ(after.Diff(PagesShown::Take()), "") << "shown at once";
    }
}

}  // namespace
