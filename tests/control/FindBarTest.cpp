// The find bar in the information bar, driven as a user drives it on the headless window system
// with the clock stepped by the test: hits stepped through in both directions, the question at
// the document's end, the history, the options menu, the collection of every hit for the results
// dialog, the start-up search and highlight terms, and texts that cannot be searched.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/CDocumentDrawingWnd.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/controls/CommonControls.h"
#include "support/ImageCompare.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/TextSearchHit.h"
#include "ui/shell/TextSearchResults.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/CSearchResultsDlg.h"
#include "view/ZODView.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Three pages: none of "the" on the first, two on the second, one on the third.
constexpr char kThreePages[] = R"(page "One"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 5 text "Alpha" f32 60 780 0 u8 0 255 255 255 0 null
page "Two"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 11 text "The kitchen" f32 60 780 0 u8 0 255 255 255 0 null
0x1027 i32 8 text "the hall" f32 60 600 0 u8 0 255 255 255 0 null
page "Three"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 7 text "the end" f32 60 780 0 u8 0 255 255 255 0 null
)";

std::u16string ItemText(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }

class FindBarTest : public ViewerControlTest {
 protected:
  void OpenThreePages() { Open(PackageFrom(folder, "three", kThreePages)); }
  CFindbarCtrl& Bar() { return *control->GetFindBar(); }
  HWND Combo() { return GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kSearchCombo); }
  HWND Edit() { return reinterpret_cast<HWND>(SendMessageW(Combo(), CBEM_GETEDITCONTROL, 0, 0)); }
  // The box's text as a program sets it, without typing.
  void PutText(const char16_t* text) { SetWindowTextW(Combo(), text); }
  void ClickFind() { driver.Click(GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kFindButton), POINT{6, 8}); }
  // The Find button's arrow, which drops the options down, answered with the command.
  void ChooseOption(UINT command) {
    driver.AnswerMenu(command);
    const HWND find = GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kFindButton);
    driver.Click(find, POINT{ClientSize(find).cx - 4, 8});
  }
  // The page and the hit of the page the view selects; -1, -1 without a selection.
  std::pair<int, int> Selection() {
    bool active = false;
    int page = -1, index = -1;
    control->triadManager->GetView()->GetTextSelection(active, page, index);
    return active ? std::pair{page, index} : std::pair{-1, -1};
  }
  TextSearchResults& Store() { return control->triadManager->GetCurrentDocument()->GetSearchResultStore(); }
  // The next message box is answered, its text kept.
  void AnswerMessage(int answer, std::u16string& text) {
    driver.Answer(Match::Kind(ModalKind::MessageBox),
                  {Action::Run([&text](HWND box) { text = ItemText(box, 0xFFFF); }), Action::End(answer)});
  }

  testsupport::ScratchFolder folder;
};

TEST_F(FindBarTest, TheBarIsShownWithADocumentAndEnterStepsFromHitToHit) {
  Activate();
  ASSERT_NE(control->GetFindBar(), nullptr);
  EXPECT_FALSE(IsWindowVisible(Bar().GetHwnd())) << "no document, no bar";
  OpenThreePages();
  EXPECT_TRUE(IsWindowVisible(Bar().GetHwnd()));
  SetFocus(Edit());
  driver.Type(u"the");
  driver.Key(VK_RETURN);
  EXPECT_EQ(Selection(), std::make_pair(1, 0)) << "the first hit after the first page";
  EXPECT_TRUE(Bar().IsCollecting());
  driver.Key(VK_RETURN);
  EXPECT_EQ(Selection(), std::make_pair(1, 1));
  // F3 released in the box, and F3 with the focus in the document.
  driver.Key(VK_F3);
  EXPECT_EQ(Selection(), std::make_pair(2, 0));
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  std::u16string question;
  AnswerMessage(IDNO, question);
  driver.Key(VK_F3);
  EXPECT_NE(question.find(u"Continue at the beginning?"), std::u16string::npos) << "past the last hit";
}

// How many wait dialogs opened: the window system's hook on sent messages sees each one start.
int waitDialogs = 0;
LRESULT CountWaitDialogs(int, WPARAM, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (sent->message == WM_INITDIALOG && GetDlgItem(sent->hwnd, CGenericStatusDlg::kMarqueeBar) != nullptr &&
      GetDlgItem(sent->hwnd, CGenericStatusDlg::kText) != nullptr)
    ++waitDialogs;
  return 0;
}

// A package without its text index opens with its first page loaded: the first search, which
// finds every hit, loads the others under the wait dialog; later steps read the hits held and
// wait for nothing.
TEST_F(FindBarTest, TheFirstSearchOfAPartlyLoadedDocumentLoadsItsPagesUnderTheWaitDialog) {
  const std::string package = PackageFrom(folder, "unindexed", kThreePages);
  ASSERT_TRUE(std::filesystem::remove(folder.path() / "unindexed" / "Text.idx"));
  Open(package);
  ASSERT_FALSE(control->triadManager->GetCurrentDocument()->AreAllPagesLoaded());
  ASSERT_TRUE(control->NeedsPageLoadForTextSearch());
  waitDialogs = 0;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &CountWaitDialogs, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  PutText(u"the");
  ClickFind();
  const int afterFirst = waitDialogs;
  const auto first = Selection();
  ClickFind();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(afterFirst, 1);
  EXPECT_EQ(first, std::make_pair(1, 0)) << "the step ran inside the dialog";
  EXPECT_EQ(waitDialogs, 1) << "the held hits need no page";
  EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(FindBarTest, TheSameTextInAnotherCaseContinuesAndANewTextStartsAfresh) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  ASSERT_EQ(Selection(), std::make_pair(1, 0));
  PutText(u"THE");
  ClickFind();
  EXPECT_EQ(Selection(), std::make_pair(1, 1)) << "continued from the last hit";
  EXPECT_EQ(Bar().History().size(), 1u) << "one entry for both letter cases";
  EXPECT_EQ(SendMessageW(Combo(), CB_GETCOUNT, 0, 0), 1);

  driver.Advance(1000);
  ASSERT_EQ(Store().GetHitCount(), 3) << "collected while idle";
  PutText(u"hall");
  ClickFind();
  EXPECT_EQ(Store().GetHitCount(), 0) << "the old hits went first";
  EXPECT_EQ(Selection(), std::make_pair(1, 0)) << "the first hit of the new text";
  EXPECT_EQ(Bar().History().size(), 2u);
}

TEST_F(FindBarTest, TypingAnyCharacterMakesTheNextSearchStartAfresh) {
  OpenThreePages();
  SetFocus(Edit());
  driver.Type(u"the");
  driver.Key(VK_RETURN);
  driver.Key(VK_RETURN);
  ASSERT_EQ(Selection(), std::make_pair(1, 1));
  driver.Key(VK_BACK);
  driver.Type(u"e");
  ASSERT_EQ(std::u16string(Bar().GetSearchText().GetData()), u"the");
  driver.Key(VK_RETURN);
  EXPECT_EQ(Selection(), std::make_pair(1, 0)) << "the first hit again";
}

TEST_F(FindBarTest, UpAtTheFirstPageAsksToContinueAtTheEnd) {
  OpenThreePages();
  ChooseOption(CFindbarCtrl::kUp);
  ASSERT_FALSE(Bar().Options().forward);
  PutText(u"end");
  std::u16string question;
  AnswerMessage(IDYES, question);
  ClickFind();
  EXPECT_EQ(question, u"You have searched to the beginning of the document.\r\nContinue at the end?");
  EXPECT_EQ(Selection(), std::make_pair(2, 0)) << "continued from the last page";
  EXPECT_EQ(Bar().GetSearchState(), CFindbarCtrl::kContinuedUp);
}

TEST_F(FindBarTest, WholeWordIsGreyedForAPatternText) {
  OpenThreePages();
  const auto wholeWordLine = [&] {
    const std::string& menu = driver.MenuSnapshots().back();
    const size_t at = menu.find("Find whole word only");
    return menu.substr(at, menu.find('\n', at) - at);
  };
  PutText(u"[abc]");
  ChooseOption(0);
  EXPECT_NE(wholeWordLine().find("greyed"), std::string::npos);
  PutText(u"the");
  ChooseOption(CFindbarCtrl::kWholeWord);
  EXPECT_EQ(wholeWordLine().find("greyed"), std::string::npos);
  EXPECT_TRUE(Bar().Options().wholeWord);
}

TEST_F(FindBarTest, TheResultsDialogGrowsWhileCollectingAndTheCollectionSlowsAfterIt) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  ASSERT_TRUE(Bar().IsCollecting());
  std::vector<std::u16string> captions;
  driver.Answer(Match::Dialog(CSearchResultsDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   captions.push_back(WindowText(dialog).GetData());
                   driver.Advance(30);
                   captions.push_back(WindowText(dialog).GetData());
                   EXPECT_EQ(Bar().CollectInterval(), 0u) << "as fast as messages come while open";
                 }),
                 Action::Click(CSearchResultsDlg::kClose)});
  driver.Click(GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kResultsButton), POINT{6, 8});
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_NE(captions[0].find(u"% searched..."), std::u16string::npos) << std::string(captions[0].begin(), captions[0].end());
  EXPECT_EQ(captions[1], u"Search Results: 3 found");
  EXPECT_EQ(Bar().CollectInterval(), CFindbarCtrl::kSlowCollectInterval);
}

TEST_F(FindBarTest, ADoubleClickOnTheLastRowShowsItsPage) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  driver.Advance(1000);
  ASSERT_EQ(Store().GetHitCount(), 3);
  int rows = -1;
  driver.Answer(Match::Dialog(CSearchResultsDlg::kTemplate), {Action::Run([&](HWND dialog) {
                  const HWND list = GetDlgItem(dialog, CSearchResultsDlg::kList);
                  rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                  RECT last{};
                  last.left = 0;  // the whole row
                  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(rows - 1), reinterpret_cast<LPARAM>(&last));
                  driver.DblClick(list, POINT{last.left + 20, (last.top + last.bottom) / 2});
                })});
  driver.Click(GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kResultsButton), POINT{6, 8});
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(control->GetCurrentPageNumber(), 3) << "the page of the last hit";
  EXPECT_EQ(Store().GetCursorIndex(), 2);
}

// Each hit's text is read back from the list's picture: inside the box of the hit's highlight
// colour every other pixel is the text's, white on dark colours and black on light ones, either
// side of the threshold.
TEST_F(FindBarTest, HitTextsAreWhiteOnDarkHighlightsAndBlackOnLightOnes) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  driver.Advance(1000);
  ASSERT_EQ(Store().GetHitCount(), 3);
  EXPECT_EQ(Store().GetHitAt(0)->GetRuns().front().colour, control->triadManager->GetApp().GetColorA())
      << "hits are found in the application's highlight colour";
  struct Case {
    DLColor highlight;
    uint32_t text;
  };
  const Case cases[] = {{DLColor(0, 0, 128), 0xFFFFFF}, {DLColor(127, 127, 127), 0xFFFFFF}, {DLColor(128, 128, 128), 0}};
  std::vector<std::unique_ptr<TextSearchHit>> recoloured;
  for (int i = 0; i < 3; ++i) {
    auto hit = std::make_unique<TextSearchHit>(*Store().GetHitAt(i));
    std::vector<HitRecord> runs = hit->GetRuns();
    for (HitRecord& run : runs) run.colour = cases[i].highlight;
    hit->SetRuns(std::move(runs));
    recoloured.push_back(std::move(hit));
  }
  Store().Clear();
  for (int page = 0; page < 3; ++page) Store().AddSearchedPage(page);
  for (auto& hit : recoloured) ASSERT_TRUE(Store().AddHit(hit));

  const std::string png = folder.Native("results.png");
  std::vector<RECT> rows(3);
  bool rendered = false;
  driver.Answer(Match::Dialog(CSearchResultsDlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   const HWND list = GetDlgItem(dialog, CSearchResultsDlg::kList);
                   for (int i = 0; i < 3; ++i)
                     SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rows[i]));
                   rendered = driver.RenderToPng(list, png);
                 }),
                 Action::Click(CSearchResultsDlg::kClose)});
  driver.Click(GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kResultsButton), POINT{6, 8});
  ASSERT_TRUE(rendered);
  cairo_surface_t* picture = testsupport::ReadPng(png);
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  const auto* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF; };
  for (int i = 0; i < 3; ++i) {
    const DLColor& c = cases[i].highlight;
    const uint32_t highlight = static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
    RECT box{rows[i].right, rows[i].bottom, rows[i].left, rows[i].top};
    for (int y = rows[i].top; y < rows[i].bottom; ++y)
      for (int x = rows[i].left; x < rows[i].right; ++x)
        if (pixel(x, y) == highlight) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    ASSERT_LT(box.left, box.right) << "row " << i << " shows no highlight";
    int text = 0, wrong = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const uint32_t p = pixel(x, y);
        if (p == highlight) continue;
        ++(p == cases[i].text ? text : wrong);
      }
    EXPECT_GT(text, 0) << "row " << i << " has no text on its highlight";
    EXPECT_EQ(wrong, 0) << "row " << i;
  }
  cairo_surface_destroy(picture);
}

TEST_F(FindBarTest, TheResultsWindowComesBackWhereItWasAndElseCentred) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  driver.Advance(1000);
  const auto openWith = [&](std::function<void(HWND)> step) {
    driver.Answer(Match::Dialog(CSearchResultsDlg::kTemplate), {Action::Run(std::move(step)), Action::Click(CSearchResultsDlg::kClose)});
    driver.Click(GetDlgItem(Bar().GetHwnd(), CFindbarCtrl::kResultsButton), POINT{6, 8});
  };
  CPersistedSettings& settings = control->parameters->GetPersistedSettings();
  const auto centreOffset = [&](HWND dialog) {
    RECT own{}, parent{};
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &parent);
    return std::abs((own.left + own.right) - (parent.left + parent.right)) / 2 +
           std::abs((own.top + own.bottom) - (parent.top + parent.bottom)) / 2;
  };
  for (const char16_t* placement : {u"", u"top left", u"-90000 -90000 -89000 -89000 0"}) {
    settings.SetResultsWindowPosition(placement);
    int offset = -1;
    openWith([&](HWND dialog) { offset = centreOffset(dialog); });
    EXPECT_LE(offset, 1) << std::u16string(placement).size();
  }
  openWith([&](HWND dialog) { MoveWindow(dialog, 40, 30, 420, 260, TRUE); });
  RECT reopened{};
  openWith([&](HWND dialog) { GetWindowRect(dialog, &reopened); });
  EXPECT_EQ(reopened.left, 40);
  EXPECT_EQ(reopened.top, 30);
  EXPECT_EQ(reopened.right - reopened.left, 420);
  EXPECT_EQ(reopened.bottom - reopened.top, 260);
  openWith([&](HWND dialog) { ShowWindow(dialog, SW_MAXIMIZE); });
  EXPECT_EQ(std::u16string(settings.GetResultsWindowPosition().GetData()), u"30 40 290 460 1");
  bool maximized = false;
  openWith([&](HWND dialog) { maximized = IsZoomed(dialog) != FALSE; });
  EXPECT_TRUE(maximized);
}

TEST_F(FindBarTest, TextsThatCannotBeSearchedGiveAMessageAndLeaveTheBarUsable) {
  OpenThreePages();
  std::u16string message;
  AnswerMessage(IDOK, message);
  PutText(std::u16string(40000, u'x').c_str());
  ClickFind();
  EXPECT_EQ(message.rfind(u"Could not find \"", 0), 0u);
  EXPECT_EQ(Bar().GetSearchText().GetLength(), CFindbarCtrl::kMaxSearchText);

  PutText(u"");
  ChooseOption(CFindbarCtrl::kRegularExpression);
  AnswerMessage(IDOK, message);
  PutText(u"regex::(");
  ClickFind();
  EXPECT_EQ(message.rfind(u"Could not find \"regex::(\"\r\n", 0), 0u) << "the engine's reason follows";
  PutText(u"");
  ChooseOption(CFindbarCtrl::kRegularExpression);
  PutText(u"the");
  ClickFind();
  EXPECT_EQ(Selection(), std::make_pair(1, 0));
}

TEST_F(FindBarTest, AStoredHistoryIsBoundedAndTheSettingsKeepTheNewest) {
  std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ViewerSettings><TextSearch><History>";
  for (int i = 0; i < 10000; ++i) file += "<Text>" + std::to_string(i) + "</Text>";
  file += "</History></TextSearch></ViewerSettings>";
  testsupport::WriteBytes(folder.Native("ViewerConfig.xml"), file);
  Activate();
  const std::string block = "persistusersettings=true\nusersettingspath=" + folder.path().string();
  com::Bstr parameters{std::u16string(block.begin(), block.end())};
  ASSERT_EQ(viewer->put_OrlixXParams(parameters.Get()), S_OK);
  PutFilename(PackageFrom(folder, "three", kThreePages));
  ASSERT_TRUE(control->IsDocumentLoaded());
  ASSERT_EQ(Bar().History().size(), CPersistedSettings::kMaxSearchHistory);
  EXPECT_EQ(std::u16string(Bar().History().back().GetData()), u"9999");
  EXPECT_EQ(SendMessageW(Combo(), CB_GETCOUNT, 0, 0), static_cast<LRESULT>(CPersistedSettings::kMaxSearchHistory));
  PutText(u"the");
  ClickFind();
  const std::vector<DLString>& kept = control->parameters->GetPersistedSettings().GetSearchHistory();
  ASSERT_EQ(kept.size(), CPersistedSettings::kMaxSearchHistory);
  EXPECT_EQ(std::u16string(kept.back().GetData()), u"the");
  EXPECT_EQ(Selection(), std::make_pair(1, 0));
}

TEST_F(FindBarTest, TheStartUpSearchSelectsItsFirstHit) {
  Activate();
  com::Bstr parameters(u"searchtextatstartup=Kitchen");
  ASSERT_EQ(viewer->put_OrlixXParams(parameters.Get()), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(std::u16string(Bar().GetSearchText().GetData()), u"Kitchen");
  EXPECT_NE(Selection().first, -1) << "its hit is selected";
}

TEST_F(FindBarTest, HighlightTermsMarkEveryHitAndTheBarShowsThem) {
  Activate();
  com::Bstr parameters(u"highlightterms=Living");
  ASSERT_EQ(viewer->put_OrlixXParams(parameters.Get()), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(Bar().IsTermHitOn());
  EXPECT_EQ(std::u16string(Bar().LastSearchedText().GetData()), u"Living");
  EXPECT_FALSE(control->triadManager->GetView()->GetHighlights().empty());
}

// With regular expressions chosen, terms that do not compile open the next document without
// highlights, and the bar hands back the engine's reason for the control to log.
TEST_F(FindBarTest, HighlightTermsThatDoNotCompileOpenTheDocumentWithoutHighlights) {
  OpenThreePages();
  ChooseOption(CFindbarCtrl::kRegularExpression);
  ASSERT_TRUE(Bar().Options().regularExpression);
  const auto openWithTerms = [&](const char16_t* terms) {
    ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"highlightterms").Get(), com::Bstr(terms).Get(), 0), S_OK);
    OpenThreePages();
    ASSERT_TRUE(control->IsDocumentLoaded());
  };
  openWithTerms(u"kitch(en");
  EXPECT_TRUE(control->triadManager->GetView()->GetHighlights().empty());
  DLString reason;
  EXPECT_FALSE(Bar().ShowTerms(DLString(u"kitch(en"), reason));
  EXPECT_GT(reason.GetLength(), 0);
  // An expression that compiles is highlighted on the same bar.
  openWithTerms(u"kitch.n");
  EXPECT_FALSE(control->triadManager->GetView()->GetHighlights().empty());
  EXPECT_TRUE(Bar().ShowTerms(DLString(u"kitch.n"), reason));
  EXPECT_EQ(reason.GetLength(), 0);
}

// A collection under way stops when its document closes; the bar then reaches no hits, and the
// clock moving on collects nothing.
TEST_F(FindBarTest, TheCollectionStopsWhenTheDocumentCloses) {
  OpenThreePages();
  PutText(u"the");
  ClickFind();
  ASSERT_TRUE(Bar().IsCollecting());
  ASSERT_EQ(viewer->CloseFile(), S_OK);
  EXPECT_FALSE(Bar().IsCollecting());
  EXPECT_EQ(Bar().LastSearchedText().GetLength(), 0);
  driver.Advance(1000);
  EXPECT_FALSE(Bar().IsCollecting());
  Open(PackageFrom(folder, "again", kThreePages));
  EXPECT_EQ(Store().GetHitCount(), 0) << "the next document starts without hits";
}

// A control without its find bar takes the start-up search and the highlight terms and opens
// the document without searching.
TEST_F(FindBarTest, WithoutTheFindBarTheStartUpSearchAndTheTermsDoNothing) {
  Activate();
  control->infoBar->SetChildBar(CInfobarCtrl::ChildBar::kFind, nullptr);
  control->findBar.reset();
  ASSERT_EQ(control->GetFindBar(), nullptr);
  com::Bstr parameters(u"searchtextatstartup=Kitchen\nhighlightterms=Living");
  ASSERT_EQ(viewer->put_OrlixXParams(parameters.Get()), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(control->triadManager->GetView()->GetHighlights().empty());
  EXPECT_EQ(Selection().first, -1);
}

}  // namespace
}  // namespace OXU::testing
