// Expecting the message boxes of the library commands, and the parameter check among them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace library_test {

// A box: caption, text (empty: any), and the icon and button style it must carry (0: any).
struct Box {
    wxString caption;
    wxString text;
    long style = 0;
    bool checkAll = false;  // stands for whatever CheckAllParam shows for an accepted set
};

const long kWarningOk = wxOK | wxICON_WARNING;
inline Box FileError(const wxString& text) { return {"File I/O Error...", text, kWarningOk}; }
inline Box CheckAll() { return {"", "", 0, true}; }

// The boxes CheckAllParam shows for a set it accepts: none.
inline std::vector<Box> CheckAllBoxes() { return {}; }

class ExpectLibraryBox : public wxExpectModalBase<wxMessageDialog, ExpectLibraryBox> {
public:
    explicit ExpectLibraryBox(const Box& box) : m_box(box) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        if (!m_box.caption.empty()) {
            EXPECT_EQ(std::string(dlg->GetCaption().utf8_str()), std::string(m_box.caption.utf8_str()));
        }
        if (!m_box.text.empty()) {
            EXPECT_EQ(std::string(dlg->GetMessage().utf8_str()), std::string(m_box.text.utf8_str()));
        }
        if (m_box.style) {
            EXPECT_EQ(dlg->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK), m_box.style)
                << m_box.caption;
        }
        return wxID_OK;
    }

private:
    Box m_box;
};

// Runs code expecting exactly these boxes, in order.
inline void RunExpecting(const std::function<void()>& code, const std::vector<Box>& boxes, const char* file,
                         int line)
{
    std::deque<ExpectLibraryBox> expectations;
    for (const Box& box : boxes) {
        if (!box.checkAll) {
            expectations.emplace_back(box);
            continue;
        }
        for (const Box& check : CheckAllBoxes()) expectations.emplace_back(check);
    }
    wxTestingModalHook hook(file, line, "");
    for (const ExpectLibraryBox& e : expectations) hook.AddExpectation(e);
    code();
    hook.CheckUnmetExpectations();
}

}  // namespace library_test

#define LIBRARY_EXPECTING(code, ...) library_test::RunExpecting([&] { code; }, {__VA_ARGS__}, __FILE__, __LINE__)
