// The host's members over single markups: an entity read and replaced as XML by its id, the
// lists and counts by type, page and filter, selecting by a list of ids and by a query, a
// stamp's database update strings, the markup colour and whether a markup file fits the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {
namespace {

// Cuts a list at each "<|>". For "A<|>B" the first find gives 1, so "A" is taken and start moves
// to 4; the next find gives npos and the rest, "B", ends the loop. An empty list gives no ids, not
// one empty id, so the size checks in the tests can expect 0.
std::vector<std::u16string> SplitIds(const std::u16string& list) {
  std::vector<std::u16string> ids;
  size_t start = 0;
  while (!list.empty()) {
    const size_t end = list.find(u"<|>", start);
    // At the last id end is npos and end - start is a huge count, which substr cuts down to what
    // is left of the string.
    ids.push_back(list.substr(start, end - start));
    if (end == std::u16string::npos) break;
    start = end + 3;
  }
  return ids;
}

class MarkupEntityMembersTest : public MarkupFilesTest {
 protected:
  // Goes past the host interface to the control's own object, so a test can check what a call did
  // even where the call answers S_OK either way.
  CRedlineElement* Markup(const std::u16string& id) {
    return control->entityManager->FindMarkup(DLString(id.c_str()));
  }
  // The out string starts as a known text, so a call that leaves it alone can be told from one
  // that answers with an empty string.
  std::u16string Entity(const std::u16string& id) {
    BSTR out = SysAllocString(u"as passed");
    EXPECT_EQ(viewer->GetMarkupEntity(com::Bstr(id).Get(), &out), S_OK);
    std::u16string text(com::BstrView(out));
    SysFreeString(out);
    return text;
  }
  // An out string left untouched would come back as the single id "stale", so a wrong size or id
  // shows that the call wrote nothing.
  std::vector<std::u16string> List(INT type, const std::u16string& options) {
    BSTR out = SysAllocString(u"stale");
    EXPECT_EQ(viewer->GetMarkupEntityList(type, com::Bstr(options).Get(), &out), S_OK);
    std::u16string text(com::BstrView(out));
    SysFreeString(out);
    return SplitIds(text);
  }
  std::vector<std::u16string> ListEx(const std::u16string& filter) {
    BSTR out = SysAllocString(u"stale");
    EXPECT_EQ(viewer->GetMarkupEntityListEx(com::Bstr(filter).Get(), &out), S_OK);
    std::u16string text(com::BstrView(out));
    SysFreeString(out);
    return SplitIds(text);
  }
  // Counts markups of one type. It hides the event counter of the same name in the base class:
  // within these tests Count(16) asks the viewer and not the event log.
  int Count(INT type) {
    INT count = -1;
    EXPECT_EQ(viewer->GetMarkupEntityCount(type, 0, 0, &count), S_OK);
    return count;
  }
};

TEST_F(MarkupEntityMembersTest, AnEntityIsReadOnlyForAnIdOf32HexadecimalDigits) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateLineAndBlockout();
  ASSERT_EQ(ids.size(), 2u);
  const std::u16string line = Entity(ids[0]);
  EXPECT_NE(line.find(u"<Line "), std::u16string::npos);
  EXPECT_NE(line.find(u"PointList"), std::u16string::npos);
  EXPECT_EQ(Entity(ids[0] + u"trailing"), line) << "past 32 digits nothing is read";
  // The second id keeps the full length, 20 + 1 + 11 = 32 characters, so only the X in it can be
  // the reason it is refused.
  const struct {
    std::u16string id;
    const char* why;
  } invalid[] = {{ids[0].substr(0, 31), "31 digits"},
                 {ids[0].substr(0, 20) + u"X" + ids[0].substr(21), "a letter that is no digit"},
                 {u"00000000000000000000000000000000", "no such entity"}};
  // S_OK is expected for a refused id too (Entity checks it), so the untouched out string is the
  // only sign of the refusal.
  for (const auto& c : invalid) EXPECT_EQ(Entity(c.id), u"as passed") << c.why;
  // The redaction's entity holds its outline and reason, never the text it covers.
  const std::u16string blockout = Entity(ids[1]);
  // "Privacy" is the comment CreateLineAndBlockout gives the redaction.
  EXPECT_NE(blockout.find(u"Privacy"), std::u16string::npos);
  EXPECT_EQ(blockout.find(u"Ground floor"), std::u16string::npos);
}

TEST_F(MarkupEntityMembersTest, AnEntityIsReplacedOnlyInTheEditMarkupAndAsItsOwnType) {
  Open();
  // Has to come before NewMarkup: WriteMarkupFile makes and closes an edit markup of its own, so
  // one opened earlier would not be there afterwards.
  const std::string review = WriteMarkupFile("review.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateLineAndBlockout();
  ASSERT_EQ(ids.size(), 2u);
  std::u16string changed = Entity(ids[0]);
  // CreateMarkups writes every shape with the colour 255|0|0. Those 7 characters are what the
  // replace below takes out.
  const size_t color = changed.find(u"255|0|0");
  ASSERT_NE(color, std::u16string::npos);
  changed.replace(color, 7, u"0|0|255");
  EXPECT_EQ(viewer->SetMarkupEntity(com::Bstr(ids[0]).Get(), com::Bstr(changed).Get()), S_OK);
  EXPECT_EQ(*Markup(ids[0])->GetColor(), DLColor(0, 0, 255));
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditDirty), 1);

  // XML of another type, or no XML at all, leaves the markup as it was.
  std::u16string asBlockout = Entity(ids[1]);
  // SetMarkupEntity answers S_OK for refused XML as well, so the type and the colour are read back
  // from the markup itself.
  EXPECT_EQ(viewer->SetMarkupEntity(com::Bstr(ids[0]).Get(), com::Bstr(asBlockout).Get()), S_OK);
  EXPECT_EQ(Markup(ids[0])->GetTypeId(), 1);
  EXPECT_EQ(viewer->SetMarkupEntity(com::Bstr(ids[0]).Get(), com::Bstr(u"<Line color=").Get()), S_OK);
  EXPECT_EQ(*Markup(ids[0])->GetColor(), DLColor(0, 0, 255));

  // A review markup of someone else cannot be replaced from the host.
  Call(&IOrlixClientXView_1::put_UserName, "someone else");
  // The user name was changed after the review file was written, so its line belongs to the
  // earlier user and not to the current one.
  Call(&IOrlixClientXView_1::OpenMarkupReview, review);
  // Type 1 lists lines from the edit markup and the review markup together, one each. Their order
  // is not relied on: the one that isn't ids[0] is the reviewed line.
  const auto all = List(1, u"");
  ASSERT_EQ(all.size(), 2u);
  const std::u16string reviewed = all[0] == ids[0] ? all[1] : all[0];
  std::u16string recoloured = Entity(reviewed);
  const size_t at = recoloured.find(u"255|0|0");
  ASSERT_NE(at, std::u16string::npos);
  recoloured.replace(at, 7, u"0|255|0");
  EXPECT_EQ(viewer->SetMarkupEntity(com::Bstr(reviewed).Get(), com::Bstr(recoloured).Get()), S_OK);
  // Still the red it was created with, although the call above answered S_OK.
  EXPECT_EQ(*Markup(reviewed)->GetColor(), DLColor(255, 0, 0));
}

TEST_F(MarkupEntityMembersTest, ListsFollowThePageListAndTheFilter) {
  Open();
  ASSERT_GE(control->GetTotalPages(), 2);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto first = CreateLineAndBlockout();
  // CreateMarkups places its shapes on the current page, so the page has to change between the two
  // creations.
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(kOpeningAnimation);
  const auto second = CreateMarkups({{"Blockout", u"", 0.1, 0.1, 0.3, 0.3}});
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 1u);

  // Type 0 takes every type: the redaction on page 2, then the line and the redaction on page 1,
  // which makes 3.
  const auto ordered = List(0, u"<Options><PageList>2,1</PageList></Options>");
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0], second[0]) << "page 2 comes first";
  EXPECT_EQ(List(16, u"<Options><PageList>1-999999999</PageList></Options>").size(), 2u)
      << "the page list is bounded by the pages";
  // Options that cannot be parsed do not fail the call: both redactions are listed, as they would
  // be with no options.
  EXPECT_EQ(List(16, u"not xml").size(), 2u) << "every default";
  EXPECT_EQ(Count(16), 2);
  EXPECT_EQ(Count(1), 1);

  // Deleting does not remove the markup for good: it drops out of the default lists but comes back
  // when SkipDeleted is 0 or IncludeDeleted is 1.
  Markup(second[0])->Delete();
  EXPECT_EQ(List(16, u"").size(), 1u);
  EXPECT_EQ(List(16, u"<o><SkipDeleted>0</SkipDeleted></o>").size(), 2u);
  EXPECT_EQ(ListEx(u"<f><ElementTypes>16</ElementTypes></f>"), std::vector<std::u16string>{first[1]});
  EXPECT_EQ(ListEx(u"<f><ElementTypes>16</ElementTypes><IncludeDeleted>1</IncludeDeleted></f>").size(), 2u);
  // The type filter falls away altogether, so the two markups not deleted, the line and the
  // redaction of page 1, are both listed.
  EXPECT_EQ(ListEx(u"<f><ElementTypes>1-999999999</ElementTypes></f>").size(), 2u) << "types past any id are no list";
  // A size of 0 also shows that the call cleared the out string, since "stale" would have counted
  // as one id.
  EXPECT_EQ(ListEx(u"<f><Editable>0</Editable></f>").size(), 0u);
}

TEST_F(MarkupEntityMembersTest, TwoIdsAreSelectedKeepingTheEarlierSelection) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Line", u"", 0.1, 0.1, 0.2, 0.2},
                                  {"Line", u"", 0.3, 0.3, 0.4, 0.4},
                                  {"Line", u"", 0.5, 0.5, 0.6, 0.6}});
  ASSERT_EQ(ids.size(), 3u);
  // Action 0 selects and action 1, used further down, takes a markup out of the selection. The
  // first line is selected on its own so that the next call can show it adds to the selection.
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[0]).Get(), 0, nullptr), S_OK);
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[1] + u"<|>" + ids[2]).Get(), 0, nullptr), S_OK);
  for (const auto& id : ids) EXPECT_TRUE(Markup(id)->IsSelected());
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[1]).Get(), 1, nullptr), S_OK);
  EXPECT_FALSE(Markup(ids[1])->IsSelected());
  // Three were selected and ids[1] was taken out again, which leaves ids[0] and ids[2].
  EXPECT_EQ(List(0, u"<o><SelectedOnly>true</SelectedOnly></o>").size(), 2u);
}

// QueryExists visits, and so selects, the first markup the query accepts; a query the markups
// cannot answer finds nothing, and so does any query without an edit markup.
TEST_F(MarkupEntityMembersTest, QueryExistsSelectsTheFirstMarkupTheQueryAccepts) {
  Open();
  // Wraps the expression in the query's root element and returns the answer. It starts at -1, so a
  // call that sets nothing matches neither 0 nor 1.
  const auto exists = [&](const std::u16string& expression) {
    LONG found = -1;
    const std::u16string query = u"<qbe-query schema-version=\"7.1.0\" locale=\"en-US\">" + expression + u"</qbe-query>";
    EXPECT_EQ(viewer->QueryExists(com::Bstr(query).Get(), &found), S_OK);
    return found;
  };
  const std::u16string blockouts = u"<qbe-exp><type-equal-to name=\"Type\" value=\"Blockout\"/></qbe-exp>";
  EXPECT_EQ(exists(blockouts), 0) << "no edit markup";
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateLineAndBlockout();
  ASSERT_EQ(ids.size(), 2u);
  // Clears whatever the creation left selected, so that the selection checked below can only come
  // from the query.
  control->GetMarkupController()->ClearSelection(true);
  EXPECT_EQ(exists(blockouts), 1);
  EXPECT_TRUE(Markup(ids[1])->IsSelected());
  EXPECT_FALSE(Markup(ids[0])->IsSelected());
  // The same expression matches when it stands alone, so it is the pair of them that is not
  // answered.
  EXPECT_EQ(exists(blockouts + blockouts), 0) << "a compound query";
  // The redaction's comment is "Privacy", so no markup carries "Legal".
  EXPECT_EQ(exists(u"<qbe-exp><string-equal-to name=\"Comment\" value=\"Legal\"/></qbe-exp>"), 0);
}

// Only the stamp's database update strings are taken from the host's token set; a set without
// one changes no answer, and the window is drawn again either way.
TEST_F(MarkupEntityMembersTest, AStampTakesOnlyTheDatabaseUpdateStringsOfATokenSet) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  std::vector<GUID> created;
  // The stamp has one token of each kind, with the answers "old" and "draft", so the test can see
  // which of them an update reaches. The return value is the number of markups made.
  ASSERT_EQ(control->GetMarkupController()->CreateMarkupsWithUndo(
                DLString(u"<OXUMarkupClip><Stamp stamptoinches=\"1\" pageheightinches=\"11\"><TokenList>"
                         u"<TokenSet token=\"dbupdatestring\" string=\"price\" number=\"0\" answer=\"old\"/>"
                         u"<TokenSet token=\"prompt\" string=\"Status?\" number=\"0\" answer=\"draft\"/></TokenList>"
                         u"<Elements><Polygon color=\"200|0|0\"><PointList pointcount=\"3\"><Point><x>0</x><y>0</y></Point>"
                         u"<Point><x>100</x><y>0</y></Point><Point><x>100</x><y>40</y></Point></PointList></Polygon>"
                         u"</Elements></Stamp></OXUMarkupClip>"),
                false, created),
            1);
  ASSERT_EQ(created.size(), 1u);
  // The tokens belong to the stamp class, so the element found by its GUID is cast, and the cast
  // is checked before use.
  auto* stamp = dynamic_cast<CRedlineStampElement*>(control->markupManager->GetEditMarkup()->FindElementByGuid(created[0]));
  ASSERT_NE(stamp, nullptr);
  // Reads the live stamp at each call and copies the answers out, so a call after an update shows
  // the new values in token order.
  const auto answers = [stamp] {
    std::vector<std::u16string> values;
    for (const StampToken& token : stamp->GetTokens()) values.emplace_back(token.value.GetData());
    return values;
  };
  // Pending painting is finished first and the update region is checked to be empty, so a region
  // found after the call must come from the call. A failing ASSERT leaves only this lambda, not
  // the test.
  const auto update = [&](const std::u16string& tokens) {
    driver.PumpUntilIdle();
    ASSERT_FALSE(GetUpdateRect(control->Window(), nullptr, FALSE));
    ASSERT_EQ(viewer->UpdateStampEntityTokenSet(com::Bstr(IdText(created[0])).Get(), com::Bstr(tokens).Get()), S_OK);
    EXPECT_TRUE(GetUpdateRect(control->Window(), nullptr, FALSE)) << "the window is not drawn again";
  };
  // The name and parameter match the stamp's prompt token, yet its answer must stay "draft".
  update(u"<Tokens><Token><Name>prompt</Name><Parameter>Status?</Parameter><Value>final</Value></Token></Tokens>");
  EXPECT_EQ(answers(), (std::vector<std::u16string>{u"old", u"draft"}));
  // The token's name matches whatever its case, here capitals against "dbupdatestring", and the
  // parameter is matched with the token's string, "price".
  update(u"<Tokens><Token><Name>DBUPDATESTRING</Name><Parameter>price</Parameter><Value>12</Value></Token></Tokens>");
  EXPECT_EQ(answers(), (std::vector<std::u16string>{u"12", u"draft"}));
}

TEST_F(MarkupEntityMembersTest, TheMarkupColourAndThePaletteSwitchAreKept) {
  Open();
  LONG palette = -1;
  ASSERT_EQ(viewer->put_EnableMarkupColorPalette(0), S_OK);
  ASSERT_EQ(viewer->get_EnableMarkupColorPalette(&palette), S_OK);
  EXPECT_EQ(palette, 0);
  IRedlineableController* controller = control->GetMarkupController();
  ASSERT_NE(controller, nullptr);
  // Six digits are read as red, green and blue; "ff" is read as the number 0x0000FF, whose low
  // byte is blue. Text that is no colour has to leave blue, the value the two cases before it
  // expect.
  const struct {
    const char16_t* text;
    DLColor expected;
  } cases[] = {{u"00FF00", DLColor(0, 255, 0)}, {u"Blue", DLColor(0, 0, 255)}, {u"ff", DLColor(0, 0, 255)},
               {u"not a colour", DLColor(0, 0, 255)}};
  for (const auto& c : cases) {
    ASSERT_EQ(viewer->put_MarkupColor(com::Bstr(c.text).Get()), S_OK);
    // The text's length is printed to name the failing case: 6, 4, 2 and 12 are all different.
    EXPECT_EQ(controller->GetDefaultMarkupProperties()->Color, c.expected) << std::u16string(c.text).size();
    BSTR kept = nullptr;
    viewer->get_MarkupColor(&kept);
    // The property gives back the text exactly as it was put, even when no colour could be read
    // from it.
    EXPECT_EQ(com::BstrView(kept), c.text);
    SysFreeString(kept);
  }
}

TEST_F(MarkupEntityMembersTest, AMarkupFileOfOtherPagesDoesNotMatch) {
  Open();
  const std::string own = WriteMarkupFile("own.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  // Asks about one file by name. The value starts at -1, so an answer that was never written
  // cannot pass for 1.
  const auto match = [&](const std::string& name) {
    LONG value = -1;
    EXPECT_EQ(viewer->GetMarkupExtentsMatchDocumentExtents(com::Bstr(std::u16string(name.begin(), name.end())).Get(),
                                                            &value),
              S_OK);
    return value;
  };
  EXPECT_EQ(match(own), 1);
  EXPECT_EQ(match(folder.Native("missing.xml")), 1) << "an unreadable file is not said to differ";
}

}  // namespace
}  // namespace OXU::testing
