// Single markups addressed from the host through the entity manager: the markup tour of
// VisitMarkupEntity, bringing a markup into view, the categories and the redaction reasons.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MarkupFilesFixture.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU::testing {
namespace {

class MarkupEntitiesTest : public MarkupFilesTest {
 protected:
  std::u16string Visit(const char16_t* direction, const char16_t* category = u"") {
    BSTR id = nullptr;
    EXPECT_EQ(viewer->VisitMarkupEntity(com::Bstr(direction).Get(), com::Bstr(category).Get(), &id), S_OK);
    std::u16string text(com::BstrView(id));
    SysFreeString(id);
    return text;
  }
  CRedlineElement* Markup(const std::u16string& id) {
    return control->entityManager->FindMarkup(DLString(id.c_str()));
  }
};

TEST_F(MarkupEntitiesTest, TheTourWrapsAndSelectsOnlyTheMarkupItReaches) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // Reading order is top to bottom.
  const auto ids = CreateMarkups({{"Line", u"", 0.1, 0.8, 0.3, 0.9},
                                  {"Line", u"", 0.1, 0.5, 0.3, 0.6},
                                  {"Blockout", u"", 0.1, 0.1, 0.3, 0.2}});
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(Visit(u"First"), ids[0]);
  EXPECT_EQ(Visit(u"Next"), ids[1]);
  EXPECT_TRUE(Markup(ids[1])->IsSelected());
  EXPECT_FALSE(Markup(ids[0])->IsSelected()) << "a visited markup is the only one selected";
  EXPECT_EQ(control->markupManager->GetEditMarkup()->CountSelected(), 1);
  EXPECT_EQ(Visit(u"Next"), ids[2]);
  EXPECT_EQ(Visit(u"Next"), ids[0]) << "past the last comes the first";
  EXPECT_EQ(Visit(u"Prev"), ids[2]) << "before the first comes the last";
  EXPECT_EQ(Visit(u"Last", u"Geometric"), ids[1]) << "the redaction is no geometric markup";
}

TEST_F(MarkupEntitiesTest, RedactionsThatCannotBeSelectedAreDrawnAsVisited) {
  Open();
  const std::string review = WriteMarkupFile(
      "review.xml", {{"Blockout", u"", 0.1, 0.8, 0.3, 0.9}, {"Blockout", u"", 0.1, 0.1, 0.3, 0.2}});
  Call(&IOrlixClientXView_1::put_UserName, "someone else");
  Call(&IOrlixClientXView_1::OpenMarkupReview, review);
  const std::u16string first = Visit(u"First", u"redaction");
  ASSERT_FALSE(first.empty());
  CRedlineElement* markup = Markup(first);
  EXPECT_FALSE(markup->IsSelectable());
  EXPECT_TRUE(markup->HasTransientHighlight());
  const std::u16string second = Visit(u"Next", u"Redaction");
  EXPECT_NE(second, first);
  EXPECT_FALSE(markup->HasTransientHighlight()) << "the next visit clears the mark";
  EXPECT_TRUE(Markup(second)->HasTransientHighlight());
}

TEST_F(MarkupEntitiesTest, AMarkupOnAnotherPageIsBroughtIntoView) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(kOpeningAnimation);
  const auto ids = CreateMarkups({{"Line", u"", 0.4, 0.4, 0.6, 0.6}});
  ASSERT_EQ(ids.size(), 1u);
  ASSERT_EQ(viewer->put_CurrentPageNumber(1), S_OK);
  driver.Advance(kOpeningAnimation);
  LONG found = 0;
  EXPECT_EQ(viewer->ViewMarkupEntity(com::Bstr(ids[0]).Get(), &found), S_OK);
  EXPECT_EQ(found, 1);
  INT page = 0;
  viewer->get_CurrentPageNumber(&page);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(viewer->ViewMarkupEntity(com::Bstr(u"00000000000000000000000000000000").Get(), &found), S_OK);
  EXPECT_EQ(found, 0);
}

TEST_F(MarkupEntitiesTest, CategoriesAndReasons) {
  EXPECT_EQ(CMrkEntityManager::CategoryElementTypes(DLString(u"text")), std::set<int32_t>{10});
  EXPECT_EQ(CMrkEntityManager::CategoryElementTypes(DLString(u"CHANGEMARKS")), std::set<int32_t>{11});
  EXPECT_TRUE(CMrkEntityManager::CategoryElementTypes(DLString(u"Sketches")).empty()) << "every type";
  EXPECT_EQ(CMrkEntityManager::CategoryElementTypes(DLString(u"Geometric")).size(), 13u);

  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Blockout", u"A", 0.1, 0.1, 0.2, 0.2},
                                  {"Blockout", u"", 0.3, 0.3, 0.4, 0.4},
                                  {"Blockout", u"B", 0.5, 0.5, 0.6, 0.6}});
  ASSERT_EQ(ids.size(), 3u);
  Markup(ids[2])->Delete();
  std::set<DLString> reasons{DLString(u"left over")};
  control->entityManager->CollectRedactionReasons(reasons);
  std::vector<std::u16string> texts;
  for (const DLString& reason : reasons) texts.emplace_back(reason.GetData(), static_cast<size_t>(reason.GetLength()));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"", u"A"}));
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

TEST_F(MarkupEntitiesTest, TheDocumentTextUnderAMarkupComesForItsIdOnly) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Polygon", u"", 0.0, 0.0, 1.0, 1.0}});
  ASSERT_EQ(ids.size(), 1u);
  const auto text = [&](const std::u16string& id) {
    BSTR out = SysAllocString(u"stale");
    EXPECT_EQ(viewer->GetDocTextUnderMarkupEntity(com::Bstr(id).Get(), 1, &out), S_OK);
    std::u16string result(com::BstrView(out));
    SysFreeString(out);
    return result;
  };
  // The markup covers the whole page: its text comes, a line feed after each range.
  EXPECT_NE(text(ids[0]).find(u"Ground floor plan\nN\n"), std::u16string::npos);
  EXPECT_NE(text(ids[0] + u"-and-more").find(u"Ground floor plan"), std::u16string::npos) << "past 32 digits nothing is read";
  std::u16string lower = ids[0];
  for (char16_t& c : lower) c = static_cast<char16_t>(c >= u'A' && c <= u'F' ? c - u'A' + u'a' : c);
  EXPECT_FALSE(text(lower).empty()) << "digits of either case";
  EXPECT_EQ(text(ids[0].substr(0, 31)), u"");
  EXPECT_EQ(text(u"G" + ids[0].substr(1)), u"");
}

}  // namespace
}  // namespace OXU::testing
