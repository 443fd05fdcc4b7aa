// The control's own output commands, as the integration requests run them: publishing as PDF
// (kind 9), TIFF (kind 10) and a secure container (kind 12, and the members) through their
// options dialogs into the file the user names, to a temporary file the host is handed, or not
// at all when the host answers the request itself or the user cancels; the status dialog the
// file is written under; saving the view as JPEG (kind 8). qpdf, pdfinfo, tiffinfo, djpeg and
// oxu-csf read what was written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "control/ViewerControlFixture.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/PasswordDialogs.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFManager.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"
#include "control/services/FileRequestKinds.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/export/ExpiryDays.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kPublishFailure = 23;
constexpr DISPID kPublishSuccess = 24;
constexpr DISPID kExportPDFFailure = 44;
constexpr DISPID kExportPDFSuccess = 45;
constexpr DISPID kExportTiffFailure = 59;
constexpr DISPID kExportTiffSuccess = 60;
constexpr DISPID kRequestExportTiffFilename = 58;
constexpr DISPID kTempOutputFileCreated = 127;
constexpr DISPID kPageOutput = 103;
constexpr DISPID kExportCanceled = 120;
// The options dialogs and the controls the tests change in them.
constexpr int kPdfOptions = 480;
constexpr int kPdfDesignatedPages = 1077;
constexpr int kPdfPageRange = 1078;
constexpr int kTiffOptions = 481;
constexpr int kTiffDpi = 1093;
constexpr int kTiffCompression = 2536;
constexpr int kPackBitsPosition = 1;
constexpr int kCsfOptions = 3227;
constexpr int kCsfPermitMarkup = 3202;
constexpr int kCsfOutputChoice = 3244;
constexpr int kStatusCancel = 3854;
constexpr int kStatusPageText = 920;
constexpr int kStatusBandText = 1041;
constexpr DISPID kSaveViewAsFailure = 20;
constexpr DISPID kSaveViewAsSuccess = 21;

bool HasTool(const char* name) { return !testsupport::CommandOutput(std::string("command -v ") + name).empty(); }

class ViewerPublishTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    if (!HasTool("tiffinfo") || !HasTool("djpeg") || !HasTool("qpdf") || !HasTool("pdfinfo"))
      GTEST_SKIP() << "tiffinfo, djpeg, qpdf or pdfinfo missing";
    Activate();
    PutFilename(DemoPackage());
    ASSERT_GT(control->GetTotalPages(), 0);
  }
  // The next options dialog of the template is answered with the steps, then Publish.
  void AnswerOptions(int templateId, std::vector<Action> steps = {}) {
    steps.push_back(Action::Click(IDOK));
    driver.Answer(Match::Dialog(templateId), std::move(steps));
  }
  void SetParam(const char16_t* name, const char16_t* value) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
  void Publish(LONG kind = kRequestExportTiff) { EXPECT_EQ(viewer->RequestIntegrationFileIO(kind), S_OK); }
  static int PdfPages(const std::string& path) {
    return std::stoi("0" + testsupport::CommandOutput("pdfinfo '" + path + "' 2>/dev/null | sed -n 's/^Pages: *//p'"));
  }
  static bool QpdfAccepts(const std::string& path) {
    return std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()) == 0;
  }
  static com::Bstr Name(const std::string& path) { return com::Bstr(std::u16string(Wide(path).GetData())); }
  // oxu-csf's exit status and report on the container.
  std::pair<int, std::string> CsfInfo(const std::string& path) {
    const std::string report = folder.Native("info.txt");
    const int status = std::system(("'" OXU_CSF "' info '" + path + "' >'" + report + "' 2>&1").c_str());
    return {WEXITSTATUS(status), testsupport::CommandOutput("cat '" + report + "'")};
  }
  // The pages tiffinfo finds in the file.
  static int TiffPages(const std::string& path) {
    return std::stoi(testsupport::CommandOutput("tiffinfo '" + path + "' 2>/dev/null | grep -c 'TIFF Directory'"));
  }
  std::u16string LastText(DISPID id) const {
    for (auto event = log->events.rbegin(); event != log->events.rend(); ++event)
      if (event->id == id) return event->text;
    return {};
  }

  // The file handed to the host is copied to `copy`, and its kind noted.
  void CopyHandedFile(const std::string& copy) {
    log->reply = [this, copy](DISPID id, DISPPARAMS& params) {
      if (id != kTempOutputFileCreated) return;
      handedType = params.rgvarg[3].lVal;
      std::filesystem::copy_file(kernel::ToUtf8(std::u16string(com::BstrView(params.rgvarg[2].bstrVal))), copy);
    };
  }

  testsupport::ScratchFolder folder;
  long handedType = -1;
};

TEST_F(ViewerPublishTest, TheNamedFileHoldsEveryPage) {
  const std::string path = (folder.path() / "plan.tif").string();
  AnswerOptions(kTiffOptions);
  AnswerFileDialog(path);
  Publish();
  ASSERT_EQ(log->Count(kExportTiffSuccess), 1);
  EXPECT_EQ(log->Count(kExportTiffFailure), 0);
  EXPECT_EQ(kernel::ToUtf8(LastText(kExportTiffSuccess)), path);
  EXPECT_EQ(TiffPages(path), control->GetTotalPages());

  // A cancelled dialog publishes nothing.
  AnswerOptions(kTiffOptions);
  driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::Click(IDCANCEL)});
  Publish();
  EXPECT_EQ(log->Count(kExportTiffSuccess) + log->Count(kExportTiffFailure), 1);
}

TEST_F(ViewerPublishTest, AWebPageOutputHandsTheHostATemporaryFileThatThenGoes) {
  SetParam(u"exportoutputtype", u"2");
  SetParam(u"tiffexportdpi", u"72");
  const std::string copy = (folder.path() / "handed.tif").string();
  std::string handed;
  long handedType = -1;
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kTempOutputFileCreated) return;
    handedType = params.rgvarg[3].lVal;
    handed = kernel::ToUtf8(std::u16string(com::BstrView(params.rgvarg[2].bstrVal)));
    std::filesystem::copy_file(handed, copy);
    // It lies in a folder of the control's own, of a name nobody could guess beforehand.
    const std::filesystem::path folder = std::filesystem::path(handed).parent_path();
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.filename().string().rfind("oxu-files-", 0), 0u) << folder;
  };
  AnswerOptions(kTiffOptions);
  Publish();
  ASSERT_EQ(log->Count(kTempOutputFileCreated), 1);
  EXPECT_EQ(handedType, kOutputTiffExport);
  EXPECT_FALSE(std::filesystem::exists(handed)) << "the temporary file is deleted once handed over";
  ASSERT_EQ(log->Count(kExportTiffSuccess), 1);
  EXPECT_EQ(kernel::ToUtf8(LastText(kExportTiffSuccess)), handed);
  EXPECT_EQ(TiffPages(copy), control->GetTotalPages());
  EXPECT_NE(testsupport::CommandOutput("tiffinfo '" + copy + "'").find("Resolution: 72, 72"), std::string::npos);
}

TEST_F(ViewerPublishTest, APdfPublishWritesEveryPageIntoTheNamedFile) {
  const std::string path = (folder.path() / "plan.pdf").string();
  AnswerOptions(kPdfOptions);
  AnswerFileDialog(path);
  Publish(kRequestExportPdf);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  EXPECT_EQ(log->Count(kExportPDFFailure), 0);
  EXPECT_EQ(kernel::ToUtf8(LastText(kExportPDFSuccess)), path);
  EXPECT_TRUE(QpdfAccepts(path));
  EXPECT_EQ(PdfPages(path), control->GetTotalPages());

  // A name that cannot be written fails with the name, and writes nothing.
  EXPECT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  const std::string unwritable = (folder.path() / "missing" / "plan.pdf").string();
  EXPECT_EQ(viewer->ExportPDF(Name(unwritable).Get(), 0), S_OK);
  ASSERT_EQ(log->Count(kExportPDFFailure), 1);
  EXPECT_EQ(kernel::ToUtf8(LastText(kExportPDFFailure)), unwritable);
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(ViewerPublishTest, AWebPagePdfIsHandedToTheHostAsItsKind) {
  SetParam(u"exportoutputtype", u"2");
  const std::string copy = (folder.path() / "handed.pdf").string();
  CopyHandedFile(copy);
  AnswerOptions(kPdfOptions);
  Publish(kRequestExportPdf);
  EXPECT_EQ(handedType, kOutputPdfExport);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  EXPECT_FALSE(std::filesystem::exists(kernel::ToUtf8(LastText(kExportPDFSuccess))));
  EXPECT_TRUE(QpdfAccepts(copy));
}

TEST_F(ViewerPublishTest, CancelInAnOptionsDialogPublishesNothing) {
  for (const auto& [kind, dialog] : {std::pair{kRequestExportPdf, kPdfOptions}, std::pair{kRequestExportTiff, kTiffOptions},
                                     std::pair{kRequestExportCsf, kCsfOptions}}) {
    driver.Answer(Match::Dialog(dialog), {Action::Click(IDCANCEL)});
    EXPECT_EQ(viewer->RequestIntegrationFileIO(kind), S_OK) << kind;
  }
  driver.Answer(Match::Dialog(kCsfOptions), {Action::Click(IDCANCEL)});
  EXPECT_EQ(viewer->PublishToCSF(0), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  for (DISPID id : {kExportPDFSuccess, kExportPDFFailure, kExportTiffSuccess, kExportTiffFailure, kPublishSuccess,
                    kPublishFailure, kPageOutput})
    EXPECT_EQ(log->Count(id), 0) << id;
}

TEST_F(ViewerPublishTest, TheChoicesMadeInTheOptionsDialogsReachTheFiles) {
  ASSERT_GE(control->GetTotalPages(), 3);
  const std::string pdf = (folder.path() / "pages.pdf").string();
  AnswerOptions(kPdfOptions, {Action::Click(kPdfDesignatedPages), Action::SetText(kPdfPageRange, u"2-3")});
  AnswerFileDialog(pdf);
  Publish(kRequestExportPdf);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  EXPECT_TRUE(QpdfAccepts(pdf));
  EXPECT_EQ(PdfPages(pdf), 2);
  // Each page written was announced, the pages of the document counted from 1.
  EXPECT_EQ(log->Count(kPageOutput), 2);

  const std::string tif = (folder.path() / "dpi.tif").string();
  AnswerOptions(kTiffOptions, {Action::SetText(kTiffDpi, u"100"), Action::Select(kTiffCompression, kPackBitsPosition)});
  AnswerFileDialog(tif);
  Publish();
  ASSERT_EQ(log->Count(kExportTiffSuccess), 1);
  const std::string info = testsupport::CommandOutput("tiffinfo '" + tif + "' 2>/dev/null");
  EXPECT_NE(info.find("Resolution: 100, 100"), std::string::npos) << info;
  EXPECT_NE(info.find("PackBits"), std::string::npos) << info;
  EXPECT_EQ(TiffPages(tif), control->GetTotalPages());

  // The container's reader may not mark it up: the markup rights are gone.
  const std::string csf = (folder.path() / "read.csf").string();
  AnswerOptions(kCsfOptions, {Action::Click(kCsfPermitMarkup)});
  AnswerFileDialog(csf);
  Publish(kRequestExportCsf);
  ASSERT_EQ(log->Count(kPublishSuccess), 1);
  const auto [status, report] = CsfInfo(csf);
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("Rights: 0x237D"), std::string::npos) << report;
}

TEST_F(ViewerPublishTest, CancelInTheStatusDialogStopsTheWriteAtTheNextPage) {
  ASSERT_GE(control->GetTotalPages(), 2);
  const std::string path = (folder.path() / "stopped.pdf").string();
  bool statusShown = false;
  log->reply = [&](DISPID id, DISPPARAMS&) {
    if (id != kPageOutput || log->Count(kPageOutput) > 1) return;
    // The write runs under the status dialog, which is the active window.
    HWND status = GetActiveWindow();
    const auto shown = [status](int id) {
      return GetDlgItem(status, id) != nullptr && IsWindowVisible(GetDlgItem(status, id));
    };
    // A PDF of several pages shows the row of pages alone.
    statusShown = shown(kStatusCancel) && shown(kStatusPageText) && !shown(kStatusBandText);
    driver.ClickControl(status, kStatusCancel);
  };
  AnswerOptions(kPdfOptions);
  AnswerFileDialog(path);
  Publish(kRequestExportPdf);
  EXPECT_TRUE(statusShown);
  EXPECT_EQ(log->Count(kExportCanceled), 1);
  EXPECT_EQ(log->Count(kExportPDFSuccess) + log->Count(kExportPDFFailure), 0);
}

TEST_F(ViewerPublishTest, WithoutTheStatusDialogTheFileIsWrittenAllTheSame) {
  SetParam(u"allowpublishstatusdialog", u"false");
  const std::string path = (folder.path() / "quiet.pdf").string();
  AnswerOptions(kPdfOptions);
  AnswerFileDialog(path);
  Publish(kRequestExportPdf);
  ASSERT_EQ(log->Count(kExportPDFSuccess), 1);
  EXPECT_EQ(PdfPages(path), control->GetTotalPages());
}

TEST_F(ViewerPublishTest, AContainerCarriesTheRightsAndPasswordAsked) {
  const std::string open = (folder.path() / "open.csf").string();
  EXPECT_EQ(viewer->ExportCSF(Name(open).Get(), 1), S_OK);
  ASSERT_EQ(log->Count(kPublishSuccess), 1);
  EXPECT_EQ(kernel::ToUtf8(LastText(kPublishSuccess)), open);
  const auto [status, report] = CsfInfo(open);
  EXPECT_EQ(status, 0) << report;
  // Every right of the three permits, layers, and the rights every container carries.
  EXPECT_NE(report.find("Rights: 0x33FF"), std::string::npos) << report;

  const std::string locked = (folder.path() / "locked.csf").string();
  EXPECT_EQ(viewer->ExportCSFEx(Name(locked).Get(), nullptr, com::Bstr(u"s3cret").Get(), 1, nullptr, 0, 0, 2, 0,
                                nullptr, 0, 0, 0.0, 0.0),
            S_OK);
  ASSERT_EQ(log->Count(kPublishSuccess), 2);
  EXPECT_EQ(CsfInfo(locked).first, 1) << "a password is asked for";
  EXPECT_EQ(log->Count(kPublishFailure), 0);
}

// The argument reads as the parameter does: the moment's leading digits, a number too large
// for 64 bits the latest moment rather than one wrapped into the past, and "0" the end of
// tomorrow rather than a container that has expired before anyone opens it.
TEST_F(ViewerPublishTest, AContainerExpiresAtTheMomentTheArgumentGives) {
  constexpr LONG kExpireOnDate = 1;
  const auto utc = [](int64_t moment) {
    const std::time_t at = static_cast<std::time_t>(moment);
    std::tm calendar{};
    gmtime_r(&at, &calendar);
    char text[40];
    std::strftime(text, sizeof text, "Expires: %Y-%m-%d %H:%M:%S UTC", &calendar);
    return std::string(text);
  };
  struct Case {
    const char16_t* given;
    std::string expires;  // empty: not checked
  };
  const Case cases[] = {
      {u"4102444800 on new year's day", "Expires: 2100-01-01 00:00:00 UTC"},
      {u"999999999999999999999999999999", ""},
      {u"0", utc(ExpiryDays::ToExpirationTime(1))},
  };
  int published = 0;
  for (const Case& c : cases) {
    const std::string path = (folder.path() / ("expiring" + std::to_string(published) + ".csf")).string();
    EXPECT_EQ(viewer->ExportCSFEx(Name(path).Get(), nullptr, nullptr, 0, nullptr, 0, 7, 2, kExpireOnDate,
                                  com::Bstr(c.given).Get(), 0, 0, 1.0, 1.0),
              S_OK);
    ASSERT_EQ(log->Count(kPublishSuccess), ++published);
    const auto [status, report] = CsfInfo(path);
    EXPECT_EQ(status, 0) << "the container opens unexpired: " << report;
    if (!c.expires.empty()) {
      EXPECT_NE(report.find(c.expires), std::string::npos) << report;
    }
  }
}

TEST_F(ViewerPublishTest, ASealedContainerHandedToTheHostIsSealedAgainWithItsRights) {
  const std::string sealed = SealDemoPackage(folder.path().string(), "sealed", "");
  PutFilename(sealed);
  // Publishing a container is offered with a markup open.
  EXPECT_EQ(viewer->NewMarkup(), S_OK);
  SetParam(u"exportoutputtype", u"2");
  const std::string copy = (folder.path() / "handed.csf").string();
  CopyHandedFile(copy);
  Publish(kRequestExportCsf);
  EXPECT_EQ(handedType, kOutputCsfPublish);
  ASSERT_EQ(log->Count(kPublishSuccess), 1);
  EXPECT_FALSE(std::filesystem::exists(kernel::ToUtf8(LastText(kPublishSuccess))));
  const auto [status, report] = CsfInfo(copy);
  EXPECT_EQ(status, 0) << report;
  EXPECT_NE(report.find("Index.xdl"), std::string::npos) << report;
  const auto rights = [](const std::string& text) { return text.substr(text.find("Rights: "), 14); };
  EXPECT_EQ(rights(report), rights(CsfInfo(sealed).second));

  // The file output asks for the user's choice of a file or a mail message first.
  SetParam(u"exportoutputtype", u"0");
  driver.Answer(Match::Dialog(kCsfOutputChoice), {Action::Click(IDCANCEL)});
  EXPECT_EQ(viewer->RequestIntegrationFileIO(kRequestExportCsf), S_OK);
  EXPECT_EQ(log->Count(kPublishSuccess) + log->Count(kPublishFailure), 1);
  const std::string again = (folder.path() / "again.csf").string();
  AnswerOptions(kCsfOutputChoice);
  AnswerFileDialog(again);
  EXPECT_EQ(viewer->RequestIntegrationFileIO(kRequestExportCsf), S_OK);
  ASSERT_EQ(log->Count(kPublishSuccess), 2);
  EXPECT_EQ(CsfInfo(again).first, 0);
}

// What a viewer reads of each file of a container's package, opened with no password for the
// unredacted view or with one, and whether that view opened.
struct ContainerView {
  bool unredacted = false;
  std::vector<std::vector<uint8_t>> files;
};
ContainerView ReadContainerView(const std::string& path, const char16_t* redactionPassword) {
  COXUSCFManager reader;
  SCFRedactionChoice choice;
  choice.password = redactionPassword;
  const std::u16string name = std::u16string(Wide(path).GetData());
  ContainerView view;
  if (reader.Open(name.c_str(), u"", nullptr, choice) != kSCFOpened) return view;
  view.unredacted = reader.IsUnredactedView();
  for (const scf::EntryRecord& entry : reader.GetEntries()) {
    if (entry.keySlot != scf::kMainKeySlot) continue;
    const std::u16string file = std::u16string(vfile::kContainerPrefix) + name + u"|" + entry.name;
    OXU_FILE* opened = VFileOpen(file.c_str(), u"rb");
    if (opened == nullptr) return {};
    uint32_t length = 0;
    const uint8_t* bytes = VFileGetBuffer(opened, &length);
    view.files.emplace_back(bytes, bytes + length);
    VFileClose(opened);
  }
  return view;
}

// An open container whose unredacted view the user unlocked is sealed again as it is open: with
// a new redaction password that password alone opens the unredacted view, and the redacted view
// holds the redacted files, never the unredacted ones the open container shows.
TEST_F(ViewerPublishTest, AnOpenContainerIsSealedAgainUnderANewRedactionPassword) {
  const std::string fixtures = std::string(OXU_FIXTURES) + "/export/redaction/";
  const std::string settings = folder.Native("security.xml");
  std::ofstream(settings) << R"(<CSFSecurity><RedactionPassword enable="true" string="Old-Redact-1"/></CSFSecurity>)";
  const std::string source = folder.Native("source.csf");
  ASSERT_EQ(std::system(("printf '\\n' | XDG_STATE_HOME='" + folder.Native("state") + "' '" OXU_CSF "' seal '" +
                         fixtures + "redacted/Index.xdl' '" + settings + "' '" + source + "' --unredacted '" +
                         fixtures + "original/Index.xdl' >/dev/null")
                            .c_str()),
            0);
  driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate),
                {Action::SetText(CRedactionPasswordDlg::kPassword, u"Old-Redact-1"),
                 Action::Click(CRedactionPasswordDlg::kEnter)});
  PutFilename(source);
  ASSERT_TRUE(control->IsDocumentLoaded());
  ASSERT_TRUE(control->triadManager->GetDocument()->IsUnredactedView());

  const std::string resealed = folder.Native("resealed.csf");
  const std::string plain = folder.Native("plain.csf");
  EXPECT_EQ(viewer->ExportCSFEx(Name(resealed).Get(), nullptr, nullptr, 0, com::Bstr(u"New-Redact-2").Get(), 1, 7, 2,
                                0, nullptr, 0, 0, 1.0, 1.0),
            S_OK);
  EXPECT_EQ(viewer->ExportCSFEx(Name(plain).Get(), nullptr, nullptr, 0, nullptr, 0, 7, 2, 0, nullptr, 0, 0, 1.0, 1.0),
            S_OK);
  EXPECT_EQ(log->Count(kPublishSuccess), 2);
  PutFilename("");  // the source is read below as a file of its own

  const ContainerView redacted = ReadContainerView(source, nullptr);
  const ContainerView unredacted = ReadContainerView(source, u"Old-Redact-1");
  ASSERT_TRUE(unredacted.unredacted);
  ASSERT_NE(redacted.files, unredacted.files) << "the views differ, or the test shows nothing";
  const ContainerView withNew = ReadContainerView(resealed, u"New-Redact-2");
  EXPECT_TRUE(withNew.unredacted);
  EXPECT_EQ(withNew.files, unredacted.files);
  const ContainerView withOld = ReadContainerView(resealed, u"Old-Redact-1");
  EXPECT_FALSE(withOld.unredacted);
  EXPECT_EQ(withOld.files, redacted.files);
  const ContainerView plainView = ReadContainerView(plain, u"Old-Redact-1");
  EXPECT_FALSE(plainView.unredacted);
  EXPECT_EQ(plainView.files, redacted.files);
}

// A container that an open password guards is not sealed again without it: nothing is written.
TEST_F(ViewerPublishTest, AContainerGuardedByAnOpenPasswordIsNotSealedAgain) {
  const std::string locked = SealDemoPackage(folder.path().string(), "locked", R"(<Password enable="true" string="Pa55-word"/>)");
  driver.Answer(Match::Dialog(189), {Action::SetText(369, u"Pa55-word"), Action::Click(IDOK)});
  PutFilename(locked);
  ASSERT_TRUE(control->IsDocumentLoaded());
  const std::string again = folder.Native("again.csf");
  EXPECT_EQ(viewer->ExportCSFEx(Name(again).Get(), nullptr, nullptr, 0, nullptr, 0, 7, 2, 0, nullptr, 0, 0, 1.0, 1.0),
            S_OK);
  EXPECT_EQ(log->Count(kPublishFailure), 1);
  EXPECT_FALSE(std::filesystem::exists(again));
}

TEST_F(ViewerPublishTest, AHostThatAnswersTiffRequestsGetsTheRequestAndNoExport) {
  // No options dialog either: none is answered here.
  EXPECT_EQ(viewer->RegisterFileIOEvent(kRequestExportTiff, 1), S_OK);
  Publish();
  EXPECT_EQ(log->Count(kRequestExportTiffFilename), 1);
  EXPECT_EQ(log->Count(kExportTiffSuccess) + log->Count(kExportTiffFailure), 0);
}

TEST_F(ViewerPublishTest, TheViewIsSavedAsAJpegFileAndOnlyAsJpeg) {
  const std::string path = (folder.path() / "view.jpg").string();
  AnswerFileDialog(path);
  EXPECT_EQ(viewer->RequestIntegrationFileIO(kRequestSaveViewAs), S_OK);
  ASSERT_EQ(log->Count(kSaveViewAsSuccess), 1);
  EXPECT_EQ(kernel::ToUtf8(LastText(kSaveViewAsSuccess)), path);
  EXPECT_EQ(testsupport::CommandOutput("djpeg -pnm '" + path + "' 2>/dev/null | head -c 2"), "P6");

  const std::string other = (folder.path() / "view.png").string();
  EXPECT_EQ(viewer->SaveViewAsEx(com::Bstr(std::u16string(Wide(other).GetData())).Get(), 1, 80), S_OK);
  EXPECT_EQ(log->Count(kSaveViewAsFailure), 1);
  EXPECT_FALSE(std::filesystem::exists(other));

  // With saving the view switched off, a JPEG is neither written nor reported.
  SetParam(u"enablesaveview", u"false");
  const std::string off = (folder.path() / "off.jpg").string();
  EXPECT_EQ(viewer->SaveViewAsEx(com::Bstr(std::u16string(Wide(off).GetData())).Get(), 0, 80), S_OK);
  EXPECT_FALSE(std::filesystem::exists(off));
  EXPECT_EQ(log->Count(kSaveViewAsSuccess) + log->Count(kSaveViewAsFailure), 2);
}

TEST_F(ViewerPublishTest, CheckingAnOutputFileLeavesItAsItWas) {
  EXPECT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  const std::string existing = (folder.path() / "kept.jpg").string();
  std::ofstream(existing) << "the user's file";
  const std::string fresh = (folder.path() / "new.jpg").string();
  EXPECT_TRUE(control->CheckOutputFile(Wide(existing)));
  EXPECT_EQ(testsupport::CommandOutput("cat '" + existing + "'"), "the user's file");
  EXPECT_TRUE(control->CheckOutputFile(Wide(fresh)));
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_FALSE(control->CheckOutputFile(Wide(folder.path().string()))) << "a folder is no output file";
}

}  // namespace
}  // namespace OXU::testing
