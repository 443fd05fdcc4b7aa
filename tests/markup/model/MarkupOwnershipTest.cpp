// Taking over markups: the reviewer becomes the author of the markups of one type or of all,
// on every page, and a file of 100,000 markups is taken whole.
#include <gtest/gtest.h>

#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/MarkupOwnership.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"

using namespace OXU;

namespace {

// The markups the named author holds on the page; 0 when the page has no such author.
int MarkupsOf(ZODRedlineDocument& document, int page, const char16_t* author) {
  // An author who remains on the page with no markups also gives 0, so callers cannot tell him
  // from one who is absent.
  for (const std::unique_ptr<ZODRedlineAuthor>& entry : document.GetPage(page)->GetAuthors())
    if (entry->GetAuthorName().Compare(author) == 0) return entry->GetElementCount();
  return 0;
}

// CreateElement takes no author; the markup goes to the document's current one, so the name is set
// first. It stays set after the call.
void Draw(ZODRedlineDocument& document, const char16_t* author, int page, int32_t type, int count) {
  document.SetAuthorName(author);
  for (int i = 0; i < count; ++i) document.CreateElement(page, type);
}

TEST(MarkupOwnershipTest, TheReviewerTakesOneTypeOnEveryPageThenAll) {
  CRedlineableDisplayListApp app;
  ZODRedlineDocument document;
  document.SetOwner(&app);
  document.SetPageCount(2);
  Draw(document, u"Alice", 0, kRedlineLine, 2);
  Draw(document, u"Alice", 0, kRedlineBlockout, 1);
  Draw(document, u"Bob", 1, kRedlineBlockout, 1);
  Draw(document, u"Bob", 1, kRedlineEllipse, 1);

  // One blockout on each page changes hands, Alice's on page 0 and Bob's on page 1, which shows
  // that the take is not limited to one page or one author.
  EXPECT_TRUE(TakeOwnershipOfMarkups(document, DLString(u"Reviewer"), kRedlineBlockout));
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(MarkupsOf(document, 0, u"Reviewer"), 1);
  EXPECT_EQ(MarkupsOf(document, 0, u"Alice"), 2) << "the lines stay Alice's";
  EXPECT_EQ(MarkupsOf(document, 1, u"Reviewer"), 1);
  EXPECT_EQ(MarkupsOf(document, 1, u"Bob"), 1) << "the ellipse stays Bob's";
  // Blockouts that already belong to the reviewer do not count as taken, so a repeated call
  // reports no change.
  EXPECT_FALSE(TakeOwnershipOfMarkups(document, DLString(u"Reviewer"), kRedlineBlockout)) << "none left to take";

  // Type 0 means every type. On page 0 the reviewer goes from 1 to 3 markups, and on page 1 from 1
  // to 2.
  EXPECT_TRUE(TakeOwnershipOfMarkups(document, DLString(u"Reviewer"), 0));
  EXPECT_EQ(MarkupsOf(document, 0, u"Reviewer"), 3);
  EXPECT_EQ(MarkupsOf(document, 0, u"Alice"), 0);
  EXPECT_EQ(MarkupsOf(document, 1, u"Reviewer"), 2);
  EXPECT_EQ(MarkupsOf(document, 1, u"Bob"), 0);
}

TEST(MarkupOwnershipTest, OneHundredThousandMarkupsAreTakenWhole) {
  constexpr int kMarkups = 100000;
  CRedlineableDisplayListApp app;
  ZODRedlineDocument document;
  document.SetOwner(&app);
  document.SetPageCount(1);
  Draw(document, u"Alice", 0, kRedlineLine, kMarkups);
  // Comparing both counts catches a take that stops partway as well as one that loses markups
  // while moving them.
  EXPECT_TRUE(TakeOwnershipOfMarkups(document, DLString(u"Reviewer"), 0));
  EXPECT_EQ(MarkupsOf(document, 0, u"Reviewer"), kMarkups);
  EXPECT_EQ(MarkupsOf(document, 0, u"Alice"), 0);
}

}  // namespace
