// The user's text compare report command on a private X display: the control, with the demo
// package compared with its revision, shows its windows through the X11 presenter, and the
// report file dialog the command opens is a real window. A person clicks into it and presses
// Escape (xdotool, through XTEST): the dialog goes and no report is written. The X tools run
// beside the dialog's modal loop and wait for its window themselves, never for a set time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "compare/CTextCompareContainerCtrl.h"
#include "platform/win/presenter/Presenter.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "support/XServer.h"
#include "RevisionComparedFixture.h"

namespace OXU::testing {
namespace {

constexpr DISPID kTextCompareReportResult = 98;

// The PDF files under a folder.
int PdfFilesUnder(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
    count += entry.path().extension() == ".pdf";
  return count;
}

class TextCompareReportDialogOnDisplay : public RevisionComparedTest {
 protected:
  // The display and its presenter come before the fixture makes any window, once for the program.
  static void SetUpTestSuite() {
    if (!testsupport::MissingProgram("Xvfb", "xvfb").empty()) return;
    // The server stays to the program's end, after the presenter's last word to it (it goes
    // with the program).
    static const auto* server = new testsupport::XServer(1024, 768);
    if (!server->Running()) return;
    std::string error;
    auto presenter = oxu::win::x11::X11Presenter::Open(&error);
    if (presenter) displayed = oxu::win::UsePresenter(std::move(presenter));
  }
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    ASSERT_TRUE(displayed) << "no X11 presenter on the private display";
    RevisionComparedTest::SetUp();
  }

  static inline bool displayed = false;
};

TEST_F(TextCompareReportDialogOnDisplay, EscapeInTheReportFileDialogWritesNothing) {
  ASSERT_TRUE(control->IsCommandAvailable(CTextCompareContainerCtrl::kReportCommand));
  // The person, beside the dialog's modal loop: waits for the dialog's window to show, clicks
  // into its top left corner (no control there) and presses Escape.
  testsupport::ChildProgram person(
      {"sh", "-c",
       "w=$(timeout " + std::to_string(testsupport::kPatienceSeconds) +
           " xdotool search --sync --onlyvisible --name '^Export Text Compare Report$' | head -n 1) && [ -n \"$w\" ] && "
       "xdotool mousemove --window \"$w\" 4 4 click 1 key Escape && echo \"$w\""});
  ASSERT_TRUE(person.Started());
  control->textCompare->ExportReportCommand();
  ASSERT_TRUE(person.WaitForExit());
  EXPECT_EQ(person.Status(), 0) << "the report file dialog never showed";
  EXPECT_FALSE(person.Output().empty());
  EXPECT_EQ(log->Count(kTextCompareReportResult), 0) << "a report was made";
  EXPECT_FALSE(control->textCompare->IsCompared()) << "the cancelled command compared the documents";
  EXPECT_EQ(PdfFilesUnder(folder.path()), 0);
  EXPECT_EQ(PdfFilesUnder(std::getenv("HOME")), 0);
}

}  // namespace
}  // namespace OXU::testing
