// The layers dialog over real packages: a page without layers lists nothing; Hide All then
// Restore Defaults brings back the document's own visibility; a check box shows or hides its
// layer at once; a very long name widens the list's column no further than the screen.
#include <gtest/gtest.h>

#include <string>

#include "OxtPackage.h"
#include "ViewerControlFixture.h"
#include "platform/win/controls/CommonControls.h"
#include "support/ScratchFolder.h"
#include "ui/shell/ZODLayersCtrl.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// One page with a layer shown by default and one hidden by default.
std::string LayeredPage(const std::string& firstName = "Walls") {
  return "page \"Plan\"\n"
         "0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
         "0x4001 text \"" + firstName + "\" i32 1 u8 1\n"
         "0x4001 text \"Notes\" i32 2 u8 0\n"
         "0x2001 i32 1\n0x1001 f32 100 100 1000 100\n0x2001 i32 2\n0x1001 f32 100 400 1000 400\n";
}

class LayersDialogTest : public ViewerControlTest {
 protected:
  // The host allows the layers command, then opens the package.
  void OpenAllowingLayers(const std::string& path = DemoPackage()) {
    Activate();
    ASSERT_EQ(viewer->put_AllowLayers(1), S_OK);
    PutFilename(path);
    ASSERT_TRUE(control->IsDocumentLoaded());
  }
  std::u16string LayerData() { return Get(&IOrlixClientXView_1::GetLayerData); }
  // Runs the dialog with the steps, then closes it.
  void RunDialog(std::function<void(HWND)> steps) {
    driver.Answer(Match::Dialog(ZODLayersCtrl::kTemplate), {Action::Run(std::move(steps)), Action::Click(IDOK)});
    EXPECT_EQ(viewer->ShowLayerInfo(), S_OK);
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "the dialog did not show";
  }
  static int Rows(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageW(dialog, ZODLayersCtrl::kList, LVM_GETITEMCOUNT, 0, 0));
  }
  static bool Checked(HWND dialog, int row) {
    return (SendDlgItemMessageW(dialog, ZODLayersCtrl::kList, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
  }

  testsupport::ScratchFolder folder;
};

// Without layers the layers command is not offered at all; the dialog itself, run over such a
// page, lists nothing and its buttons change nothing.
TEST_F(LayersDialogTest, APageWithoutLayersListsNothing) {
  OpenAllowingLayers();
  EXPECT_EQ(viewer->ShowLayerInfo(), S_OK);
  ZODLayersCtrl dialog(&control->layersOwner);
  driver.Answer(Match::Dialog(ZODLayersCtrl::kTemplate), {Action::Run([&](HWND shown) {
                                                            EXPECT_EQ(Rows(shown), 0);
                                                            driver.ClickControl(shown, ZODLayersCtrl::kHideAll);
                                                          }),
                                                          Action::Click(IDOK)});
  EXPECT_EQ(dialog.DoModal(control->Window()), IDOK);
  EXPECT_EQ(LayerData(), u"");
}

TEST_F(LayersDialogTest, HideAllThenRestoreDefaultsBringsBackTheDocumentsOwn) {
  OpenAllowingLayers(PackageFrom(folder, "plan", LayeredPage()));
  EXPECT_EQ(LayerData(), u"10");
  RunDialog([&](HWND dialog) {
    ASSERT_EQ(Rows(dialog), 2);
    EXPECT_TRUE(Checked(dialog, 0));
    EXPECT_FALSE(Checked(dialog, 1));
    driver.ClickControl(dialog, ZODLayersCtrl::kShowAll);
    EXPECT_EQ(LayerData(), u"11");
    driver.ClickControl(dialog, ZODLayersCtrl::kHideAll);
    EXPECT_EQ(LayerData(), u"00") << "applied at once";
    EXPECT_FALSE(Checked(dialog, 0));
    driver.ClickControl(dialog, ZODLayersCtrl::kRestoreDefaults);
    EXPECT_EQ(LayerData(), u"10");
    EXPECT_TRUE(Checked(dialog, 0));
    EXPECT_FALSE(Checked(dialog, 1));
  });
  EXPECT_EQ(LayerData(), u"10") << "closing keeps what was applied";
}

TEST_F(LayersDialogTest, ACheckBoxShowsOrHidesItsLayerAtOnce) {
  OpenAllowingLayers(PackageFrom(folder, "plan", LayeredPage()));
  RunDialog([&](HWND dialog) {
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = 0x2000;
    SendDlgItemMessageW(dialog, ZODLayersCtrl::kList, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(LayerData(), u"11");
    state.state = 0x1000;
    SendDlgItemMessageW(dialog, ZODLayersCtrl::kList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(LayerData(), u"01");
  });
}

TEST_F(LayersDialogTest, ALongNameWidensTheColumnNoFurtherThanTheScreen) {
  OpenAllowingLayers(PackageFrom(folder, "long", LayeredPage(std::string(5000, 'M'))));
  RunDialog([&](HWND dialog) {
    const LRESULT width = SendDlgItemMessageW(dialog, ZODLayersCtrl::kList, LVM_GETCOLUMNWIDTH, 0, 0);
    EXPECT_GT(width, 400);
    EXPECT_LE(width, GetSystemMetrics(SM_CXSCREEN));
  });
}

}  // namespace
}  // namespace OXU::testing
