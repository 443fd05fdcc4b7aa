// Filters, the element managers in creation and position order, and tours over them.
#include <gtest/gtest.h>

#include <set>

#include "MarkupWorld.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A blockout whose peek-throughs cover it completely.
class CoveredBlockout : public CRedlineBlockoutElement {
 public:
  // Sets the state directly, so the filter can be tested without building any peek-throughs.
  CoveredBlockout() { visible_ = false; }
};

TEST(RedlineElementFilterTest, StatesTypesAndPropertyValues) {
  auto red = CreateRedlineElement(kRedlineLine);
  red->SetColor(DLColor(255, 0, 0));
  auto blue = CreateRedlineElement(kRedlineLine);
  blue->SetColor(DLColor(0, 0, 255));
  auto deleted = CreateRedlineElement(kRedlineCheckview);
  deleted->Delete();
  auto visible = CreateRedlineElement(kRedlineBlockout);
  CoveredBlockout covered;

  ZODRedlineElementFilter notDeleted;
  // One condition is set and the rest stay open, so only the deleted state decides. A null markup
  // passes this filter.
  notDeleted.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  EXPECT_TRUE(notDeleted.Matches(red.get()));
  EXPECT_FALSE(notDeleted.Matches(deleted.get()));
  EXPECT_TRUE(notDeleted.Matches(nullptr));

  ZODRedlineElementFilter visibleBlockouts;
  visibleBlockouts.AddElementTypes({kRedlineBlockout});
  // Adding an empty list changes nothing: the blockout type stays required, and the line is still
  // turned away below.
  visibleBlockouts.AddElementTypes({});
  visibleBlockouts.VisibleCondition = ZODRedlineElementFilter::kStateTrue;
  EXPECT_TRUE(visibleBlockouts.Matches(visible.get()));
  EXPECT_FALSE(visibleBlockouts.Matches(&covered));
  EXPECT_FALSE(visibleBlockouts.Matches(red.get()));

  ZODRedlineElementFilter reds;
  // The mask picks which of the stored values are compared, so the two lines are told apart by
  // colour alone.
  reds.PropertyConditionMask = RedlineMask::kColor;
  reds.PropertyValues.Color = DLColor(255, 0, 0);
  EXPECT_TRUE(reds.Matches(red.get()));
  EXPECT_FALSE(reds.Matches(blue.get()));

  ZODRedlineElementFilter selectable;
  selectable.SelectableCondition = ZODRedlineElementFilter::kStateTrue;
  EXPECT_FALSE(selectable.Matches(red.get()));  // no author, no page
}

// Markups made directly into a manager, in the order given.
struct Managed {
  // The order has to be applied as well as set before tours have something to walk, so every test
  // that uses this struct starts from a sorted manager.
  explicit Managed(int sortOrder) {
    manager.SetSortOrder(sortOrder);
    manager.ApplySortOrder();
  }
  // The page, the corners and the creation time are set before the markup goes into the manager,
  // because the sort orders read them. The tag becomes the GUID.
  CRedlineElement* Add(ZODRedlinePage* page, float minX, float minY, float maxX, float maxY, int32_t created,
                       uint8_t tag) {
    markups.push_back(CreateRedlineElement(kRedlinePolyline));
    CRedlineElement* markup = markups.back().get();
    markup->SetOwner(page);
    markup->AddPoint(DLPoint(minX, minY));
    markup->AddPoint(DLPoint(maxX, maxY));
    markup->SetCreationTime(created);
    const GUID guid = GuidOf(tag);
    manager.Add(&guid, markup);
    return markup;
  }
  // Starts a new tour on each call, so the result shows the order as it is now, without the
  // markups the filter turns away.
  std::vector<CRedlineElement*> Walk(const ZODRedlineElementFilter* filter = nullptr) {
    std::vector<CRedlineElement*> order;
    RedlineElementTour tour(&manager, filter);
    for (CRedlineElement* at = tour.First(); at != nullptr; at = tour.Next()) order.push_back(at);
    return order;
  }

  ZODRedlineElementManager manager;
  // Owns the markups, while the manager is handed plain pointers. Each markup has its own
  // allocation, so its address holds when the vector grows.
  std::vector<std::unique_ptr<CRedlineElement>> markups;
};

TEST(RedlineElementManagerTest, PositionOrderReadsPageByPageTopDownLeftToRight) {
  ZODRedlineDocument document;
  ZODRedlinePage first(&document, 0), second(&document, 1);
  Managed index(ZODRedlineElementManager::kPositionOrder);
  // Added first and placed high, yet it comes last, since the page is compared before the
  // position. On the first page larger y comes first: the markup at 40..50 leads, the two at
  // 10..20 follow by x, and the one at 0..5 ends the page.
  CRedlineElement* nextPage = index.Add(&second, 0, 50, 10, 60, 1, 1);
  CRedlineElement* right = index.Add(&first, 50, 10, 60, 20, 2, 2);
  CRedlineElement* low = index.Add(&first, 0, 0, 10, 5, 3, 3);
  CRedlineElement* left = index.Add(&first, 0, 10, 10, 20, 4, 4);
  CRedlineElement* top = index.Add(&first, 30, 40, 40, 50, 5, 5);
  EXPECT_EQ(index.Walk(), (std::vector<CRedlineElement*>{top, left, right, low, nextPage}));

  // Backwards, and with a filter.
  RedlineElementTour tour(&index.manager, nullptr);
  EXPECT_EQ(tour.Last(), nextPage);
  EXPECT_EQ(tour.Prev(), low);
  ZODRedlineElementFilter notLeft;
  notLeft.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  // A deleted markup stays in the manager, and only filters and the live count pass over it: five
  // are held and four are live.
  left->Delete();
  EXPECT_EQ(index.Walk(&notLeft), (std::vector<CRedlineElement*>{top, right, low, nextPage}));
  // Indexes count only the markups that match: top is 0, right is 1 and low is 2, where it would
  // be 3 without the filter. The deleted one is held but does not match, so it has no index.
  EXPECT_EQ(index.manager.IndexOf(&notLeft, low), 2);
  EXPECT_EQ(index.manager.IndexOf(&notLeft, left), -1);
  EXPECT_EQ(index.manager.CountLiveElements(), 4);
  EXPECT_EQ(index.manager.CountMatching(&notLeft), 4);
  auto stranger = CreateRedlineElement(kRedlineLine);
  EXPECT_EQ(index.manager.IndexOf(nullptr, stranger.get()), -1);
}

TEST(RedlineElementManagerTest, CreationOrderAndAdditions) {
  Managed index(ZODRedlineElementManager::kCreationOrder);
  // Added first but created at 20, so it follows the markup created at 10: the creation time
  // decides, not the order of the additions.
  CRedlineElement* later = index.Add(nullptr, 0, 0, 1, 1, 20, 1);
  CRedlineElement* earlier = index.Add(nullptr, 0, 0, 1, 1, 10, 2);
  EXPECT_EQ(index.Walk(), (std::vector<CRedlineElement*>{earlier, later}));
  // A GUID already held is not added again.
  auto duplicate = CreateRedlineElement(kRedlineLine);
  const GUID taken = GuidOf(1);
  index.manager.Add(&taken, duplicate.get());
  EXPECT_EQ(index.manager.GetCount(), 2);
  EXPECT_EQ(index.manager.FindByGuid(&taken), later);

  // No sort order is set or applied here, so a tour and an index lookup find nothing even after
  // the addition.
  ZODRedlineElementManager unsorted;
  RedlineElementTour none(&unsorted, nullptr);
  unsorted.Add(&taken, later);
  EXPECT_EQ(none.First(), nullptr);
  EXPECT_EQ(unsorted.IndexOf(nullptr, later), -1);
}

TEST(RedlineElementManagerTest, RemovalAndGuidReplacementKeepToursSound) {
  Managed index(ZODRedlineElementManager::kCreationOrder);
  CRedlineElement* a = index.Add(nullptr, 0, 0, 1, 1, 1, 1);
  CRedlineElement* b = index.Add(nullptr, 0, 0, 1, 1, 2, 2);
  CRedlineElement* c = index.Add(nullptr, 0, 0, 1, 1, 3, 3);
  RedlineElementTour tour(&index.manager, nullptr);
  EXPECT_EQ(tour.First(), a);
  EXPECT_EQ(tour.Next(), b);

  const GUID old = GuidOf(2), renewed = GuidOf(100);
  // Kept to show that renaming the markup under the tour changes the GUID in its position but not
  // its place in the order.
  const int32_t sequence = tour.GetPosition().sequence;
  index.manager.ReplaceGuid(&old, &renewed, b);
  // The tag sits in the last byte of the GUID. Read as four little-endian 32-bit integers, that
  // byte is the top one of the fourth, so tag 100 appears as 100 * 2^24 = 1677721600, which still
  // fits a signed integer.
  EXPECT_EQ(tour.GetPosition().guid[3], int32_t{100} << 24);
  EXPECT_EQ(tour.GetPosition().sequence, sequence);
  EXPECT_EQ(index.manager.FindByGuid(&old), nullptr);
  EXPECT_EQ(index.manager.FindByGuid(&renewed), b);
  EXPECT_EQ(tour.Next(), c);

  // The markup a tour stands on goes: the tour has nowhere to go on from.
  EXPECT_EQ(tour.Prev(), b);
  index.manager.Remove(&renewed);
  EXPECT_EQ(tour.Next(), nullptr);
  EXPECT_EQ(index.Walk(), (std::vector<CRedlineElement*>{a, c}));
  // Removing a GUID that is no longer held does nothing, and the count stays at 2.
  index.manager.Remove(&renewed);
  EXPECT_EQ(index.manager.GetCount(), 2);

  // A replacement while the order waits to be sorted again after an addition: the next walk
  // finds the markup under its new GUID, in its place.
  CRedlineElement* d = index.Add(nullptr, 0, 0, 1, 1, 4, 4);
  const GUID fourth = GuidOf(4), renewedFourth = GuidOf(101);
  index.manager.ReplaceGuid(&fourth, &renewedFourth, d);
  EXPECT_EQ(index.Walk(), (std::vector<CRedlineElement*>{a, c, d}));
  // A new tour must also carry the renewed GUID in its position, not the one under which the
  // markup was added.
  RedlineElementTour last(&index.manager, nullptr);
  EXPECT_EQ(last.Last(), d);
  EXPECT_EQ(last.GetPosition().guid[3], int32_t{101} << 24);
}

TEST(RedlineElementManagerTest, ToursOutlivingTheirManagerWalkNothing) {
  auto markup = CreateRedlineElement(kRedlineLine);
  auto manager = std::make_unique<ZODRedlineElementManager>();
  manager->SetSortOrder(ZODRedlineElementManager::kCreationOrder);
  manager->ApplySortOrder();
  const GUID guid = GuidOf(1);
  manager->Add(&guid, markup.get());
  RedlineElementTour tour(manager.get(), nullptr);
  EXPECT_EQ(tour.First(), markup.get());
  // The tour still exists when its manager goes, so both the step below and the tour's own
  // destruction must do without the manager. The markup was declared first and outlives them both.
  manager.reset();
  EXPECT_EQ(tour.Next(), nullptr);
}

}  // namespace
