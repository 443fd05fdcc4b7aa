// The path list gives back every path as it was put in, whether it lies in the first path's
// folder, in another, in one whose name only starts like it, or has no folder at all.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/PathList.h"

namespace OXU {
namespace {

TEST(PathList, GivesBackEveryPathAsPutIn) {
  const std::vector<std::vector<const char16_t*>> lists = {
      {u"/tmp/print-1/page-1.emf", u"/tmp/print-1/page-2.emf", u"/tmp/print-12/page-1.emf", u"/tmp/print-1/",
       u"/tmp/print-1", u"page-3.emf", u"/tmp/print-1/sub/page-4.emf"},
      {u"C:\\print\\page-1.emf", u"C:\\print\\page-2.emf", u"C:/print/page-3.emf"},
      {u"page-1.emf", u"page-2.emf", u"/tmp/page-3.emf"},
      {u"/", u"/a", u"/"},
  };
  for (size_t k = 0; k < lists.size(); ++k) {
    const auto& paths = lists[k];
    PathList list;
    for (const char16_t* path : paths) ASSERT_TRUE(list.push_back(DLString(path)));
    list.shrink_to_fit();
    ASSERT_EQ(list.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(list[i].Compare(paths[i]), 0) << "path " << i << " of list " << k;
  }
}

}  // namespace
}  // namespace OXU
