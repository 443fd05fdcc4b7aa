// The operations the control's members, file manager and integration share, on the demo
// package: the name of the document shown, the review markups' names, the current page's facts
// and the publish results.
#include <gtest/gtest.h>

#include "MarkupFilesFixture.h"

namespace OXU::testing {
namespace {

constexpr DISPID kBurnInSuccess = 19;
constexpr DISPID kPublishFailure = 23;
constexpr DISPID kPublishSuccess = 24;

std::string Narrowed(const DLString& text) { return std::string(text.GetData(), text.GetData() + text.GetLength()); }

TEST_F(MarkupFilesTest, SharedOperationsAnswerForTheShownDocument) {
  EXPECT_EQ(control->GetChangemarkPanel(), nullptr) << "no panel container before the window";
  Activate();
  EXPECT_NE(control->GetChangemarkPanel(), nullptr);
  EXPECT_EQ(control->GetCurrentFileName().GetLength(), 0) << "no document";
  PutFilename(DemoPackage());
  EXPECT_EQ(Narrowed(control->GetCurrentFileName()), DemoPackage());
  DLString name(u"kept");
  EXPECT_FALSE(control->GetReviewMarkupFileName(-1, name)) << "no review markups";
  EXPECT_EQ(Narrowed(name), "kept");

  COrlixXView::CurrentPageInfo info;
  ASSERT_TRUE(control->GetCurrentPageInfo(info));
  EXPECT_EQ(info.pageNumber, 1);
  EXPECT_EQ(info.totalPages, 3);
  EXPECT_EQ(Narrowed(info.name), "Floor plan");
  EXPECT_GT(info.width, 0.0);

  // Without a markup only the publish result is told.
  control->FirePublishResult(DLString(u"out.pdf"), 2, false);
  EXPECT_EQ(Count(kPublishFailure), 1);
  const std::string a = WriteMarkupFile("a.xml", {{"Line", u"", 0.1, 0.1, 0.2, 0.2}});
  Call(&IOrlixClientXView_1::OpenMarkupReview, a);
  ASSERT_TRUE(control->GetReviewMarkupFileName(-1, name));
  EXPECT_EQ(Narrowed(name), a);
  EXPECT_FALSE(control->GetReviewMarkupFileName(1, name)) << "the count itself is past the last";
  EXPECT_EQ(name.GetLength(), 0);
  control->FirePublishResult(DLString(u"out.pdf"), 2, true);
  EXPECT_EQ(Count(kBurnInSuccess), 1);
  EXPECT_EQ(Count(kPublishSuccess), 1);

  ASSERT_EQ(viewer->CloseFile(), S_OK);
  EXPECT_EQ(control->GetCurrentFileName().GetLength(), 0);
  EXPECT_FALSE(control->GetCurrentPageInfo(info));
}

// Hits of a search are held until the search is cleared.
TEST_F(MarkupFilesTest, TextSearchResultsLastFromAFindWithHitsToTheirClearing) {
  Activate();
  PutFilename(DemoPackage());
  EXPECT_FALSE(control->HasTextSearchResults()) << "before a search";
  SHORT found = 0;
  ASSERT_EQ(viewer->FindText(com::Bstr(u"qqqzzz").Get(), 1, 0, 0, nullptr, &found), S_OK);
  EXPECT_FALSE(control->HasTextSearchResults()) << "a search without hits";
  ASSERT_EQ(viewer->FindText(com::Bstr(u"Kitchen").Get(), 1, 0, 0, nullptr, &found), S_OK);
  EXPECT_TRUE(control->HasTextSearchResults());
  control->ClearTextSearch();
  EXPECT_FALSE(control->HasTextSearchResults());
}

}  // namespace
}  // namespace OXU::testing
