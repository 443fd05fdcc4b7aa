// The takeoff template members and the file requests that run them: a template saved from the
// edit markup's measure categories (read back by xmllint), opened into a new edit markup, and
// closed with its save prompt.
#include <gtest/gtest.h>

#include "MarkupFilesFixture.h"
#include "control/services/FileRequestKinds.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "support/CommandOutput.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Each check has two sides: the categories in the edit markup and the names in the file, which a
// separate XML tool reads so that the control's own reader does not vouch for its writer. Tests
// move between the two by saving, closing and reopening, and watch the open and modified states on
// the way.
class TakeoffTemplateMembersTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    // The skip also leaves SetUp, so no document is opened when the tool is missing.
    if (testsupport::CommandOutput("command -v xmllint >/dev/null && echo ok") != "ok\n")
      GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    Open();
  }
  ZODMarkupManager& Markups() { return *control->markupManager; }
  void AddCategory(const char16_t* name) {
    MeasureCategoryValues values;
    values.name = name;
    values.units = MeasureUnitSettings::Of(0, 3, 2, 0, 2);
    Markups().GetEditMarkup()->GetOwnMeasureCategories().Create(values);
  }
  std::vector<std::string> CategoryNames() {
    std::vector<std::string> names;
    for (const CMeasureCategoryRecord* category : Markups().GetEditMarkup()->GetOwnMeasureCategories().CollectLive())
      names.push_back(Utf8(category->GetName()));
    return names;
  }
  // Matches elements by local name, whatever their namespace, and turns line ends into blanks,
  // hence the trailing blank in "Slab ". Errors are dropped, so an unreadable file gives an empty
  // string.
  static std::string Names(const std::string& file) {
    return testsupport::CommandOutput(
        "xmllint --xpath '//*[local-name()=\"CategoryName\"]/text()' " + file + " 2>/dev/null | tr '\\n' ' '");
  }
  // Copies unit by unit without encoding, which suits only ASCII names and paths; Wide() does the
  // reverse under the same limit.
  static std::string Utf8(const DLString& text) {
    return std::string(text.GetData(), text.GetData() + text.GetLength());
  }
  static DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }
  // A request that asks for a file needs AnswerFileDialog called before it.
  void Request(int kind) { EXPECT_EQ(viewer->RequestIntegrationFileIO(kind), S_OK) << "kind " << kind; }
};

TEST_F(TakeoffTemplateMembersTest, RequestsSaveTheCategoriesAndOpenThemIntoANewEditMarkup) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  AddCategory(u"Slab");
  const std::string file = folder.Native("set.xtt");
  // Saving as is off while no template is open; the control's own flow is let by.
  Call(&IOrlixClientXView_1::SaveAsMarkupTakeoffTemplate, file);
  EXPECT_FALSE(Markups().IsTakeoffTemplateOpen());
  AnswerFileDialog(file);
  Request(kRequestSaveAsTakeoffTemplate);
  // With --noout the tool prints nothing but errors, so empty output means well-formed XML.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout " + file + " 2>&1"), "");
  EXPECT_EQ(Names(file), "Slab ");
  // Saving also makes the written file the open template.
  EXPECT_TRUE(Markups().IsTakeoffTemplateOpen());
  EXPECT_EQ(Utf8(Markups().GetTakeoffTemplateFileName()), file);

  LONG cancelled = 0;
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  EXPECT_FALSE(Markups().IsTakeoffTemplateOpen()) << "closing the edit markup closes the template";
  EXPECT_EQ(Markups().GetTakeoffTemplateFileName().GetLength(), 0);
  AnswerFileDialog(file);
  // No edit markup exists at this point, so opening the template has to create one.
  Request(kRequestTakeoffTemplate);
  ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1) << "a new edit markup takes the categories";
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Slab"});
  EXPECT_TRUE(Markups().IsTakeoffTemplateOpen());
  // The new markup holds just what the file gave it, so there is nothing to save. A markup with a
  // category of its own counts as changed at once, as the next test shows.
  EXPECT_FALSE(Markups().IsTakeoffTemplateModified());
  ASSERT_NE(Markups().GetCurrentMeasureCategory(), nullptr) << "a markup without categories takes the last one";
  EXPECT_EQ(Utf8(Markups().GetCurrentMeasureCategory()->GetName()), "Slab");

  // A file that is no template changes nothing.
  const std::string bad = folder.Native("bad.xtt");
  testsupport::CommandOutput("printf '<TakeoffCategorySet' > " + bad);
  Call(&IOrlixClientXView_1::OpenMarkupTakeoffTemplate, bad);
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Slab"});
  // The refused file does not push out the template that was open before.
  EXPECT_EQ(Utf8(Markups().GetTakeoffTemplateFileName()), file);
}

TEST_F(TakeoffTemplateMembersTest, ClosingAChangedTemplateAsksWhetherToSaveIt) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  AddCategory(u"Slab");
  const std::string file = folder.Native("set.xtt");
  // No template is open yet, so the save passes true to be let through. The file now holds Slab
  // alone.
  Markups().SaveTakeoffTemplate(Wide(file), true);
  Markups().CloseTakeoffTemplate();
  // A new edit markup with a category of its own, which the template adds to.
  auto openOverOwnCategory = [&] {
    LONG ignored = 0;
    ASSERT_EQ(viewer->CloseMarkupEdit(0, &ignored), S_OK);
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    AddCategory(u"Rail");
    Call(&IOrlixClientXView_1::OpenMarkupTakeoffTemplate, file);
    // Rail and Slab make 2. In the last round the file already holds both, after the answer Yes,
    // and the count must still be 2: the file's Rail does not come in beside the markup's own.
    ASSERT_EQ(CategoryNames().size(), 2u);
    ASSERT_TRUE(Markups().IsTakeoffTemplateModified());
    ASSERT_EQ(Markups().GetCurrentMeasureCategory(), nullptr) << "a markup with categories keeps its current one";
  };

  // No: closed unsaved.
  openOverOwnCategory();
  LONG cancelled = 0;
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kNo)});
  ASSERT_EQ(viewer->CloseMarkupTakeoffTemplate(1, &cancelled), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "asked";
  // No is an answer and not a cancel, so the close goes ahead and reports 0.
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(Markups().IsTakeoffTemplateOpen());
  // Rail is still absent from the file, so nothing was written.
  EXPECT_EQ(Names(file), "Slab ");

  // Yes: saved to its file, then closed.
  openOverOwnCategory();
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kYes)});
  ASSERT_EQ(viewer->CloseMarkupTakeoffTemplate(1, &cancelled), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u) << "asked";
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(Markups().IsTakeoffTemplateOpen());
  const std::string saved = Names(file);
  // Each name is searched for by itself, which leaves their order in the file open.
  EXPECT_NE(saved.find("Rail"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Slab"), std::string::npos) << saved;

  // Without promptSave a changed template closes unasked.
  openOverOwnCategory();
  // No answer is queued here, as no dialog is expected.
  ASSERT_EQ(viewer->CloseMarkupTakeoffTemplate(0, &cancelled), S_OK);
  EXPECT_FALSE(Markups().IsTakeoffTemplateOpen());
}

TEST_F(TakeoffTemplateMembersTest, ATemplateThatCouldNotBeWrittenStaysModified) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  AddCategory(u"Slab");
  const std::string file = folder.Native("set.xtt");
  // This has to succeed, since the file is what gets opened again below with Rail already in the
  // markup.
  ASSERT_TRUE(Markups().SaveTakeoffTemplate(Wide(file), true));
  LONG ignored = 0;
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &ignored), S_OK);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  AddCategory(u"Rail");
  Call(&IOrlixClientXView_1::OpenMarkupTakeoffTemplate, file);
  ASSERT_TRUE(Markups().IsTakeoffTemplateModified());
  // A folder that does not exist: the write fails, and nothing says it was saved.
  EXPECT_FALSE(Markups().SaveTakeoffTemplate(Wide(folder.Native("missing/set.xtt")), false));
  // The modified state may end only with a successful write; otherwise a later close would not
  // ask, and Rail would be lost unnoticed.
  EXPECT_TRUE(Markups().IsTakeoffTemplateModified());
  // The failed save does not move the template to the new path either, so it still belongs to the
  // file it came from.
  EXPECT_EQ(Utf8(Markups().GetTakeoffTemplateFileName()), file);
}

}  // namespace
}  // namespace OXU::testing
