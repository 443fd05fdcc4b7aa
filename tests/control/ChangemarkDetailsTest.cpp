// The changemark details view in a rich edit of its own window, with the viewer control as its
// owner: the entries and their lines, the reply separator's words, the search term's hits on
// yellow, and a click on a detected link, which reaches the desktop's opener only for a web
// address (a stand-in opener on PATH records it).
#include <gtest/gtest.h>

#include <string>

#include "ViewerControlFixture.h"
#include "control/ControlMarkupOwner.h"
#include "platform/win/controls/Controls.h"
#include "support/FakeOpener.h"
#include "ui/markup/CChangemarkDetailsWnd.h"

namespace OXU::testing {
namespace {

// Each test lets the view write into a read-only rich edit and then reads the result back from
// that edit with window messages, so what is checked is what the control really holds. Link
// notices take the opposite way: the edit notifies its parent panel, whose procedure hands them to
// the view through a global pointer that is set only between SetUp and TearDown. Character offsets
// for formats and clicks come from Positions(), since Text() counts a line break as two
// characters.
constexpr int64_t kTime = 1700000000;

CChangemarkDetailsWnd* shownView = nullptr;

// The panel's part: link notices of its rich edit go to the view.
LRESULT PanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The null check matters while the edit is being created and while the panel is destroyed, when
  // notices can arrive without a view to take them. TRUE tells the rich edit that the notice has
  // been dealt with.
  if (message == WM_NOTIFY && shownView != nullptr && shownView->OnNotify(*reinterpret_cast<const NMHDR*>(lParam)))
    return TRUE;
  return DefWindowProcW(window, message, wParam, lParam);
}

class ChangemarkDetailsTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    Activate();
    WNDCLASSW type{};
    type.lpfnWndProc = &PanelProcedure;
    type.lpszClassName = u"DetailsTestPanel";
    // Repeated for each test in the process; a second registration fails and leaves the first,
    // with the same procedure, in force.
    RegisterClassW(&type);
    panel = CreateWindowExW(0, u"DetailsTestPanel", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
    edit = CreateWindowExW(0, RICHEDIT_CLASSW, u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 400, 300,
                           panel, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    view = std::make_unique<CChangemarkDetailsWnd>(edit, &control->containerOwner);
    shownView = view.get();
  }
  void TearDown() override {
    // Cleared before the panel and its child edit are destroyed, so that no late notice reaches
    // the view. The view itself goes later, with the fixture.
    shownView = nullptr;
    if (panel != nullptr) DestroyWindow(panel);
  }
  std::u16string Text() const {
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  // The text as positions count it: each line break is one character.
  std::u16string Positions() const {
    // An end of -1 selects everything; reading the selection back turns it into the real end
    // position, which sizes the buffer below. The whole text stays selected afterwards.
    CHARRANGE all{0, -1};
    SendMessageW(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&all));
    std::u16string text(static_cast<size_t>(all.cpMax) + 1, u'\0');
    TEXTRANGEW range{all, text.data()};
    SendMessageW(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(static_cast<size_t>(all.cpMax));
    return text;
  }
  std::u16string Time() { return control->containerOwner.FormatEntryTime(kTime).GetData(); }
  // The background of the character at the position: yellow or not.
  bool Highlighted(int position) {
    // SCF_SELECTION reports on the selection, so the one character is selected first, and the
    // earlier selection is lost. With CFE_AUTOBACKCOLOR set, crBackColor means nothing, hence the
    // test of both.
    SendMessageW(edit, EM_SETSEL, position, position + 1);
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return (format.dwMask & CFM_BACKCOLOR) != 0 && (format.dwEffects & CFE_AUTOBACKCOLOR) == 0 &&
           format.crBackColor == CChangemarkDetailsWnd::kHighlightColour;
  }
  POINT PointOf(int position) {
    POINT at{};
    SendMessageW(edit, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
    // The message gives the character's top left corner; the small offset moves the click off the
    // border with its neighbour.
    return POINT{at.x + 2, at.y + 4};
  }

  HWND panel = nullptr;
  HWND edit = nullptr;
  std::unique_ptr<CChangemarkDetailsWnd> view;
};

TEST_F(ChangemarkDetailsTest, EntriesStartTheirHeaderOnANewLineOnlyAfterTheFirst) {
  view->AddEntry(DLString(u"Check the hinge"), DLString(u"Ann"), kTime, DLString(u"Door"), DLString(), DLString());
  view->AddReplySeparator(1);
  view->AddEntry(DLString(u"Done"), DLString(u"Bob"), kTime, DLString(u"Door"), DLString(u"Closed"),
                 DLString(u"https://example.org/door"));
  view->AddReplySeparator(3);
  // Each block ends with a line break and, after the first entry, also begins with one, which
  // makes the blank lines. Empty fields leave no trace: Ann's entry has neither a comma after
  // "Door" nor a link line.
  const std::u16string expected = u"Ann " + Time() + u"\r\nDoor\r\nCheck the hinge\r\n" +
                                  u"\r\n  --------- 1 reply ---------\r\n" + u"\r\nBob " + Time() +
                                  u"\r\nDoor, Closed\r\nDone\r\nhttps://example.org/door\r\n" +
                                  u"\r\n  --------- 3 replies ---------\r\n";
  EXPECT_EQ(Text(), expected);
}

TEST_F(ChangemarkDetailsTest, EveryHitOfTheTermIsOnYellowAndNothingElse) {
  view->SetHighlightTerm(DLString(u"hinge"), false, false);
  view->AddCheckviewEntry(DLString(u"The Hinge, then the hinge again"), DLString(u"Ann"), kTime, DLString(u"Ok"),
                          DLString());
  const std::u16string text = Positions();
  const int first = static_cast<int>(text.find(u"Hinge"));
  const int second = static_cast<int>(text.find(u"hinge"));
  // A text not found becomes -1 here and fails; a first hit above 0 also keeps first - 1 a valid
  // position below.
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Highlighted(first + i));
    EXPECT_TRUE(Highlighted(second + i));
  }
  EXPECT_FALSE(Highlighted(first - 1));
  EXPECT_FALSE(Highlighted(first + 5));
  EXPECT_FALSE(Highlighted(0));
}

TEST_F(ChangemarkDetailsTest, AClickOnAWebLinkOpensItAndAFileLinkOrPlainTextDoesNot) {
  view->AddEntry(DLString(u"see https://example.org/plan or file:///etc/passwd here"), DLString(u"Ann"), kTime,
                 DLString(), DLString(), DLString());
  const std::u16string text = Positions();
  {
    testsupport::FakeOpener opener;
    // The clicks that must open nothing come first, while no run of the opener can yet be due to
    // the web link.
    driver.Click(edit, PointOf(static_cast<int>(text.find(u"here")) + 1));
    driver.Click(edit, PointOf(static_cast<int>(text.find(u"file:")) + 3));
    EXPECT_FALSE(opener.Ran()) << "plain text and a file link open nothing";
    driver.Click(edit, PointOf(static_cast<int>(text.find(u"example")) + 2));
    EXPECT_EQ(opener.WaitForArguments(), "https://example.org/plan\n");
  }
}

TEST_F(ChangemarkDetailsTest, AHugeCommentFullOfLinksAndHitsIsShown) {
  std::u16string comment;
  // Each round adds 20 + 30 + 1 = 51 characters with one link and one "org", so the loop stops
  // after 20,561 rounds at 1,048,611 characters.
  for (int i = 0; comment.size() < (1u << 20); ++i) comment += u"https://example.org/" + std::u16string(30, u'a') + u" ";
  view->SetHighlightTerm(DLString(u"org"), true, true);
  view->AddEntry(DLString(comment.c_str()), DLString(u"Ann"), kTime, DLString(), DLString(), DLString());
  EXPECT_EQ(Text().substr(0, 4), u"Ann ");
  // Just under the comment's length, so a text cut off at a much smaller limit fails.
  EXPECT_GT(Text().size(), 1'000'000u);
}

}  // namespace
}  // namespace OXU::testing
