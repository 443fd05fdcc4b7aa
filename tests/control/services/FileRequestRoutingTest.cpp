// Who answers the file manager's requests: the three routings, the kinds a host takes one by
// one, the outputs announced to a host without an integration, and the signature marks a host
// may supply.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "FileRequestControl.h"
#include "IntegrationFixture.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/RecordingIntegration.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// Copies by the stored length instead of looking for a terminator, so the result compares by value
// with a literal.
std::u16string U(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

std::vector<std::u16string> Texts(const std::array<DLString, 5>& marks) {
  std::vector<std::u16string> texts;
  for (const DLString& mark : marks) texts.push_back(U(mark));
  return texts;
}

class FileRequestRoutingTest : public ::testing::Test {
 protected:
  // The file manager keeps a pointer to the control, so the control is declared first and
  // destroyed last.
  FileRequestControl control;
  ZODFileIO files{nullptr, &control};
};

TEST_F(FileRequestRoutingTest, EachRoutingSetsItsStateAndForgetsTheKindsRegisteredBefore) {
  EXPECT_TRUE(files.IsOwnDialogRouting());  // from construction
  for (int step = 0; step < 3; ++step) {
    // Registered again on every turn, so that the routing call that follows has a registration to
    // drop. Steps 0 and 2 show it gone; step 1 can't, because routing to the host covers the kind
    // anyway.
    files.RegisterHostRequest(kRequestMarkupEdit);
    switch (step) {
      case 0: files.ResetRequestRouting(); break;
      case 1: files.RouteRequestsToHost(); break;
      case 2: files.RouteRequestsToIntegration(); break;
    }
    // Host routing has no flag of its own here: it shows as both flags being false, which is what
    // step 1 expects.
    EXPECT_EQ(files.IsIntegrationRouting(), step == 2) << step;
    EXPECT_EQ(files.IsOwnDialogRouting(), step == 0) << step;
    EXPECT_EQ(files.IsHostHandled(kRequestMarkupEdit), step == 1) << step;
    EXPECT_EQ(files.GetIntegrationManager(), nullptr) << step;  // this control serves no integration
    EXPECT_FALSE(files.IsIntegrationReady()) << step;
  }
}

TEST_F(FileRequestRoutingTest, AHostTakesSingleKindsOrEveryKind) {
  // A single kind can go to the host without a call to RouteRequestsToHost; registering 2 leaves 3
  // where it was.
  files.RegisterHostRequest(2);
  EXPECT_TRUE(files.IsHostHandled(2));
  EXPECT_FALSE(files.IsHostHandled(3));
  files.UnregisterHostRequest(2);
  EXPECT_FALSE(files.IsHostHandled(2));

  files.RouteRequestsToHost();
  // None of these is registered singly at this point, yet the host counts as taking each, 1000 as
  // much as 0.
  for (int kind : {0, 2, 11, 25, 26, 1000}) EXPECT_TRUE(files.IsHostHandled(kind)) << kind;
  files.UnregisterHostRequest(2);  // "every kind" stays
  EXPECT_TRUE(files.IsHostHandled(2));
  files.RegisterHostRequest(kAnyFileRequest);
  files.ResetRequestRouting();
  EXPECT_FALSE(files.IsHostHandled(2));
}

TEST_F(FileRequestRoutingTest, WithoutAnIntegrationOnlyExportsAreAnnouncedToTheHost) {
  control.hostCancels = true;
  for (int kind = -1; kind <= 14; ++kind) {
    control.outputs.clear();
    // Starts false on each turn while the host is set to cancel, so a true afterwards comes from
    // the host's answer. Kinds that are not announced must leave the flag alone.
    bool cancel = false;
    const bool announced = kind == kOutputCsfPublish || kind == kOutputPdfExport || kind == kOutputTiffExport;
    EXPECT_EQ(files.ReportTempOutputFile(kind, u"/out/file", cancel), announced) << kind;
    EXPECT_EQ(cancel, announced) << kind;
    EXPECT_EQ(control.outputs.size(), announced ? 1u : 0u) << kind;
  }
  control.hostCancels = false;
  bool cancel = false;
  // The return value says that the host was told, and the flag says whether it objects: an output
  // that the host lets pass still answers true.
  EXPECT_TRUE(files.ReportTempOutputFile(kOutputPdfExport, u"/out/plan_dwg.pdf", cancel));
  EXPECT_FALSE(cancel);
  EXPECT_EQ(control.outputs.back().first, kOutputPdfExport);
  EXPECT_EQ(U(control.outputs.back().second), u"/out/plan_dwg.pdf");

  control.answerObjects = false;  // no answer object, no event
  EXPECT_FALSE(files.ReportTempOutputFile(kOutputPdfExport, u"/out/plan_dwg.pdf", cancel));
  // With no owner there is nobody to tell, so the call must answer false instead of reaching
  // through the null pointer.
  ZODFileIO ownerless(nullptr, nullptr);
  EXPECT_FALSE(ownerless.ReportTempOutputFile(kOutputPdfExport, u"/out/plan_dwg.pdf", cancel));
}

TEST_F(FileRequestRoutingTest, TheHostsSignatureMarksReplaceOnlyTheMarksItAnsweredInShape) {
  // A mark is four fields joined by <|>, and the last may be empty, as in the second one. The host
  // answers by position: its entries 0, 2 and 4 have this shape and are taken over, even though
  // mark 2 was empty before. Entry 1 has no separators and entry 3 is empty, so those two keep the
  // caller's text.
  std::array<DLString, 5> marks{u"true<|>true<|>false<|>/sig.png", u"true<|>true<|>false<|>", u"", u"false<|>true<|>true<|>Ann",
                                u"false<|>true<|>true<|>Clerk"};
  const std::array<DLString, 5> before = marks;
  control.hostMarks = {u"true<|>false<|>false<|>/host/sig.png", u"broken", u"true<|>true<|>true<|>/host/seal.png",
                       u"", u"false<|>false<|>true<|>Chief"};
  // Not handled: nothing changes and the caller shows its dialog.
  EXPECT_FALSE(files.AskSignatureStrings(marks));
  // The host is asked with the caller's current marks even when it then declines.
  EXPECT_EQ(Texts(control.marksAsked), Texts(before));
  EXPECT_EQ(Texts(marks), Texts(before));

  control.hostHandles = true;
  control.hostSuppressesDialog = true;
  EXPECT_TRUE(files.AskSignatureStrings(marks));
  EXPECT_EQ(U(marks[0]), u"true<|>false<|>false<|>/host/sig.png");
  EXPECT_EQ(U(marks[1]), U(before[1]));  // "broken" is no mark
  EXPECT_EQ(U(marks[2]), u"true<|>true<|>true<|>/host/seal.png");
  EXPECT_EQ(U(marks[3]), U(before[3]));
  EXPECT_EQ(U(marks[4]), u"false<|>false<|>true<|>Chief");

  // Handling the request is not enough: unless the host also suppresses the dialog, the answer is
  // false and the caller still shows it.
  control.hostSuppressesDialog = false;
  EXPECT_FALSE(files.AskSignatureStrings(marks));
}

TEST(CsfOutputTextTest, TheFileAndTwoNumbersAreReadFromTheText) {
  struct Case {
    const char16_t* text;
    const char16_t* file;
    uint32_t number;
    int32_t secondNumber;
  };
  // The text is split at the bars. The second number may be decimal or hexadecimal with either 0x
  // or 0X: 12 stays 12, 0x10 gives 16 and 0X1f gives 31. An empty or absent field counts as 0, so
  // a text without bars is a file name alone.
  const Case cases[] = {
      {u"a.csf|2|0x10", u"a.csf", 2, 16}, {u"a.csf|7|12", u"a.csf", 7, 12}, {u"a.csf|3|0X1f", u"a.csf", 3, 31},
      {u"a.csf||", u"a.csf", 0, 0},       {u"a.csf", u"a.csf", 0, 0},       {u"", u"", 0, 0},
  };
  for (const Case& c : cases) {
    const CsfOutputText read = ReadCsfOutputText(c.text);
    EXPECT_EQ(U(read.file), c.file) << Narrow(DLString(c.text));
    EXPECT_EQ(read.number, c.number) << Narrow(DLString(c.text));
    EXPECT_EQ(read.secondNumber, c.secondNumber) << Narrow(DLString(c.text));
  }
}

// An integration that records what it is asked, answers its dialogs with no name (the user
// cancelled), and cancels the exports it receives.
class ExportTakingIntegration : public testsupport::RecordingIntegration {
 public:
  bool Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file, const uint8_t* data,
                                      uint32_t size, bool& cancelled) override {
    exportedFiles.push_back(file.String());
    // Set before the base class runs, which gets the same flag by reference. The base supplies the
    // return value and the entry in Calls() that the tests look up.
    cancelled = true;
    return RecordingIntegration::Intg_ExportCSFWithMarkupBurnin(docId, docVersion, file, data, size, cancelled);
  }
  bool Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                      bool& cancelled) override {
    exportedFiles.push_back(file.String());
    cancelled = true;
    return RecordingIntegration::Intg_ExportPDFWithMarkupBurnin(docId, docVersion, file, cancelled);
  }
  // Holds CSF and PDF exports. The TIFF operation is not overridden, so the file of output kind 9
  // is missing here although its call is recorded.
  std::vector<std::u16string> exportedFiles;
};

// The integration bridge's control, which also serves the file manager its integration and
// records the host events it is asked to fire.
class IntegrationFileControl : public IntegrationControl {
 public:
  // Answering with itself is what lets the file manager make an integration manager for this
  // control.
  IIntegrationOwner* GetIntegrationOwner() override { return this; }
  void FireFileRequest(int kind) override { firedRequests.push_back(kind); }
  // Claims success for whatever it is told, so a true answer alone would not prove that the
  // integration took an output; the tests also check that this list stays empty.
  bool FireTempOutputFileCreated(int kind, const DLString&, bool&) override {
    announced.push_back(kind);
    return true;
  }
  std::vector<int> firedRequests;
  std::vector<int> announced;
};

class FileRequestIntegrationTest : public DriverTest {
 protected:
  FileRequestIntegrationTest() {
    control.hostDisplay = 0;  // the host keeps error dialogs away
    // The sink and the parameter block must be in place before the routing is switched, because an
    // integration manager asks the sink for the server's parameters and initializes it while it is
    // being constructed.
    control.Advise(&integration);
    control.parameters.ParseParameterBlock(u"docid=D1\ndocversion=3\n");
    files.RouteRequestsToIntegration();
  }
  // The first integration operation since `from` calls, or "" for none.
  std::string FirstCallSince(size_t from) const {
    // Callers pass the call count taken just before their action, which leaves out the startup
    // calls. With two calls on record and from = 2, the result is empty until a third arrives.
    // Later calls of the same action are not looked at.
    const std::vector<std::string> calls = integration.Calls();
    return calls.size() > from ? calls[from] : std::string();
  }

  // The declaration order matters: the scope refers to the folder, the control's connection point
  // releases the integration when it goes, and the file manager uses the control. Each is
  // therefore destroyed before what it depends on.
  testsupport::ScratchFolder temp;
  testsupport::TempFolderScope tempScope{temp};
  ExportTakingIntegration integration;
  IntegrationFileControl control;
  ZODFileIO files{nullptr, &control};
};

TEST_F(FileRequestIntegrationTest, EveryRequestKindIsAnsweredByTheIntegrationOrByItsOwnDialog) {
  ASSERT_TRUE(files.IsIntegrationReady());
  ASSERT_NE(files.GetIntegrationManager(), nullptr);
  struct Case {
    // Wrapped in a lambda because the save-as members take an extra text, which lets all rows
    // share one signature.
    std::function<bool(ZODFileIO&, DLString&)> browse;
    const char* operation;  // "" for none
    bool answer;
    // Set for the rows where the file manager opens a file dialog of its own even though the
    // integration has the routing.
    bool ownDialog;
  };
  const Case cases[] = {
      {[](ZODFileIO& f, DLString& n) { return f.BrowseForDocument(n); }, "", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupForReview(n); }, "Intg_PopupOpenMarkupForReviewDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupForEdit(n); }, "Intg_PopupOpenMarkupDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupSaveAs(u"", n); }, "Intg_PopupSaveAsMarkupDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseMarkupSaveAsDXF(u"", n); }, "Intg_PopupSaveMarkupAsDXFDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseDownloadOriginal(n); }, "", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampTemplate(n); }, "Intg_PopupOpenStampTemplateDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampTemplateSaveAs(u"", n); }, "Intg_PopupSaveAsStampTemplateDialog", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseSaveViewAsJPG(n); }, "", false, true},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportPDF(n); }, "", true, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportTiff(n); }, "", true, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseExportCSF(n); }, "", true, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseRasterMarkupImage(n); }, "", false, true},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTextCompareReport(n); }, "", true, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseStampEntity(n); }, "Intg_InsertStampTemplate", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTakeoffTemplateSaveAs(u"", n); }, "", false, false},
      {[](ZODFileIO& f, DLString& n) { return f.BrowseTakeoffTemplate(n); }, "", false, true},
  };
  int row = 0;
  for (const Case& c : cases) {
    if (c.ownDialog) {
      // Queued before the browse call, which does not return while its modal dialog is open.
      driver.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::FileDialog),
                    {oxu::win::testing::Action::Click(IDCANCEL)});
    }
    const size_t before = integration.Calls().size();
    DLString name(u"untouched");
    EXPECT_EQ(c.browse(files, name), c.answer) << row;
    EXPECT_EQ(FirstCallSince(before), c.operation) << row;
    // Where no operation is called the name must come back as it went in, even for the exports and
    // the compare report, which answer true without choosing one.
    if (c.operation[0] == 0) {
      EXPECT_EQ(U(name), u"untouched") << row;
    }
    ++row;
  }
  EXPECT_TRUE(control.firedRequests.empty());
}

TEST_F(FileRequestIntegrationTest, EveryOutputKindReachesItsIntegrationOperation) {
  struct Case {
    int kind;
    const char16_t* text;
    const char* operation;  // "" when the manager has nothing to send
    // True does not imply a call: kinds 3, 4, 5 and 12 are accepted with nothing sent, while 0, 2,
    // 10 and 14 are turned down.
    bool answer;
  };
  const Case cases[] = {
      {0, u"/out/m.xrl", "", false},
      {1, u"/out/m.xrl", "Intg_SaveAsMarkup", true},
      {2, u"/out/m.dxf", "", false},
      {3, u"", "", true},
      {4, u"/out/r.xrl", "", true},
      {5, u"", "", true},
      {6, u"/out/a.csf|2|0x10", "Intg_ExportCSFWithMarkupBurnin", true},
      {7, u"/out/b.csf|2|0x10", "Intg_ExportCSFWithMarkupBurnin", true},
      {8, u"/out/c.pdf", "Intg_ExportPDFWithMarkupBurnin", true},
      {9, u"/out/d.tif", "Intg_ExportTiffWithMarkupBurnin", true},
      {10, u"", "", false},
      {11, u"/out/s.xsp", "Intg_SaveAsStampTemplate", true},
      {12, u"", "", true},
      {13, u"/out/report.pdf", "Intg_OutputTextCompareReport", true},
      {14, u"/out/x", "", false},
  };
  for (const Case& c : cases) {
    const size_t before = integration.Calls().size();
    bool cancel = false;
    // Kinds 6 to 8 answer true although the integration cancels them, since the cancel travels in
    // the flag alone.
    EXPECT_EQ(files.ReportTempOutputFile(c.kind, c.text, cancel), c.answer) << c.kind;
    EXPECT_EQ(FirstCallSince(before), c.operation) << c.kind;
  }
  // The exports get the file alone, and their cancel comes back.
  EXPECT_EQ(integration.exportedFiles,
            (std::vector<std::u16string>{u"/out/a.csf", u"/out/b.csf", u"/out/c.pdf"}));
  bool cancel = false;
  files.ReportTempOutputFile(kOutputPdfExport, u"/out/c.pdf", cancel);
  EXPECT_TRUE(cancel);
  EXPECT_TRUE(control.announced.empty());
}

TEST_F(FileRequestIntegrationTest, ThePassagesToTheIntegrationNeedItsManager) {
  DLString value;
  files.ResolveIntegrationToken(u"project", value);
  files.DeleteIntegrationBookmark();
  files.OnDocumentClosed();
  // A copy taken before the reset, so the size comparison at the end also shows that dropping the
  // manager calls no integration operation.
  const std::vector<std::string> calls = integration.Calls();
  for (const char* operation : {"Intg_GetDBValue", "Intg_DeleteBookmark", "Intg_CloseDoc"}) {
    EXPECT_EQ(std::count(calls.begin(), calls.end(), operation), 1) << operation;
  }
  files.ResetRequestRouting();  // the manager goes with the routing
  files.ResolveIntegrationToken(u"project", value);
  files.DeleteIntegrationBookmark();
  files.OnDocumentClosed();
  EXPECT_EQ(integration.Calls().size(), calls.size());
}

}  // namespace
}  // namespace OXU::testing
