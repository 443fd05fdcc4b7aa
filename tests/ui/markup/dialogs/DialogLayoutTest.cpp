// Every markup dialog shows its controls side by side: no visible control lies over another.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "render/ZODIsoBanners.h"
#include "ui/markup/dialogs/CDLCMCloseCtrl.h"
#include "ui/markup/dialogs/CEditMarkupTextDlg.h"
#include "ui/markup/dialogs/CHyperlinkEditDlg.h"
#include "ui/markup/dialogs/CMarkupDeletionFilterDlg.h"
#include "ui/markup/dialogs/CMrkExtentsMismatchDlg.h"
#include "ui/markup/dialogs/CVariableTextDlg.h"
#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"
#include "ui/markup/dialogs/ZODIsoBannerCtrl.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// The visible children whose rectangles meet, one pair a line.
std::string Overlaps(HWND dialog) {
  // Each entry pairs a control id with its rectangle. GetWindowRect answers in screen coordinates,
  // so the rectangles of all children can be compared as they are.
  std::vector<std::pair<int, RECT>> shown;
  // GW_CHILD and then GW_HWNDNEXT visit direct children only. The edit field inside a combo box is
  // not listed, and so is not reported as lying over its own parent.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // Hidden controls may share a place with a visible one. IsWindowVisible also asks for visible
    // parents, so this must run while the dialog itself is on screen.
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    shown.emplace_back(GetDlgCtrlID(child), rect);
  }
  std::ostringstream out;
  for (size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 names each pair once and never compares a control with itself.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      RECT meet{};
      // IntersectRect returns zero for an empty intersection, so controls that merely touch pass:
      // columns 0 to 10 and 10 to 20 share no area.
      if (IntersectRect(&meet, &shown[i].second, &shown[j].second)) out << shown[i].first << " and " << shown[j].first << "\n";
    }
  }
  return out.str();
}

TEST(MarkupDialogLayout, NoVisibleControlLiesOverAnother) {
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  MarkupDialogOwner owner;
  owner.selectedText = u"selected";
  ReviewMarkups markups;
  markups.names = {u"a.xml"};
  // Each entry builds its dialog only when called. The lambdas capture by reference, so owner and
  // markups must outlive the loop below.
  const std::vector<std::pair<int, std::function<void()>>> dialogs = {
      {CDLCMCloseCtrl::kTemplate, [&] { CDLCMCloseCtrl(&owner, &markups).DoModal(nullptr); }},
      {CMarkupDeletionFilterDlg::kTemplate, [&] { CMarkupDeletionFilterDlg(&owner).DoModal(nullptr); }},
      {CEditMarkupTextDlg::kTemplate, [&] { CEditMarkupTextDlg(&owner).DoModal(nullptr); }},
      {CHyperlinkEditDlg::kTemplate, [&] { CHyperlinkEditDlg(&owner).DoModal(nullptr); }},
      {CMrkExtentsMismatchDlg::kTemplate, [&] { CMrkExtentsMismatchDlg(&owner).DoModal(nullptr); }},
      {ZODChangemarkEditCtrl::kTemplate, [&] { ZODChangemarkEditCtrl(&owner).DoModal(nullptr); }},
      {CVariableTextDlg::kTemplate, [&] { CVariableTextDlg(nullptr, &owner, u"", u"").DoModal(nullptr); }},
      {ZODIsoBannerCtrl::kTemplate, [&] {
         ZODIsoBanners banners;
         ZODIsoBannerCtrl(nullptr, &owner, banners, true, banners).DoModal();
       }},
  };
  for (const auto& [id, run] : dialogs) {
    // This text stays if the dialog never comes up, so the comparison with the empty string fails
    // instead of passing unseen.
    std::string overlaps = "not shown";
    // The answer is queued before run(), because DoModal does not return until the dialog ends.
    // Measuring comes before the End action, while the controls still exist.
    driver.Answer(Match::Dialog(id), {Action::Run([&](HWND dialog) { overlaps = Overlaps(dialog); }), Action::End(IDCANCEL)});
    run();
    EXPECT_EQ(overlaps, "") << "dialog " << id;
  }
}

}  // namespace
}  // namespace OXU::test
