// The drawing window's redaction requests as a user makes them: the page and privacy dialogs
// answered through their fields, the redactions that follow on the edit markup, what a PDF made
// afterwards still shows (pdftotext), refused page texts, the results message, and a run
// cancelled from its status dialog, during which a right click and a second request do nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "OxtPackage.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/com/Bstr.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/CommandOutput.h"
#include "support/PaletteChoice.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/CKestrolinInfo.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "ui/tasks/CFindAndRedactDlg.h"
#include "ui/tasks/CFindAndRedactFromToDlg.h"
#include "ui/tasks/CRedactScriptManagerDlg.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "control/services/CControlParameters.h"
#include "platform/win/controls/CommonControls.h"
#include "ui/tasks/CRedactPagesDlg.h"
#include "ui/tasks/CRedactPatternDlg.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::input::Button;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Pages = CRedactPagesDlg;
using Privacy = CRedactPatternDlg;

constexpr DISPID kMarkupEntityModified = 29;

// Three pages of one line each, with the personal data the privacy dialog looks for on the
// last two.
constexpr char kThreePages[] = R"(page "One"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 16 text "Alpha first page" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Two"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 30 text "Bravo 123-45-6789 ann@mail.org" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Three"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 32 text "Charlie 987-65-4321 bob@mail.org" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
)";

// "Delta" three times on the first page and twice on the second.
constexpr char kFiveDeltas[] = R"(page "One"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 25 text "Delta one Delta two Delta" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Two"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 17 text "Delta three Delta" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
)";

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class RedactionRequestsTest : public MarkupFilesTest {
 protected:
  // Without its text index the package's pages load one by one as a search needs them.
  void OpenThreePages(bool textIndexed = true) { OpenPackage(kThreePages, 3, textIndexed); }
  void OpenPackage(const char* pages, int pageCount, bool textIndexed) {
    const std::string index = PackageFrom(folder, "package", pages);
    if (!textIndexed) {
      std::filesystem::remove(folder.Native("package/Text.idx"));
      for (int page = 0; page < pageCount; ++page)
        std::filesystem::remove(folder.Native("package/page" + std::to_string(page) + ".txt"));
    }
    Open(index);
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
  }
  // Selects the characters first to last of the first page, as the text tool would.
  void SelectText(int first, int last) {
    ZODTextHighlight range;
    range.Set(0, first, last, DLColor());
    ZODCompareView& view = *control->triadManager->GetView();
    view.ClearHighlights();
    view.SetHasHighlights(true);
    view.SetHighlights({range}, false, false);
  }
  CDocumentDrawingWnd& Drawing() { return *control->GetDocumentDrawingWindow(); }
  // The page dialog starts with the choices of the last one the process showed: a step that
  // leaves its exclusion box checked or not, whatever it was.
  Action Excluding(bool on) {
    return Action::Run([this, on](HWND dialog) {
      if ((IsDlgButtonChecked(dialog, Pages::kExclude) == BST_CHECKED) != on) driver.ClickControl(dialog, Pages::kExclude);
    });
  }
  ZODRedlineDocument& Markups() { return *control->triadManager->GetController()->GetActiveRedlineDocument(); }
  // The number of unapplied redactions on each page.
  std::vector<int> RedactionsPerPage() {
    std::vector<int> counts;
    ZODRedlineDocument& markups = Markups();
    for (int page = 0; page < markups.GetPageCount(); ++page) counts.push_back(markups.CountUnappliedRedactions(page));
    return counts;
  }
  // The fill colours of the redactions of a page.
  std::vector<DLColor> RedactionColours(int page) {
    std::vector<DLColor> colours;
    for (const auto& author : Markups().GetPage(page)->GetAuthors())
      for (const auto& element : author->GetElements())
        if (dynamic_cast<const CRedlineBlockoutElement*>(element.get()) != nullptr) colours.push_back(*element->GetBlockoutColor());
    return colours;
  }
  // The text pdftotext reads on each page of a PDF the control makes now.
  std::vector<std::string> PdfPageTexts() {
    const std::string pdf = folder.Native("out.pdf");
    EXPECT_EQ(viewer->ExportPDF(com::Bstr(Widen(pdf)).Get(), 0), S_OK);
    std::vector<std::string> texts;
    for (int page = 1; page <= 3; ++page)
      texts.push_back(testsupport::CommandOutput("pdftotext -f " + std::to_string(page) + " -l " +
                                                 std::to_string(page) + " '" + pdf + "' - 2>&1"));
    return texts;
  }
};

bool HasPdfText() { return std::system("command -v pdftotext >/dev/null") == 0; }

// "1-2" blockouts pages 1 and 2 whole: pdftotext reads nothing there afterwards, and the third
// page as it was. No message follows a page redaction (one would find no answer).
TEST_F(RedactionRequestsTest, DesignatedPagesAreRedactedWholeAndTheOthersStay) {
  if (!HasPdfText()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  OpenThreePages();
  driver.Answer(Match::Dialog(Pages::kTemplate),
                {Action::Click(Pages::kDesignatedPages), Action::SetText(Pages::kPages, u"1-2"), Action::Click(IDOK)});
  Drawing().RedactPages();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{1, 1, 0}));
  const std::vector<std::string> texts = PdfPageTexts();
  EXPECT_EQ(texts[0].find("Alpha"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1].find("Bravo"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[1].find("6789"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("Charlie 987-65-4321 bob@mail.org"), std::string::npos) << texts[2];
}

// Each choice of the dialog names its pages; the choice is there again at the next dialog.
TEST_F(RedactionRequestsTest, EachPageChoiceNamesItsPages) {
  OpenThreePages();
  const struct {
    std::vector<Action> steps;
    std::vector<int> redacted;
  } cases[] = {
      {{Action::Click(Pages::kAllPages), Excluding(false)}, {1, 1, 1}},
      {{Action::Click(Pages::kAllPages), Excluding(true), Action::SetText(Pages::kExcludedPages, u"2")}, {1, 0, 1}},
      {{Action::Click(Pages::kCurrentPage)}, {1, 0, 0}},
      {{Action::Click(Pages::kDesignatedPages), Action::SetText(Pages::kPages, u"3-2")}, {0, 1, 1}},
  };
  for (const auto& c : cases) {
    std::vector<Action> steps = c.steps;
    steps.push_back(Action::Click(IDOK));
    driver.Answer(Match::Dialog(Pages::kTemplate), steps);
    Drawing().RedactPages();
    EXPECT_EQ(RedactionsPerPage(), c.redacted);
    ASSERT_EQ(viewer->Undo(), S_OK);
    EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0, 0})) << "one run, one undo step";
  }
  // The designated choice of the last dialog is the one the next starts with.
  bool designated = false;
  driver.Answer(Match::Dialog(Pages::kTemplate), {Action::Run([&](HWND dialog) {
                                                   designated = IsDlgButtonChecked(dialog, Pages::kDesignatedPages) ==
                                                                BST_CHECKED;
                                                 }),
                                                 Action::Click(IDCANCEL)});
  Drawing().RedactPages();
  EXPECT_TRUE(designated);
}

// The colour picked from the button's palette is the colour the page redactions get.
TEST_F(RedactionRequestsTest, PageRedactionsTakeTheColourPickedFromThePalette) {
  OpenThreePages();
  driver.Answer(Match::Dialog(Pages::kTemplate), {testsupport::PickFromPalette(driver, Pages::kColour),
                                                 Action::Click(Pages::kCurrentPage), Action::Click(IDOK)});
  Drawing().RedactPages();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(RedactionColours(0), std::vector<DLColor>{DLColor::FromColorRef(testsupport::kPaletteBlue)});
}

// A refused text shows the warning, empties its field and keeps the dialog open; Close then
// redacts nothing. Long and huge texts are refused as well, without overflow.
TEST_F(RedactionRequestsTest, RefusedPageTextsKeepTheDialogAndRedactNothing) {
  OpenThreePages();
  const std::u16string refused[] = {u"2-", u"0", u"4", u"1 ,2", u"1,,2", u"1-2-3", u"99999999999",
                                    std::u16string(10000, u','), u"1" + std::u16string(300, u'0')};
  for (const std::u16string& text : refused) {
    std::u16string left = u"?";
    driver.Answer(Match::Dialog(Pages::kTemplate),
                  {Action::Click(Pages::kDesignatedPages), Action::SetText(Pages::kPages, text), Action::Click(IDOK),
                   Action::Run([&](HWND dialog) {
                     char16_t buffer[512] = {};
                     GetDlgItemTextW(dialog, Pages::kPages, buffer, 512);
                     left = buffer;
                   }),
                   Action::Click(IDCANCEL)});
    driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Click(IDOK)});
    Drawing().RedactPages();
    EXPECT_EQ(left, u"") << "the refused field is emptied: " << text.size();
  }
  // Excluding every page leaves none to redact.
  driver.Answer(Match::Dialog(Pages::kTemplate),
                {Action::Click(Pages::kAllPages), Excluding(true), Action::SetText(Pages::kExcludedPages, u"1-3"),
                 Action::Click(IDOK), Action::Click(IDCANCEL)});
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Click(IDOK)});
  Drawing().RedactPages();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Markups().GetUndoEventCount(), 0);
}

// Social security numbers and e-mail addresses: one redaction a hit in the colour picked from
// the palette, the message with the count, and in a PDF made afterwards neither is left while
// the rest of the line is.
TEST_F(RedactionRequestsTest, APrivacyRedactionRemovesTheChosenDataAndSaysHowMuch) {
  if (!HasPdfText()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  OpenThreePages();
  std::u16string message;
  // The results' answer follows the popup's, which the pick adds while the dialog runs.
  const Action answerResults = Action::Run([&](HWND) {
    driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     char16_t buffer[256] = {};
                     GetDlgItemTextW(dialog, CAutoRedactionResultsDlg::kMessage, buffer, 256);
                     message = buffer;
                   }),
                   Action::Click(CAutoRedactionResultsDlg::kOk)});
  });
  driver.Answer(Match::Dialog(Privacy::kTemplate),
                {testsupport::PickFromPalette(driver, Privacy::kColour), Action::Click(Privacy::kEmail), answerResults,
                 Action::Click(IDOK)});
  Drawing().RedactPrivacy();
  EXPECT_EQ(message, u"4 Vivavevu(s) created.");
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(RedactionColours(2), std::vector<DLColor>(2, DLColor::FromColorRef(testsupport::kPaletteBlue)));
  const std::vector<std::string> texts = PdfPageTexts();
  EXPECT_NE(texts[0].find("Alpha first page"), std::string::npos) << texts[0];
  for (const char* gone : {"123-45-6789", "ann@mail.org", "987-65-4321", "bob@mail.org", "6789", "mail"})
    EXPECT_EQ((texts[1] + texts[2]).find(gone), std::string::npos) << gone;
  EXPECT_NE(texts[1].find("Bravo"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("Charlie"), std::string::npos) << texts[2];
}

// A listed address stays readable (its redaction is opened over it) and the others go; a list
// entry that reads like a search (".*@.*") is only that literal text, so it opens nothing.
TEST_F(RedactionRequestsTest, AListedAddressStaysReadable) {
  if (!HasPdfText()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  OpenThreePages();
  PrivacyRedactionSettings& settings = Drawing().PrivacySettings();
  settings.useEmailExceptions = true;
  for (const char16_t* address : {u"ann@mail.org", u".*@.*"})
    settings.emailExceptions.GetItem(settings.emailExceptions.AddItem())->SetFields({address});
  driver.Answer(Match::Dialog(Privacy::kTemplate),
                {Action::Click(Privacy::kSsn), Action::Click(Privacy::kEmail), Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
  Drawing().RedactPrivacy();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  const std::vector<std::string> texts = PdfPageTexts();
  EXPECT_NE(texts[1].find("ann@mail.org"), std::string::npos) << texts[1];
  EXPECT_EQ(texts[2].find("bob@mail.org"), std::string::npos) << texts[2];
  EXPECT_EQ(texts[2].find("mail"), std::string::npos) << texts[2];
}

// Find & Redact through the control's member, answered through its fields: "\[email]" with a
// reason redacts both addresses and says so; a regular expression that does not compile
// redacts nothing and is reported, and the dialog goes on. From/To redacts its range.
TEST_F(RedactionRequestsTest, FindAndRedactRedactsEveryMatchAndReportsABadExpression) {
  OpenThreePages();
  using Find = CFindAndRedactDlg;
  std::vector<std::u16string> messages;
  const auto results = [&] {
    driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     char16_t buffer[256] = {};
                     GetDlgItemTextW(dialog, CAutoRedactionResultsDlg::kMessage, buffer, 256);
                     messages.push_back(buffer);
                   }),
                   Action::Click(CAutoRedactionResultsDlg::kOk)});
  };
  driver.Answer(Match::Dialog(Find::kTemplate),
                {Action::SetText(Find::kReason, u"Privacy"), Action::SetText(Find::kSearch, u"\\[email]"),
                 Action::Run([&](HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Find::kSearch, CBN_EDITCHANGE), 0); }),
                 Action::Click(Find::kRedact), Action::SetText(Find::kSearch, u"regex::("),
                 Action::Run([&](HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Find::kSearch, CBN_EDITCHANGE), 0); }),
                 Action::Click(Find::kRedact), Action::Click(Find::kClose)});
  results();
  std::u16string warning;
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                      char16_t buffer[512] = {};
                                                      GetDlgItemTextW(box, 0xFFFF, buffer, 512);
                                                      warning = buffer;
                                                    }),
                                                    Action::Click(IDOK)});
  results();
  EXPECT_EQ(viewer->ShowFindAndRedactCtrl(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(warning.rfind(u"Invalid search expression: ", 0), 0u) << std::string(warning.begin(), warning.end());
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"2 Vivavevu(s) created.", u"0 Vivavevu(s) created."}));
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 1, 1}));
  using Range = CFindAndRedactFromToDlg;
  driver.Answer(Match::Dialog(Range::kTemplate),
                {Action::SetText(Range::kFrom, u"Alpha"), Action::SetText(Range::kTo, u"page"),
                 Action::Run([&](HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Range::kTo, CBN_EDITCHANGE), 0); }),
                 Action::Click(Range::kRedact), Action::Click(Range::kClose)});
  results();
  EXPECT_EQ(viewer->ShowFindAndRedactFromToCtrl(), S_OK);
  EXPECT_EQ(messages.back(), u"1 Vivavevu(s) created.");
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{1, 1, 1}));
}

// Redact Using Scripts over a scripts folder of one ".xrs" script and one ".txt" file: only the
// script is listed, by its name; Redact is disabled until one is checked; a checked script that
// fails its check is reported and nothing runs; checking the second and fourth of four scripts
// runs those two and puts them first in the recent list, the others after them in list order.
TEST_F(RedactionRequestsTest, RedactUsingScriptsRunsTheCheckedScriptsOnly) {
  using Manager = CRedactScriptManagerDlg;
  OpenThreePages();
  const auto script = [&](const std::string& leaf, const std::string& term) {
    testsupport::WriteBytes(folder.Native(leaf), "<RedactionScript version=\"3\"><RedactionCommand><SearchString string=\"" +
                                                     term + "\"/></RedactionCommand></RedactionScript>");
    return Widen(folder.Native(leaf));
  };
  std::filesystem::create_directory(folder.Native("scripts"));
  script("scripts/a.xrs", "Alpha");
  testsupport::WriteBytes(folder.Native("scripts/b.txt"), "!redact!x\nBravo\n");
  ASSERT_TRUE(control->parameters->SetParameter(u"redactionscriptsdirectory", Widen(folder.Native("scripts")).c_str()));
  std::vector<std::u16string> shown;
  bool redactEnabled = true;
  const auto items = [&](HWND dialog) {
    shown.clear();
    HWND list = GetDlgItem(dialog, Manager::kScripts);
    for (LRESULT i = 0; i < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++i) {
      char16_t buffer[256] = {};
      LVITEMW item{};
      item.iSubItem = 0;
      item.pszText = buffer;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      shown.push_back(buffer);
    }
    redactEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  };
  driver.Answer(Match::Dialog(Manager::kTemplate), {Action::Run(items), Action::Click(IDCANCEL)});
  control->RedactUsingScripts();
  EXPECT_EQ(shown, std::vector<std::u16string>{u"a"});
  EXPECT_FALSE(redactEnabled) << "nothing checked";

  // Four scripts known, the third one of a later format.
  const std::vector<std::u16string> paths = {script("s1.xrs", "Alpha"), script("s2.xrs", "Bravo"),
                                             Widen(folder.Native("s3.xrs")), script("s4.xrs", "Charlie")};
  testsupport::WriteBytes(folder.Native("s3.xrs"), "<RedactionScript version=\"99\"/>");
  std::u16string joined;
  for (const std::u16string& path : paths) joined += (joined.empty() ? u"" : u"<|>") + path;
  CRedactionOptions& options = control->parameters->GetRedactionOptions();
  options.SetOption(CRedactionOptions::kRecentScripts, joined.c_str());
  const auto check = [](int index) {
    return Action::Run([index](HWND dialog) {
      LVITEMW state{};
      state.stateMask = LVIS_STATEIMAGEMASK;
      state.state = INDEXTOSTATEIMAGEMASK(2);
      SendDlgItemMessageW(dialog, Manager::kScripts, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    });
  };
  driver.Answer(Match::Dialog(Manager::kTemplate),
                {check(1), check(2), Action::Click(IDOK), Action::Run(items), Action::Click(IDCANCEL)});
  // The control reports the script by name to the host, then in its error dialog.
  constexpr int kErrorDialog = 478;
  driver.Answer(Match::Dialog(kErrorDialog), {Action::Key(VK_RETURN)});
  std::u16string reported;
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kRequestInfoMessageDisplay && params.cArgs >= 2 && params.rgvarg[params.cArgs - 2].vt == VT_BSTR)
      reported = com::BstrView(params.rgvarg[params.cArgs - 2].bstrVal);
  };
  control->RedactUsingScripts();
  log->reply = nullptr;
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_NE(reported.find(u"s3.xrs"), std::u16string::npos) << std::string(reported.begin(), reported.end());
  EXPECT_EQ(shown.size(), 4u) << "the dialog stayed";
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0, 0})) << "nothing ran";

  driver.Answer(Match::Dialog(Manager::kTemplate), {check(1), check(3), Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
  control->RedactUsingScripts();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 1, 1}));
  std::vector<std::u16string> recent;
  for (const DLString& path : options.GetRecentScripts()) recent.emplace_back(path.GetData());
  EXPECT_EQ(recent, (std::vector<std::u16string>{paths[1], paths[3], paths[0], paths[2]}));
}

// A script with a long name widens the list's one column to show it whole. Where the host does
// not let the user change the scripts (the markup may not be edited), Add..., New..., Modify...
// and Remove... are hidden and the list reaches as far right as the buttons did; the known
// scripts can still be checked and run.
TEST_F(RedactionRequestsTest, RedactUsingScriptsWithoutScriptEditingHidesTheEditingButtons) {
  using Manager = CRedactScriptManagerDlg;
  OpenThreePages();
  const std::string longName = folder.Native(std::string(80, 'n') + ".xrs");
  testsupport::WriteBytes(longName, "<RedactionScript version=\"3\"><RedactionCommand><SearchString string=\"Alpha\"/>"
                                    "</RedactionCommand></RedactionScript>");
  control->parameters->GetRedactionOptions().SetOption(CRedactionOptions::kRecentScripts, Widen(longName).c_str());
  struct Seen {
    std::vector<bool> buttons;
    long listRight = 0, modifyRight = 0, column = 0, listWidth = 0;
  };
  const auto look = [](Seen& seen) {
    return Action::Run([&seen](HWND dialog) {
      seen.buttons.clear();
      for (int id : {Manager::kAdd, Manager::kNew, Manager::kModify, Manager::kRemove})
        seen.buttons.push_back(IsWindowVisible(GetDlgItem(dialog, id)) != FALSE);
      RECT list{}, modify{};
      GetWindowRect(GetDlgItem(dialog, Manager::kScripts), &list);
      GetWindowRect(GetDlgItem(dialog, Manager::kModify), &modify);
      seen.listRight = list.right;
      seen.modifyRight = modify.right;
      seen.listWidth = list.right - list.left;
      seen.column = static_cast<long>(SendDlgItemMessageW(dialog, Manager::kScripts, LVM_GETCOLUMNWIDTH, 0, 0));
    });
  };
  Seen editable, fixed;
  driver.Answer(Match::Dialog(Manager::kTemplate), {look(editable), Action::Click(IDCANCEL)});
  control->RedactUsingScripts();
  EXPECT_EQ(editable.buttons, (std::vector<bool>{true, true, true, true}));
  EXPECT_GT(editable.column, editable.listWidth) << "the column was not widened for the long name";
  EXPECT_LT(editable.listRight, editable.modifyRight);

  control->GetRightsInfo()->Local().markupEdit = false;
  driver.Answer(Match::Dialog(Manager::kTemplate),
                {look(fixed),
                 Action::Run([](HWND dialog) {
                   LVITEMW state{};
                   state.stateMask = LVIS_STATEIMAGEMASK;
                   state.state = INDEXTOSTATEIMAGEMASK(2);
                   SendDlgItemMessageW(dialog, Manager::kScripts, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
                 }),
                 Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
  control->RedactUsingScripts();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(fixed.buttons, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(fixed.listRight, fixed.modifyRight) << "the list does not reach the buttons' right edge";
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{1, 0, 0})) << "the known script did not run";
}

// With its last four digits left visible a number keeps them; the name search reads the parts
// typed; the choices are there again at the next dialog.
TEST_F(RedactionRequestsTest, RevealingTheLastFourDigitsKeepsThem) {
  if (!HasPdfText()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  OpenThreePages();
  driver.Answer(Match::Dialog(Privacy::kTemplate),
                {Action::Click(Privacy::kRevealLastFour), Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CAutoRedactionResultsDlg::kTemplate), {Action::Click(CAutoRedactionResultsDlg::kOk)});
  Drawing().RedactPrivacy();
  const std::vector<std::string> texts = PdfPageTexts();
  for (const char* gone : {"123-45", "987-65"}) EXPECT_EQ((texts[1] + texts[2]).find(gone), std::string::npos) << gone;
  EXPECT_NE(texts[1].find("6789 ann@mail.org"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("4321 bob@mail.org"), std::string::npos) << texts[2];
  bool ssnAgain = false;
  driver.Answer(Match::Dialog(Privacy::kTemplate), {Action::Run([&](HWND dialog) {
                                                     ssnAgain = IsDlgButtonChecked(dialog, Privacy::kSsn) == BST_CHECKED;
                                                   }),
                                                   Action::Click(IDCANCEL)});
  Drawing().RedactPrivacy();
  EXPECT_TRUE(ssnAgain);
}

// The user presses Cancel in the status dialog as the first redaction is made (the host hears
// of it): the edit markup is as before the run, with the user's own step still the one Undo
// takes back; and no message follows. A right click and a second request during the run open
// nothing (an unexpected menu or dialog would fail the test). The privacy dialog (whose pages
// must load first: the package has no text index), a script file and a list of them run this
// way.
TEST_F(RedactionRequestsTest, ACancelledRunIsTakenBackWholeAndNothingElseStartsDuringIt) {
  OpenThreePages(false);
  CreateLineAndBlockout();
  const int count = Markups().GetUndoEventCount();
  const int position = Markups().GetUndoPosition();
  const std::vector<int> before = RedactionsPerPage();
  const std::string script = folder.Native("ssn.xrs");
  testsupport::WriteBytes(script, "<RedactionScript version=\"3\"><RedactionCommand><SearchString string=\"[:ssn:]\"/>"
                                  "</RedactionCommand><RedactionCommand><SearchString string=\"[:email:]\"/>"
                                  "</RedactionCommand></RedactionScript>");
  const std::function<void()> requests[] = {
      [&] {
        driver.Answer(Match::Dialog(Privacy::kTemplate),
                      {Action::Click(Privacy::kEmail), Action::Click(IDOK)});
        Drawing().RedactPrivacy();
      },
      [&] {
        INT created = -1;
        EXPECT_EQ(viewer->RedactFromScript(com::Bstr(Widen(script)).Get(), &created), S_OK);
        EXPECT_EQ(created, 0);
      },      // Cancel ends a list of scripts whole: the second never runs.
      [&] { EXPECT_EQ(control->RedactFromScripts({DLString(Widen(script).c_str()), DLString(Widen(script).c_str())}), 0); },
  };
  for (const auto& request : requests) {
    // The host hears of the markups changed before the run first.
    driver.PumpUntilIdle();
    int made = 0;
    log->reply = [&](DISPID id, DISPPARAMS&) {
      if (id != kMarkupEntityModified || ++made > 1) return;
      CGenericStatusDlg* status = Drawing().ActiveStatus();
      ASSERT_NE(status, nullptr) << "the run goes under the status dialog";
      driver.Click(Drawing().GetHwnd(), POINT{200, 150}, Button::Right);
      Drawing().RedactPages();
      driver.ClickControl(status->GetWindow(), CGenericStatusDlg::kCancel);
    };
    request();
    log->reply = nullptr;
    EXPECT_GE(made, 1);
    EXPECT_TRUE(Drawing().WasLastRedactionCancelled());
    EXPECT_TRUE(driver.MenuSnapshots().empty());
    EXPECT_EQ(RedactionsPerPage(), before);
    EXPECT_EQ(Markups().GetUndoEventCount(), count);
    EXPECT_EQ(Markups().GetUndoPosition(), position);
  }
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0, 0})) << "the user's blockout was the step before";
}

// The engine's redaction of every text like the selection (the automatic blockout tool asks for
// it at the release): each of the five "Delta"s is blocked out, in one step that Undo takes back.
TEST_F(RedactionRequestsTest, TextLikeTheSelectionIsBlockedOutEverywhereInOneStep) {
  OpenPackage(kFiveDeltas, 2, true);
  const int count = Markups().GetUndoEventCount();
  SelectText(0, 4);
  CDLUICallback& engine = *control;
  EXPECT_TRUE(engine.RedactLikeSelection());
  EXPECT_FALSE(Drawing().WasLastRedactionCancelled());
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{3, 2}));
  EXPECT_EQ(Markups().GetUndoEventCount(), count + 1);
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0}));
}

// Without a text index the pages load for the search under the status dialog; Cancel there, as
// the first blockout is made, leaves none of them and the undo list as it was.
TEST_F(RedactionRequestsTest, TextLikeTheSelectionCancelledWhilePagesLoadLeavesNothing) {
  OpenPackage(kFiveDeltas, 2, false);
  const int count = Markups().GetUndoEventCount();
  const int position = Markups().GetUndoPosition();
  SelectText(0, 4);
  int made = 0;
  log->reply = [&](DISPID id, DISPPARAMS&) {
    if (id != kMarkupEntityModified || ++made > 1) return;
    CGenericStatusDlg* status = Drawing().ActiveStatus();
    ASSERT_NE(status, nullptr) << "the run goes under the status dialog";
    driver.ClickControl(status->GetWindow(), CGenericStatusDlg::kCancel);
  };
  CDLUICallback& engine = *control;
  EXPECT_FALSE(engine.RedactLikeSelection());
  log->reply = nullptr;
  EXPECT_GE(made, 1);
  EXPECT_TRUE(Drawing().WasLastRedactionCancelled());
  EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0}));
  EXPECT_EQ(Markups().GetUndoEventCount(), count);
  EXPECT_EQ(Markups().GetUndoPosition(), position);
}

// A long script with a damaged line (bytes that are no UTF-8), or with more steps than a script
// may have, is refused whole: the message the user gets names the file and the line, and the
// edit markup stays as it was. Ten thousand good commands before the damage change nothing
// either.
TEST_F(RedactionRequestsTest, ADamagedOrOverlongScriptNamesItsFileAndLineAndChangesNothing) {
  OpenThreePages();
  std::string commands;
  for (int i = 0; i < 10000; ++i) commands += "!redact!Reason\nBravo\n";
  std::string padded = "!redact!Reason\n";
  while (padded.size() < (1 << 20)) padded += "Charlie\n";
  const struct {
    std::string name, bytes, line;
  } cases[] = {
      {"damaged.txt", padded + "caf\xC3(\n", "line " + std::to_string(1 + (padded.size() - 15) / 8 + 1)},
      {"long.txt", commands + "caf\xC3(\n", "line 20001"},
      {"steps.txt", commands + commands, "line 20001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Native(c.name);
    testsupport::WriteBytes(path, c.bytes);
    std::u16string shown;
    log->reply = [&](DISPID id, DISPPARAMS& params) {
      if (id == kRequestInfoMessageDisplay && params.cArgs >= 2 && params.rgvarg[params.cArgs - 2].vt == VT_BSTR)
        shown = com::BstrView(params.rgvarg[params.cArgs - 2].bstrVal);
    };
    driver.Answer(Match::Kind(ModalKind::Dialog), {Action::Key(VK_RETURN)});
    INT created = -1;
    EXPECT_EQ(viewer->RedactFromScript(com::Bstr(Widen(path)).Get(), &created), S_OK);
    log->reply = nullptr;
    EXPECT_EQ(created, 0);
    const std::string text(shown.begin(), shown.end());
    EXPECT_NE(text.find(c.name), std::string::npos) << text;
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    EXPECT_EQ(RedactionsPerPage(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Markups().GetUndoEventCount(), 0);
  }
}

}  // namespace
}  // namespace OXU::testing
