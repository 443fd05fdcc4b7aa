// The wait cursor shows while the object lives and gives back what was current, even none.
#include <gtest/gtest.h>

#include "platform/win/Win.h"
#include "ui/shell/WaitCursor.h"

namespace OXU::test {
namespace {

TEST(WaitCursor, ShowsWhileItLivesAndGivesBackTheCursorBefore) {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  for (HCURSOR before : {LoadCursorW(nullptr, IDC_ARROW), static_cast<HCURSOR>(nullptr)}) {
    SetCursor(before);
    {
      WaitCursor outer;
      EXPECT_EQ(GetCursor(), wait);
      {
        WaitCursor inner;
        EXPECT_EQ(GetCursor(), wait);
      }
      EXPECT_EQ(GetCursor(), wait);
    }
    EXPECT_EQ(GetCursor(), before);
  }
}

}  // namespace
}  // namespace OXU::test
