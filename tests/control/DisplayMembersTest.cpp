// The control's display members on a live control: the style's identifier is the one fired with
// ControlInitialized; a null out pointer is answered S_OK; a theme or an extension that does not
// read changes nothing; the keyboard focus counts only with a document, in the control's windows.
#include <gtest/gtest.h>

#include "ViewerControlFixture.h"
#include "control/CDocumentDrawingWnd.h"

namespace OXU::testing {
namespace {

TEST_F(ViewerControlTest, TheStylesIdentifierIsTheOneFiredWhenTheControlStarted) {
  Activate();
  ASSERT_EQ(log->Count(kControlInitialized), 1);
  long fired = 0;
  for (const EventLog::Event& event : log->events)
    if (event.id == kControlInitialized) fired = event.number;
  LONG style = 0;
  EXPECT_EQ(viewer->get_ControlStyleEx(&style), S_OK);
  EXPECT_EQ(style, fired);
  EXPECT_EQ(Get(&IOrlixClientXView_1::get_ControlStyle), u"0");
}

TEST_F(ViewerControlTest, NullOutPointersAreAnsweredQuietly) {
  Activate();
  EXPECT_EQ(viewer->get_ThumbnailSize(nullptr), S_OK);
  EXPECT_EQ(viewer->get_TabbedPanelWidth(nullptr), S_OK);
  EXPECT_EQ(viewer->EnumerateSkinNames(nullptr), S_OK);
  EXPECT_EQ(viewer->get_ControlStyleEx(nullptr), S_OK);
  EXPECT_EQ(viewer->get_HasKeyboardFocus(nullptr), S_OK);
  EXPECT_EQ(viewer->UIStateActive(10, nullptr), S_OK);
}

TEST_F(ViewerControlTest, AThemeOrExtensionThatDoesNotReadChangesNothing) {
  Activate();
  ASSERT_EQ(viewer->ApplyColorCustomization(com::Bstr(u"Black Dark").Get(), 2), S_OK);
  EXPECT_EQ(viewer->ApplyColorCustomization(com::Bstr(u"<bad").Get(), 1), S_OK);
  EXPECT_EQ(control->theme.name, u"Black Dark");
  EXPECT_EQ(viewer->ApplyCustomButtons(com::Bstr(u"<bad").Get(), 0), S_OK);
  EXPECT_FALSE(control->extension) << "no extension was taken";
}

TEST_F(ViewerControlTest, TheKeyboardFocusCountsInTheControlsWindowsWithADocument) {
  Activate();
  LONG focus = 1;
  EXPECT_EQ(viewer->get_HasKeyboardFocus(&focus), S_OK);
  EXPECT_EQ(focus, 0) << "no document";
  PutFilename(DemoPackage());
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  EXPECT_EQ(viewer->get_HasKeyboardFocus(&focus), S_OK);
  EXPECT_EQ(focus, 1);
  SetFocus(nullptr);
  EXPECT_EQ(viewer->get_HasKeyboardFocus(&focus), S_OK);
  EXPECT_EQ(focus, 0) << "the focus outside the control";
}

}  // namespace
}  // namespace OXU::testing
