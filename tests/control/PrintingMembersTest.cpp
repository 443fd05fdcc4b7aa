// What the control's printing and export members do with what changes under them or comes from
// a caller it does not trust: a printer the host chose that the spooler no longer has gives
// error 17 and no job (and no wait); a changed default printer is read on the system's word,
// unless the host chose one; while the host marks the control safe for untrusted
// callers, the members that write a named local file write nothing and report their failure; an
// export to a temporary file that fails leaves no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/ViewerControlFixture.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/utf16_path.h"
#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kInfoMessage = 49;
constexpr DISPID kPageOutput = 103;
constexpr DISPID kExportPDFFailure = 44;
constexpr DISPID kExportTiffFailure = 59;
constexpr DISPID kSaveViewAsFailure = 20;
constexpr DISPID kDownloadOriginalFailure = 38;
constexpr int kErrorDialog = 478;
constexpr int kErrorDialogOk = 925;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class PrintingMembersTest : public ViewerControlTest {
 protected:
  std::string Text(HRESULT (IOrlixClientXView_1::*member)(BSTR*)) {
    BSTR text = nullptr;
    EXPECT_EQ((viewer.Get()->*member)(&text), S_OK);
    std::string result = kernel::ToUtf8(std::u16string(com::BstrView(text)));
    SysFreeString(text);
    return result;
  }

  testsupport::ScratchFolder folder;
};

TEST_F(PrintingMembersTest, APrinterThatWentAwayGivesNoPrinterNotAJob) {
  OXU_NEED_SPOOLER();
  testsupport::PrivateSpooler spooler(folder.Native("spool"));
  ASSERT_TRUE(spooler.Running()) << spooler.Problem();
  ASSERT_TRUE(spooler.AddQueue("Drafts", testsupport::SucceededCommandOutput(std::string("cat ") + testsupport::kSpoolerDriver)));
  Open();
  LONG count = 0;
  ASSERT_EQ(viewer->OXEnumeratePrinters(&count), S_OK);
  ASSERT_EQ(count, 2);
  // The list is in the spooler's order: Drafts first.
  ASSERT_EQ(Text(&IOrlixClientXView_1::OXGetPrinterNames), "Drafts<|>Office");
  const std::string ids = Text(&IOrlixClientXView_1::OXGetPrinterIDs);
  const std::string drafts = ids.substr(0, ids.find("<|>"));
  ASSERT_EQ(viewer->OXSetPrinter(com::Bstr(Wide(drafts)).Get()), S_OK);

  ASSERT_EQ(std::system("lpadmin -x Drafts"), 0);
  driver.Answer(Match::Dialog(kErrorDialog), {Action::Click(kErrorDialogOk)});
  ASSERT_EQ(viewer->PrintPageRange(1, 1), S_OK);
  EXPECT_EQ(log->Count(kInfoMessage), 1) << "error 17 was not shown";
  EXPECT_EQ(log->Count(kPageOutput), 0);
}

// A change of the system's settings has the control read the default printer again; a printer
// the host chose stays over a later default.
TEST_F(PrintingMembersTest, ASettingsChangeReloadsTheDefaultPrinterUnlessTheHostChoseOne) {
  OXU_NEED_SPOOLER();
  testsupport::PrivateSpooler spooler(folder.Native("spool"));
  ASSERT_TRUE(spooler.Running()) << spooler.Problem();
  const std::string description = testsupport::SucceededCommandOutput(std::string("cat ") + testsupport::kSpoolerDriver);
  ASSERT_TRUE(spooler.AddQueue("Later", description));
  ASSERT_TRUE(spooler.AddQueue("Third", description));
  Open();
  const auto printer = [&] { return std::u16string(control->printCtrl->GetPrinterName().GetData()); };
  // The spooler started after the control was made.
  SendMessageW(control->Window(), WM_WININICHANGE, 0, 0);
  ASSERT_EQ(printer(), u"Office");
  ASSERT_EQ(std::system("lpadmin -d Later"), 0);
  EXPECT_EQ(printer(), u"Office") << "read again only when the system says its settings changed";
  SendMessageW(control->Window(), WM_WININICHANGE, 0, 0);
  EXPECT_EQ(printer(), u"Later");

  LONG count = 0;
  ASSERT_EQ(viewer->OXEnumeratePrinters(&count), S_OK);
  ASSERT_EQ(Text(&IOrlixClientXView_1::OXGetPrinterNames), "Later<|>Office<|>Third");
  const std::string ids = Text(&IOrlixClientXView_1::OXGetPrinterIDs);
  const size_t second = ids.find("<|>") + 3;
  ASSERT_EQ(viewer->OXSetPrinter(com::Bstr(Wide(ids.substr(second, ids.find("<|>", second) - second))).Get()), S_OK);
  ASSERT_EQ(std::system("lpadmin -d Third"), 0);
  SendMessageW(control->Window(), WM_WININICHANGE, 0, 0);
  EXPECT_NE(printer(), u"Third");
}

TEST_F(PrintingMembersTest, AnUntrustedCallerWritesNoNamedFile) {
  Open();
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
  ASSERT_TRUE(safety);
  ASSERT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  const std::string climbing = folder.Native("sub/../out.pdf");
  std::filesystem::create_directories(folder.Native("sub"));
  const com::Bstr pdf(Wide(climbing));
  const com::Bstr tiff(Wide(folder.Native("out.tif")));
  const com::Bstr jpeg(Wide(folder.Native("view.jpg")));
  const com::Bstr copy(Wide(folder.Native("copy.xdl")));
  EXPECT_EQ(viewer->ExportPDF(pdf.Get(), 0), S_OK);
  EXPECT_EQ(viewer->ExportTiff(tiff.Get()), S_OK);
  EXPECT_EQ(viewer->SaveViewAs(jpeg.Get(), 0), S_OK);
  EXPECT_EQ(viewer->DownloadOriginalToLocalFile(copy.Get()), S_OK);
  EXPECT_EQ(log->Count(kExportPDFFailure), 1);
  EXPECT_EQ(log->Count(kExportTiffFailure), 1);
  EXPECT_EQ(log->Count(kSaveViewAsFailure), 1);
  EXPECT_EQ(log->Count(kDownloadOriginalFailure), 1);
  for (const char* name : {"out.pdf", "out.tif", "view.jpg", "copy.xdl"})
    EXPECT_FALSE(std::filesystem::exists(folder.Native(name))) << name;
}

TEST_F(PrintingMembersTest, AFailedExportToAWebPageLeavesNoTemporaryFile) {
  // A copy of the package whose last page file is gone: the export fails on it.
  const std::string copy = folder.Native("copy");
  std::filesystem::copy(std::filesystem::path(DemoPackage()).parent_path(), copy);
  Open(copy + "/Index.xdl");
  std::filesystem::remove(copy + "/Page" + std::to_string(control->GetTotalPages() - 1) + ".zdl");
  ASSERT_EQ(viewer->put_SuppressInfoMessages(1), S_OK);
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"exportoutputtype").Get(), com::Bstr(u"2").Get(), 0), S_OK);
  ASSERT_EQ(viewer->ExportPDF(com::Bstr(Wide(folder.Native("out.pdf"))).Get(), 0), S_OK);
  ASSERT_EQ(log->Count(kExportPDFFailure), 1);
  std::u16string named;
  for (const EventLog::Event& event : log->events)
    if (event.id == kExportPDFFailure) named = event.text;
  const std::filesystem::path temporary = kernel::ToUtf8(named);
  EXPECT_EQ(temporary.parent_path().filename().string().rfind("oxu-files-", 0), 0u) << temporary;
  EXPECT_FALSE(std::filesystem::exists(temporary)) << "the temporary file stayed";
}

TEST_F(PrintingMembersTest, BeforeTheWindowAndWithoutADocumentTheMembersDoNothing) {
  // No window yet, then a window without a document: every member answers and nothing is
  // printed, mirrored, exported or shown.
  for (int round = 0; round < 2; ++round) {
    LONG count = -2, burnIn = -2;
    EXPECT_EQ(viewer->OXEnumeratePrinters(&count), S_OK);
    EXPECT_EQ(viewer->OXSetPrinter(com::Bstr(u"current").Get()), S_OK);
    EXPECT_EQ(viewer->Print(), S_OK);
    EXPECT_EQ(viewer->PrintPageRange(1, 1), S_OK);
    EXPECT_EQ(viewer->PrintDesignatedPages(com::Bstr(u"1-").Get()), S_OK);
    EXPECT_EQ(viewer->PrintCurrentView(), S_OK);
    EXPECT_EQ(viewer->MirrorRaster(1, 0), S_OK);
    EXPECT_EQ(viewer->BurnInMarkup(), S_OK);
    EXPECT_EQ(viewer->get_RedactionsHaveNotBeenBurnIn(&burnIn), S_OK);
    EXPECT_EQ(burnIn, 0);
    EXPECT_EQ(viewer->DownloadOriginalToLocalFile(com::Bstr(Wide(folder.Native("copy.xdl"))).Get()), S_OK);
    EXPECT_EQ(log->Count(kPageOutput), 0);
    EXPECT_EQ(log->Count(kInfoMessage), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("copy.xdl")));
    Activate();
  }
}

}  // namespace
}  // namespace OXU::testing
