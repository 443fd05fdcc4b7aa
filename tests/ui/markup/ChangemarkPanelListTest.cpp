// What the changemark panel lists over a real markup document: labels by sort key, the search
// terms through the search language (replies included, cumulative or not, invalid expressions),
// stepping with wrap-around and the state box's text colour.
#include <gtest/gtest.h>

#include "foundation/TimeFormat.h"
#include "foundation/WarningList.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "ui/markup/ChangemarkPanelList.h"
#include "ui/markup/ChangemarkTermMatcher.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::test {
namespace {

using List = ChangemarkPanelList;

class ChangemarkPanelListTest : public OXU::testing::MarkupControllerTest {
 protected:
  CRedlineChangemarkElement* Note(const char16_t* title, const char16_t* comment, int32_t created, uint32_t tag) {
    auto* note = static_cast<CRedlineChangemarkElement*>(
        AddRectangle(0, DLRect::FromBounds(10.0f + tag, 10, 30.0f + tag, 30), kRedlineChangemark));
    note->Title = title;
    note->Comment = comment;
    note->SetCreationTime(created);
    note->ConversationGuid.Data1 = tag;
    return note;
  }
  std::vector<std::u16string> Labels(int sortKey, const std::vector<DLString>& terms = {}) {
    std::vector<ListedConversation> conversations = List::Collect(*layer.GetPositionOrderManager());
    List::Sort(conversations, sortKey);
    std::vector<std::u16string> labels;
    for (const ChangemarkListEntry& entry :
         List::Label(conversations, sortKey, terms, DLString(u"%Y-%m-%d"), Matcher(), DLString(u"blank")))
      labels.emplace_back(entry.label.GetData());
    return labels;
  }
  TermMatcher Matcher() { return MakeChangemarkTermMatcher(&document, &app, false, false); }
  std::u16string Day(int32_t time) { return System::TimeFormatLocal(time, u"%Y-%m-%d"); }
};

TEST_F(ChangemarkPanelListTest, AnEmptyDocumentListsNothing) {
  EXPECT_TRUE(Labels(kSortTitle).empty());
  EXPECT_TRUE(Labels(kSortDate, {DLString(u"x")}).empty());
}

TEST_F(ChangemarkPanelListTest, LabelsLeadWithTheSortKey) {
  Note(u"Rail", u"Check the rail", 1700000000, 1);
  markups.SetAuthorName(u"");
  CRedlineChangemarkElement* anonymous = Note(u"Door", u"Wider", 1600000000, 2);
  anonymous->State = u"New";
  // The newest reply's state is the conversation's; its time (now) is the latest.
  controller.CreateChangemarkReply(anonymous->ConversationGuid, DLString(u"ok"), DLString(u"Open"), DLString(), DLColor());
  const struct {
    int key;
    std::vector<std::u16string> labels;
  } cases[] = {
      {kSortTitle, {u"Door", u"Rail"}},
      {kSortPosition, {u"Rail", u"Door"}},
      {kSortAuthor, {u"blank", u"[alice] Rail"}},  // an empty author reads "blank", without the title
      // Sorted by the latest contribution, labelled with the creation day.
      {kSortDate, {u"[" + Day(1700000000) + u"] Rail", u"[" + Day(1600000000) + u"] Door"}},
      {kSortState, {u"blank", u"[Open] Door"}},
      {kSortReplies, {u"[1] Door", u"[0] Rail"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Labels(c.key), c.labels) << c.key;
}

TEST_F(ChangemarkPanelListTest, SearchTermsGoThroughTheSearchLanguage) {
  Note(u"Rail", u"Check the rail height", 1700000000, 1);
  CRedlineChangemarkElement* door = Note(u"Door", u"Wider opening", 1700000000, 2);
  controller.CreateChangemarkReply(door->ConversationGuid, DLString(u"Agreed with the fire officer"), DLString(),
                                   DLString(), DLColor());
  std::vector<DLString> terms;
  // Without Cumulative a new text replaces the terms; with it they add up and all must match.
  List::ApplySearchText(terms, DLString(u"rail"), false);
  EXPECT_EQ(Labels(kSortTitle, terms), std::vector<std::u16string>{u"Rail"});
  List::ApplySearchText(terms, DLString(u"door"), false);
  EXPECT_EQ(Labels(kSortTitle, terms), std::vector<std::u16string>{u"Door"});
  List::ApplySearchText(terms, DLString(u"wider"), true);
  EXPECT_EQ(terms.size(), 2u);
  EXPECT_EQ(Labels(kSortTitle, terms), std::vector<std::u16string>{u"Door"});
  List::ApplySearchText(terms, DLString(u"height"), true);
  EXPECT_TRUE(Labels(kSortTitle, terms).empty());
  List::ApplySearchText(terms, DLString(), true);
  EXPECT_TRUE(terms.empty());
  // A word found only in a reply lists its changemark; the language's forms work as anywhere.
  EXPECT_EQ(Labels(kSortTitle, {DLString(u"officer")}), std::vector<std::u16string>{u"Door"});
  EXPECT_EQ(Labels(kSortTitle, {DLString(u"anyof::height officer")}), (std::vector<std::u16string>{u"Door", u"Rail"}));
  // An invalid expression is reported and matches nothing.
  GetWarningList().Clear();
  EXPECT_TRUE(Labels(kSortTitle, {DLString(u"regex::(")}).empty());
  bool warned = false;
  for (const DLWarning& warning : GetWarningList().TakeEntries())
    warned = warned || warning.message.StartsWith(u"Invalid search expression") != nullptr;
  EXPECT_TRUE(warned);
}

TEST(ChangemarkPanelRules, SteppingWrapsAround) {
  EXPECT_EQ(List::NextIndex(2, 3), 0);
  EXPECT_EQ(List::PreviousIndex(0, 3), 2);
  EXPECT_EQ(List::NextIndex(0, 3), 1);
  EXPECT_EQ(List::PreviousIndex(2, 3), 1);
  EXPECT_EQ(List::NextIndex(-1, 3), 0);
  EXPECT_EQ(List::PreviousIndex(-1, 3), 0);
}

TEST(ChangemarkPanelRules, DarkStateColoursTakeWhiteText) {
  EXPECT_FALSE(List::NeedsWhiteText(RGB(0, 0, 160)));  // lightness 80
  EXPECT_TRUE(List::NeedsWhiteText(RGB(0, 0, 150)));
  EXPECT_FALSE(List::NeedsWhiteText(RGB(255, 255, 255)));
  EXPECT_TRUE(List::NeedsWhiteText(RGB(0, 0, 0)));
}

}  // namespace
}  // namespace OXU::test
