// ExecuteChangemark's checkview mode over an edit markup with two checkviews and a line: the
// view goes to the checkview the id names, to the first checkview when no markup has the id,
// and stays where it is for a markup that is no checkview; the changemark panel stays closed.
// Each checkview is shown as the view it keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "MarkupFilesFixture.h"
#include "control/ControlMarkupOwner.h"
#include "markup/model/CRedlineElement.h"
#include "platform/com/Bstr.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

class ExecuteCheckviewTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
  }
  // Where the view is once the checkview named by the text was executed and the move ended.
  DLPoint Execute(const std::u16string& id) {
    EXPECT_EQ(viewer->ExecuteChangemark(com::Bstr(id.c_str()).Get(), 3), S_OK);
    driver.Advance(2000);
    return control->triadManager->GetView()->GetViewState().GetCentre();
  }
};

float Distance(const DLPoint& a, const DLPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(ExecuteCheckviewTest, TheNamedOrElseTheFirstCheckviewIsShownAndOtherMarkupsMoveNothing) {
  // The first checkview in position (reading) order is the one at the page's top left.
  const std::vector<std::u16string> ids = CreateMarkups({{"Checkview", u"", 0.05, 0.8, 0.15, 0.9},
                                                         {"Checkview", u"", 0.8, 0.05, 0.9, 0.15},
                                                         {"Line", u"", 0.45, 0.45, 0.55, 0.55}});
  ASSERT_EQ(ids.size(), 3u);
  // Each checkview keeps the view it was made in: here two views zoomed in on either side of
  // the page's middle.
  const ZODViewState made = control->triadManager->GetView()->GetViewState();
  for (const auto& [id, offset] : {std::pair{ids[0], -200.0f}, std::pair{ids[1], 200.0f}}) {
    CRedlineElement* checkview = control->markupOwner.FindMarkupById(DLString(id.c_str()));
    ASSERT_NE(checkview, nullptr);
    ZODViewState view = made;
    view.SetCentre(DLPoint(made.GetCentre().x + offset, made.GetCentre().y + offset / 2));
    view.SetZoom(made.GetZoom() * 4);
    checkview->SetViewState(view);
  }
  const DLPoint first = Execute(ids[0]);
  const DLPoint second = Execute(ids[1]);
  ASSERT_GT(Distance(first, second), 10.0f) << "the two checkviews are shown at the same place";
  // No markup has the id: the first checkview.
  EXPECT_LT(Distance(Execute(u"not a markup id"), first), 1.0f);
  Execute(ids[1]);
  EXPECT_LT(Distance(Execute(u"0123456789ABCDEF0123456789ABCDEF"), first), 1.0f);
  // A line is no checkview: the view stays on the second checkview.
  Execute(ids[1]);
  EXPECT_LT(Distance(Execute(ids[2]), second), 1.0f);
  LONG shown = 5;
  ASSERT_EQ(viewer->get_DisplayChangeMarkReview(&shown), S_OK);
  EXPECT_EQ(shown, 0) << "the checkview mode opened the changemark panel";
}

}  // namespace
}  // namespace OXU::testing
