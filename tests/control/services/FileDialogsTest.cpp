// The file manager's dialogs, answered through the window system's test driver: the filter a
// save takes its extension from, the names and folders each dialog proposes, the host's events
// in their place, the signature mark requests, save targets that cannot be written, filter
// lists that do not fit, and the list of redaction scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "FileRequestControl.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/Win.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::kFileNameControl;
using oxu::win::kFileTypeControl;
using oxu::win::kFolderControl;
using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Reads the name and folder fields of a file dialog and, with id 0xFFFF, the text of a message
// box. The zeroed buffer gives an empty string when the control is missing, and a text over 511
// characters is cut.
std::u16string ItemText(HWND dialog, int id) {
  char16_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return text;
}

std::u16string U(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// A dialog blocks the call that opens it, so a test queues its answers on the driver first and
// calls the file manager afterwards. An answer notes what the dialog shows and then closes it; the
// test checks the noted texts, the returned name and what the control recorded.
class FileDialogsTest : public DriverTest {
 protected:
  // Only the markup and export folders are set as parameters. The raster and stamp folders are
  // just created, and the test that needs them hands them over as the control's recent folders.
  // The title "plan.dwg" is what the proposed names are derived from, such as "plan_dwg.pdf".
  FileDialogsTest() {
    for (const char* sub : {"markups", "exports", "rasters", "stamps"}) std::filesystem::create_directory(folder.path() / sub);
    control.parameters.SetParameter(u"markupdirectory", Wide(folder.Native("markups")));
    control.parameters.SetParameter(u"exportdirectory", Wide(folder.Native("exports")));
    control.documentTitle = u"plan.dwg";
    control.sourceExtension = u"dwg";
  }

  // Answers the next file dialog: what it shows is noted, then the name is typed with the
  // filter chosen and OK clicked (Cancel for an empty name).
  void AnswerDialog(const std::u16string& name, int filter = 0) {
    // The texts are noted first, since later steps overwrite the name and close the dialog. The
    // step runs only when the dialog opens, so it stores into members, which outlive this method.
    std::vector<Action> steps{Action::Run([this](HWND dialog) {
      shownTitle = WindowText(dialog);
      shownName = ItemText(dialog, kFileNameControl);
      shownFolder = ItemText(dialog, kFolderControl);
    })};
    if (name.empty()) {
      steps.push_back(Action::Click(IDCANCEL));
    } else {
      steps.push_back(Action::SetText(kFileNameControl, name));
      // The filter must be chosen before OK, because a save takes its extension from the filter
      // selected at that moment.
      steps.push_back(Action::Select(kFileTypeControl, filter));
      steps.push_back(Action::Click(IDOK));
    }
    driver.Answer(Match::Kind(ModalKind::FileDialog), steps);
  }

  static std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
  }

  // Members are built in this order and destroyed in reverse: the control exists before the file
  // manager gets its address and outlives it.
  testsupport::ScratchFolder folder;
  FileRequestControl control;
  ZODFileIO files{nullptr, &control};
  std::u16string shownTitle, shownName, shownFolder;
};

TEST_F(FileDialogsTest, ASavedNameTakesTheChosenFiltersExtensionUnlessAllFiles) {
  struct Case {
    int filter;
    const char* expected;
  };
  // Filter 0 turns the typed "notes" into "notes.xrl"; filter 1, for all files, leaves it without
  // an extension. The typed name has no folder, so it lands in the markup folder the dialog opened
  // in.
  for (const Case& c : {Case{0, "markups/notes.xrl"}, Case{1, "markups/notes"}}) {
    AnswerDialog(u"notes", c.filter);
    DLString name(u"untouched");
    ASSERT_TRUE(files.BrowseMarkupSaveAs(DLString(), name)) << c.filter;
    EXPECT_EQ(Narrow(name), folder.Native(c.expected));
    EXPECT_EQ(shownTitle, u"Save Markup File");
    EXPECT_EQ(Narrow(DLString(shownFolder.c_str())), folder.Native("markups"));
    EXPECT_EQ(files.GetLastDialogFileName().GetLength(), 0);
  }
}

TEST_F(FileDialogsTest, EachDialogProposesItsNameInItsFolder) {
  // With the parameter empty, the raster image dialog has to open in the control's recent folder,
  // so this line and the next go together.
  control.parameters.SetParameter(u"markuprasterdirectory", DLString());
  control.recentRasterFolder = Wide(folder.Native("rasters"));
  control.recentStampFolder = Wide(folder.Native("stamps"));
  struct Case {
    std::function<bool(ZODFileIO&, DLString&)> browse;
    const char16_t* title;
    const char16_t* name;
    const char* folder;  // under the scratch folder; null: not checked
  };
  // The title "plan.dwg" gives three forms of name: PDF, TIFF and CSF turn the dot into an
  // underscore and add their own extension ("plan_dwg.tif"), the view picture swaps the extension
  // ("plan.jpg"), and the download keeps the title. A DXF save takes "/x/review.xrl" as
  // "review.dxf" in the markup folder, dropping the folder given. Opening a markup shows the name
  // passed in, while opening a document starts empty.
  const Case cases[] = {
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportPDF(n); }, u"Export to PDF", u"plan_dwg.pdf", "exports"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportTiff(n); }, u"Export to TIFF", u"plan_dwg.tif", "exports"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportCSF(n); }, u"Publish to CSF", u"plan_dwg.csf", "exports"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseSaveViewAsJPG(n); }, u"Save View As JPG", u"plan.jpg", "exports"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTextCompareReport(n); }, u"Export Text Compare Report",
       u"plan_dwg_TextCompare.pdf", "exports"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseDownloadOriginal(n); }, u"Download Original to Local File",
       u"plan.dwg", nullptr},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupSaveAsDXF(u"/x/review.xrl", n); }, u"Save Markup As DXF",
       u"review.dxf", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampTemplateSaveAs(u"seal.xsp", n); }, u"Save Stamp File",
       u"seal.xsp", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTakeoffTemplateSaveAs(u"", n); }, u"Save Takeoff Template File",
       u"", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseForDocument(n); }, u"Open File", u"", nullptr},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupForReview(n); }, u"Open Markup File for Review",
       u"untouched", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupForEdit(n); }, u"Open Markup File for Edit", u"untouched", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampTemplate(n); }, u"Open Stamp File for Edit", u"", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseRasterMarkupImage(n); }, u"Select Image File", u"", "rasters"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampEntity(n); }, u"Select Stamp File", u"", "stamps"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTakeoffTemplate(n); }, u"Open Takeoff Template", u"", "markups"},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseSignatureImageSave(n, 1); }, u"PNG Files", u"Initials.png", nullptr},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTakeoffCsvExport(n, nullptr); }, u"Export As CSV", u"plan.csv",
       nullptr},
  };
  for (const Case& c : cases) {
    AnswerDialog(u"");  // cancelled: the name stays
    DLString name(u"untouched");
    EXPECT_FALSE(c.browse(files, name)) << Narrow(DLString(c.title));
    EXPECT_EQ(U(name), u"untouched");
    EXPECT_EQ(shownTitle, c.title);
    EXPECT_EQ(shownName, c.name) << Narrow(DLString(c.title));
    if (c.folder) {
      EXPECT_EQ(Narrow(DLString(shownFolder.c_str())), folder.Native(c.folder)) << Narrow(DLString(c.title));
    }
  }
}

TEST_F(FileDialogsTest, AKindTheHostHandlesFiresItsEventInsteadOfTheDialog) {
  files.RegisterHostRequest(kRequestMarkupReview);
  DLString name(u"given.xrl");
  EXPECT_FALSE(files.BrowseMarkupForReview(name));  // no dialog: none is answered
  // Comparing the whole list shows that the event fired exactly once and with the right kind.
  EXPECT_EQ(control.firedRequests, std::vector<int>{kRequestMarkupReview});
  EXPECT_EQ(U(name), u"given.xrl");

  AnswerDialog(u"");  // another kind still shows its dialog, with the name given
  EXPECT_FALSE(files.BrowseMarkupForEdit(name));
  EXPECT_EQ(shownName, u"given.xrl");
  EXPECT_EQ(control.firedRequests.size(), 1u);
}

TEST_F(FileDialogsTest, EveryRequestKindFiresItsEventWhenTheHostTakesThemAll) {
  // No answers are queued in this test, so a kind that was not routed would open a dialog with
  // nobody to answer it.
  files.RouteRequestsToHost();
  using Browse = bool (ZODFileIO::*)(DLString&);
  using BrowseProposed = bool (ZODFileIO::*)(const DLString&, DLString&);
  // Each number is the kind the control receives. Two tables are needed because one pointer type
  // cannot hold both method signatures.
  const std::pair<Browse, int> plain[] = {
      {&ZODFileIO::BrowseForDocument, 0},       {&ZODFileIO::BrowseMarkupForReview, 1},
      {&ZODFileIO::BrowseMarkupForEdit, 2},     {&ZODFileIO::BrowseDownloadOriginal, 5},
      {&ZODFileIO::BrowseStampTemplate, 6},     {&ZODFileIO::BrowseSaveViewAsJPG, 8},
      {&ZODFileIO::BrowseExportPDF, 9},         {&ZODFileIO::BrowseExportTiff, 10},
      {&ZODFileIO::BrowseExportCSF, 12},        {&ZODFileIO::BrowseRasterMarkupImage, 13},
      {&ZODFileIO::BrowseTextCompareReport, 14}, {&ZODFileIO::BrowseStampEntity, 23},
      {&ZODFileIO::BrowseTakeoffTemplate, 25},
  };
  const std::pair<BrowseProposed, int> proposed[] = {{&ZODFileIO::BrowseMarkupSaveAs, 3},
                                                     {&ZODFileIO::BrowseMarkupSaveAsDXF, 4},
                                                     {&ZODFileIO::BrowseStampTemplateSaveAs, 7},
                                                     {&ZODFileIO::BrowseTakeoffTemplateSaveAs, 24}};
  // The expected list grows in calling order, so the one comparison at the end checks the kinds,
  // their order and that no event fired twice.
  std::vector<int> expected;
  DLString name(u"untouched");
  for (const auto& [browse, kind] : plain) {
    EXPECT_FALSE((files.*browse)(name)) << kind;
    expected.push_back(kind);
  }
  for (const auto& [browse, kind] : proposed) {
    EXPECT_FALSE((files.*browse)(u"a.xrl", name)) << kind;
    expected.push_back(kind);
  }
  EXPECT_EQ(control.firedRequests, expected);
  EXPECT_EQ(U(name), u"untouched");
}

TEST_F(FileDialogsTest, IntegrationRoutingWithoutAManagerAnswersWithoutDialogsExceptTheOwnOnes) {
  files.RouteRequestsToIntegration();  // this control cannot serve an integration
  ASSERT_TRUE(files.IsIntegrationRouting());
  ASSERT_EQ(files.GetIntegrationManager(), nullptr);
  DLString name(u"untouched");
  // The three exports and the compare report answer true and yet leave the name as it was, as the
  // check below shows. So true under this routing does not mean that a file name was chosen. The
  // five calls after them answer false.
  EXPECT_TRUE(files.BrowseExportPDF(name));
  EXPECT_TRUE(files.BrowseExportTiff(name));
  EXPECT_TRUE(files.BrowseExportCSF(name));
  EXPECT_TRUE(files.BrowseTextCompareReport(name));
  EXPECT_FALSE(files.BrowseDownloadOriginal(name));
  EXPECT_FALSE(files.BrowseForDocument(name));
  EXPECT_FALSE(files.BrowseMarkupForReview(name));
  EXPECT_FALSE(files.BrowseMarkupSaveAs(u"a.xrl", name));
  EXPECT_FALSE(files.BrowseStampEntity(name));
  EXPECT_EQ(U(name), u"untouched");
  AnswerDialog(u"view");  // the view picture is the control's own business
  ASSERT_TRUE(files.BrowseSaveViewAsJPG(name));
  EXPECT_EQ(Narrow(name), folder.Native("exports/view.jpg"));
  EXPECT_TRUE(control.firedRequests.empty());
}

TEST_F(FileDialogsTest, ARedactionScriptTakesItsExtensionFromTheFirstFilterOnly) {
  struct Case {
    int filter;
    const char* expected;
  };
  for (const Case& c : {Case{0, "script1.xrs"}, Case{1, "script1"}}) {
    // The script name is typed as a full path, so the result does not depend on the folder the
    // dialog opens in.
    driver.Answer(Match::Kind(ModalKind::FileDialog),
                  {Action::Run([this](HWND dialog) { shownTitle = WindowText(dialog); }),
                   Action::SetText(kFileNameControl, Wide(folder.Native("script1")).GetData()),
                   Action::Select(kFileTypeControl, c.filter), Action::Click(IDOK)});
    DLString name;
    ASSERT_TRUE(files.BrowseRedactionScript(name, false, nullptr));
    EXPECT_EQ(Narrow(name), folder.Native(c.expected));
    EXPECT_EQ(shownTitle, u"Save As");  // the system's title
  }
}

TEST_F(FileDialogsTest, ASignatureImageComesFromTheHostOrFromADialogTitledByItsType) {
  struct Case {
    int type;
    const char16_t* title;
  };
  for (const Case& c : {Case{4, u"Seal Image File Required"}, Case{1, u"Initials File Required"},
                        Case{0, u"Signature File Required"}}) {
    driver.Answer(Match::Caption(c.title), {Action::Click(IDCANCEL)});
    DLString name(u"untouched");
    // Starts as true so that the check below proves the call cleared it.
    bool handled = true;
    EXPECT_FALSE(files.GetSignatureImageFile(name, c.type, handled));
    EXPECT_FALSE(handled);
    EXPECT_EQ(U(name), u"untouched");
  }
  EXPECT_EQ(control.signatureRequests, (std::vector<int>{4, 1, 0}));

  files.RouteRequestsToIntegration();  // asked whatever the routing
  control.hostHandles = true;
  control.hostSignatureFile = u"/host/sig.png";
  DLString name;
  bool handled = false;
  // The host supplies the file, so no dialog is queued, and the integration routing set above does
  // not keep the question from it.
  ASSERT_TRUE(files.GetSignatureImageFile(name, 2, handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(U(name), u"/host/sig.png");
}

TEST_F(FileDialogsTest, ATargetThatCannotBeWrittenGivesTheMessageAndTheDialogAgain) {
  // Opening a pipe for writing without waiting fails as long as it has no reader, even for root,
  // whom file modes would not stop. The pipe still exists as a name, so the dialog first asks
  // whether to replace it.
  ASSERT_EQ(mkfifo(folder.Native("markups/busy.xrl").c_str(), 0600), 0);  // nobody reads it
  testsupport::WriteBytes(folder.Native("markups/keep.xrl"), "kept");
  std::u16string message, caption, nameShownAgain;
  // One call below uses all five answers, in this order: dialog, replace question, not-writable
  // message, dialog again, replace question. They must be queued before that call, because it does
  // not return between the two dialogs.
  driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::SetText(kFileNameControl, u"busy.xrl"), Action::Click(IDOK)});
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Click(IDYES)});  // replace it? yes
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                       message = ItemText(box, 0xFFFF);
                                                       caption = WindowText(box);
                                                     }),
                                                     Action::Click(IDOK)});
  // The second dialog starts with an empty name: neither "proposed.xrl" nor the refused "busy.xrl"
  // comes back.
  driver.Answer(Match::Kind(ModalKind::FileDialog),
                {Action::Run([&](HWND dialog) { nameShownAgain = ItemText(dialog, kFileNameControl); }),
                 Action::SetText(kFileNameControl, u"keep.xrl"), Action::Click(IDOK)});
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Click(IDYES)});
  DLString name;
  ASSERT_TRUE(files.BrowseMarkupSaveAs(u"proposed.xrl", name));
  EXPECT_EQ(Narrow(name), folder.Native("markups/keep.xrl"));
  EXPECT_EQ(message, u"\nFile is not writable.\nIt may be in use by another person or program.\nPlease use a different file name.");
  EXPECT_EQ(caption, u"Save Markup File");
  EXPECT_EQ(nameShownAgain, u"");
  // Choosing a file to replace leaves it whole: only the save that follows replaces it.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("markups/keep.xrl")), "kept");
}

TEST_F(FileDialogsTest, AFilterListIsCutAtAWholeFilterAndALongNameIsRefused) {
  std::vector<DLString> descriptions, patterns;
  // Counts characters as the filter buffer does: description, zero, pattern, zero for each filter,
  // and one closing zero for the list. Filter 0 has 30 and 4 characters, so it needs 36 and brings
  // the count to 37.
  size_t used = 1;  // the closing zero
  size_t fitting = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string description = "Filter number " + std::to_string(i) + " of a long list";
    const std::string pattern = "*.e" + std::to_string(i);
    descriptions.push_back(Wide(description));
    patterns.push_back(Wide(pattern));
    used += description.size() + pattern.size() + 2;
    if (used <= static_cast<size_t>(ZODFileIO::kFilterBufferLength)) fitting = static_cast<size_t>(i) + 1;
  }
  // Unless the list is longer than the buffer, nothing is cut and the test shows nothing.
  ASSERT_LT(fitting, descriptions.size());
  LRESULT shownFilters = 0;
  std::u16string lastShown;
  driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::Run([&](HWND dialog) {
                                                       HWND types = GetDlgItem(dialog, kFileTypeControl);
                                                       shownFilters = SendMessageW(types, CB_GETCOUNT, 0, 0);
                                                       char16_t text[128] = {};
                                                       SendMessageW(types, CB_GETLBTEXT, shownFilters - 1,
                                                                    reinterpret_cast<LPARAM>(text));
                                                       lastShown = text;
                                                     }),
                                                     Action::Click(IDCANCEL)});
  DLString name;
  EXPECT_FALSE(files.RunFileDialog(descriptions, patterns, DLString(), name, true, 0, DLString()));
  EXPECT_EQ(static_cast<size_t>(shownFilters), fitting);
  EXPECT_EQ(lastShown, U(descriptions[fitting - 1]));

  // 260 is the Windows limit for a path with its closing zero, so 260 characters are one too many.
  // The call must refuse before it opens a window.
  DLString tooLong(std::u16string(260, u'a').c_str());
  EXPECT_FALSE(files.RunFileDialog(descriptions, patterns, DLString(), tooLong, true, 0, DLString()));  // no dialog
}

TEST_F(FileDialogsTest, TheScriptListIsFilledFromTheScriptsFolderWhileItIsEmpty) {
  // The mix covers the scan's rule: "c.XRS" counts despite its capitals, "xrs" counts without a
  // dot, "notes.txt" is left out, and so is "d.xrs", which is a folder.
  for (const char* name : {"b.xrs", "A.xrs", "c.XRS", "notes.txt", "xrs"}) testsupport::WriteBytes(folder.Native(name), "");
  std::filesystem::create_directory(folder.path() / "d.xrs");
  control.parameters.SetParameter(u"redactionscriptsdirectory", Wide(folder.path().string()));
  // The stale entry must be gone afterwards: the list is replaced, not added to.
  std::vector<DLString> scripts{u"stale"};
  files.GetRedactionScriptList(scripts);
  std::vector<std::string> got;
  for (const DLString& s : scripts) got.push_back(Narrow(s));
  EXPECT_EQ(got, (std::vector<std::string>{folder.Native("xrs"), folder.Native("c.XRS"), folder.Native("b.xrs"),
                                           folder.Native("A.xrs")}));

  files.StoreRedactionScriptList({u"/s/one.xrs", u"/s/two.xrs"});
  // The list is kept as one option string with "<|>" between the paths, and the next call splits
  // it back in the stored order.
  EXPECT_EQ(Narrow(control.parameters.GetRedactionOptions().GetOption(5)), "/s/one.xrs<|>/s/two.xrs");
  files.GetRedactionScriptList(scripts);  // a stored list is not scanned again
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(Narrow(scripts[1]), "/s/two.xrs");
}

TEST_F(FileDialogsTest, AScriptsFolderOfThousandsSeedsTheFirstThousandByNameAndNamesTheFolderOnce) {
  std::filesystem::create_directory(folder.path() / "scripts");
  for (int i = 0; i < 5000; ++i) {
    char name[32];
    // Four digits with leading zeros make the order by name the same as the order by number.
    std::snprintf(name, sizeof name, "scripts/s%04d.xrs", i);
    testsupport::WriteBytes(folder.Native(name), "");
  }
  control.parameters.SetParameter(u"redactionscriptsdirectory", Wide(folder.Native("scripts")));
  int boxes = 0;
  std::u16string message;
  // One answer is queued for one message. The counter is checked after both calls, so a second
  // message on the second call would show.
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                       ++boxes;
                                                       message = ItemText(box, 0xFFFF);
                                                     }),
                                                     Action::Click(IDOK)});
  std::vector<DLString> scripts;
  files.GetRedactionScriptList(scripts);
  ASSERT_EQ(scripts.size(), 1000u);
  // The first thousand by name are s0000 to s0999, and the list then runs backwards, so s0999
  // leads and s0000 ends it. The 4000 after them are left out.
  EXPECT_EQ(Narrow(scripts.front()), folder.Native("scripts/s0999.xrs"));  // the most recent first
  EXPECT_EQ(Narrow(scripts.back()), folder.Native("scripts/s0000.xrs"));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(message.find(U(Wide(folder.Native("scripts")))), 0u);
  EXPECT_NE(message.find(u"more redaction scripts"), std::u16string::npos);

  files.GetRedactionScriptList(scripts);  // the seeded list is kept: no second message
  EXPECT_EQ(scripts.size(), 1000u);
  EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace OXU::testing
