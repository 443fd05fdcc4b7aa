// The markup file requests as the integration and the host run them: each asks for its file in
// the control's dialog (or leaves it to the host that takes the request) and hands the chosen
// file to its member; a disabled command asks nothing. xmllint and ezdxf read what was written.
#include <gtest/gtest.h>

#include <filesystem>

#include "MarkupFilesFixture.h"
#include "control/services/FileRequestKinds.h"
#include "support/CommandOutput.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kStampTemplateLoaded = 73;
constexpr DISPID kStampTemplateSaved = 75;
// These two are events counted with Count(), not kinds to pass to Request():
// Request(kRequestMarkupReview) raises kRequestMarkupFileReview, and
// Request(kRequestSaveStampTemplate) raises kRequestSaveMarkupStampTemplate.
constexpr DISPID kRequestMarkupFileReview = 6;
constexpr DISPID kRequestSaveMarkupStampTemplate = 70;

// The output must be exactly "ok" and a newline, so a probe has to silence its own output and end
// in "&& echo ok"; any extra text counts as not installed.
bool Have(const char* probe) { return testsupport::CommandOutput(probe) == "ok\n"; }

class MarkupRequestsTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    // A skip here returns before Open() and keeps the test body from running.
    if (!Have("command -v xmllint >/dev/null && echo ok")) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    Open();
  }
  // S_OK is expected for cancelled, disabled and unknown kinds too, so it does not tell whether a
  // file was handled; the tests read that from event counts and pending answers.
  void Request(int kind) { EXPECT_EQ(viewer->RequestIntegrationFileIO(kind), S_OK) << "kind " << kind; }
  void SetParam(const char16_t* name, const char16_t* value) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
  // local-name() leaves out any namespace prefix, and the newline xmllint prints stays in the
  // result, so callers compare with "Name\n".
  static std::string Root(const std::string& file) {
    return testsupport::CommandOutput("xmllint --xpath 'local-name(/*)' " + file);
  }
};

TEST_F(MarkupRequestsTest, EditMarkupRequestsSaveOpenAndExportTheChosenFiles) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  CreateLineAndBlockout();
  const std::string saved = folder.Native("saved.xml");
  // The answer is queued before the request because the dialog opens and closes inside that call.
  AnswerFileDialog(saved);
  Request(kRequestMarkupSaveAs);
  ASSERT_EQ(Count(kMarkupEditSaved), 1);
  EXPECT_EQ(Root(saved), "OXUMarkupDocument\n");
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_MrkEditFilename), std::u16string(saved.begin(), saved.end()));

  const std::string drawing = folder.Native("page.dxf");
  AnswerFileDialog(drawing);
  Request(kRequestMarkupSaveAsDxf);
  if (Have("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null && echo ok")) {
    // Prints the number of audit errors and whether the model space holds anything: "0 True" is a
    // drawing without errors and with at least one entity. Errors of Python itself are merged in
    // by 2>&1, so a failure shows them.
    EXPECT_EQ(testsupport::CommandOutput("/usr/bin/python3 -c \"import ezdxf, sys\n"
                                         "doc = ezdxf.readfile(sys.argv[1])\n"
                                         "print(len(doc.audit().errors), len(doc.modelspace()) > 0)\" '" +
                                         drawing + "' 2>&1"),
              "0 True\n");
  } else {
    EXPECT_TRUE(std::filesystem::exists(drawing)) << "python3-ezdxf is not installed to read it";
  }

  LONG cancelled = 0;
  // The markup is closed first, so that the flag and the event checked next come from reading the
  // saved file back.
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  AnswerFileDialog(saved);
  Request(kRequestMarkupEdit);
  EXPECT_EQ(Count(kMarkupEditLoaded), 1);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1);

  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  AnswerFileDialog(saved);
  Request(kRequestMarkupReview);
  EXPECT_EQ(Count(kMarkupReviewLoaded), 1);
  SHORT reviews = 0;
  viewer->get_NumberReviewMarkups(&reviews);
  EXPECT_EQ(reviews, 1);

  // A cancelled dialog opens nothing.
  driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::Click(IDCANCEL)});
  Request(kRequestMarkupEdit);
  // Counts run on through the test: the 1 is the earlier load, and a cancelled dialog is no load
  // failure either.
  EXPECT_EQ(Count(kMarkupEditLoaded), 1);
  EXPECT_EQ(Count(kMarkupLoadFailure), 0);
}

TEST_F(MarkupRequestsTest, StampTemplateRequestsSaveAsSaveAndOpen) {
  ASSERT_EQ(viewer->NewMarkupStampTemplate(), S_OK);
  CreateLineAndBlockout();
  const std::string stamp = folder.Native("stamp.xsp");
  AnswerFileDialog(stamp);
  Request(kRequestSaveAsStampTemplate);
  ASSERT_EQ(Count(kStampTemplateSaved), 1);
  EXPECT_EQ(Root(stamp), "OXUMarkupStamp\n");

  // A host that takes the save request is asked instead; otherwise the control saves a changed
  // template under its name.
  CreateMarkups({{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  ASSERT_EQ(viewer->put_RequestFileIOEvents(1), S_OK);
  Request(kRequestSaveStampTemplate);
  // The host's event comes once while the saved count stays at 1, so the control wrote nothing
  // itself.
  EXPECT_EQ(Count(kRequestSaveMarkupStampTemplate), 1);
  EXPECT_EQ(Count(kStampTemplateSaved), 1);
  ASSERT_EQ(viewer->put_RequestFileIOEvents(0), S_OK);
  // No dialog answer is queued here: the name given at the save-as is used again, and the count
  // goes from 1 to 2.
  Request(kRequestSaveStampTemplate);
  EXPECT_EQ(Count(kStampTemplateSaved), 2);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupStampTemplateDirty), 0);

  LONG cancelled = 0;
  ASSERT_EQ(viewer->CloseMarkupStampTemplate(0, &cancelled), S_OK);
  AnswerFileDialog(stamp);
  Request(kRequestOpenStampTemplate);
  EXPECT_EQ(Count(kStampTemplateLoaded), 1);
}

TEST_F(MarkupRequestsTest, ADisabledCommandOrAHostThatTakesTheRequestShowsNoDialog) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  CreateLineAndBlockout();
  // This one Cancel serves the whole test: while it stays pending no dialog has opened, and the
  // last request uses it up.
  driver.Answer(Match::Kind(ModalKind::FileDialog), {Action::Click(IDCANCEL)});
  SetParam(u"enablemarkupsaveas", u"false");
  Request(kRequestMarkupSaveAs);
  SetParam(u"enablemarkupsaveasdxf", u"false");
  Request(kRequestMarkupSaveAsDxf);
  EXPECT_EQ(driver.PendingAnswers(), 1u) << "no file dialog for a disabled command";

  ASSERT_EQ(viewer->RegisterFileIOEvent(kRequestMarkupReview, 1), S_OK);
  Request(kRequestMarkupReview);
  EXPECT_EQ(Count(kRequestMarkupFileReview), 1);
  EXPECT_EQ(driver.PendingAnswers(), 1u) << "the host chooses the file";
  // Request() still expects S_OK for a kind out of range.
  Request(kRequestSaveViewAs + 1000);  // no such kind: nothing happens
  EXPECT_EQ(driver.PendingAnswers(), 1u);

  SetParam(u"enablemarkupsaveas", u"true");
  // The same command with the same markup now asks, which shows that the parameter alone had kept
  // it quiet.
  Request(kRequestMarkupSaveAs);
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "the enabled command asks";
  EXPECT_EQ(Count(kMarkupEditSaved), 0) << "and saves nothing when the dialog is cancelled";
}

}  // namespace
}  // namespace OXU::testing
