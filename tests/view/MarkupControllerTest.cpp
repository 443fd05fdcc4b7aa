// The markup controller over a headless markup triad: tools by id, the edit commands and their
// rules, the property setters and their undo events, blockout opacity, in-place text editing,
// command states, copying markups between pages through the clipboard, and picking markups.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "foundation/DLString.h"
#include "foundation/Settings.h"
#include "foundation/FileIO.h"
#include "foundation/LogManager.h"
#include "foundation/XMLTree.h"
#include "markup/model/MarkupClipboard.h"
#include "markup/model/RedlineTextElement.h"
#include "platform/win/clipboard.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "view/MarkupControllerFixture.h"
#include "view/ZODRedlinePictureTools.h"
#include "view/ZODRedlineEditTool.h"

namespace OXU::testing {
namespace {

// Works the controller through numbered commands, mouse calls and property setters, then looks for
// the effect in the markups, in the document's undo events and in the events the test host has
// recorded. The constants here are command numbers for ZoomCommand. Undo events are the main
// measure: how many a call adds, and whether the last is a creation, a property change or a
// group's end, tells if one undo will take the whole action back. Tests that pick or read pixels
// have to draw first. The clipboard and the log are shared by the whole process, so each test that
// reads them sets their content itself.
constexpr int kUndo = 3;
constexpr int kCopy = 5;
constexpr int kPaste = 6;
constexpr int kDelete = 8;

DLString ClipboardText() {
  DLString text;
  text.GetFromClipboard();
  return text;
}

void PutTextOnClipboard(const char16_t* text) { DLString(text).CopyToClipboard(); }

// A 2 x 2 picture: one bit per pixel (black and white, the first pixel black) or 24 bits with
// the first pixel in the colour (blue, green, red) and the others black.
void WriteTwoByTwoBmp(const std::string& path, int bits, const uint8_t pixel[3]) {
  // Rows are padded to four bytes: two one-bit pixels take 4, two 24-bit pixels take 6 and so 8.
  // The pixels start at 14 + 40 + 8 = 62 with a palette and at 54 without, and both files come to
  // 70 bytes.
  const int rowBytes = bits == 1 ? 4 : 8, palette = bits == 1 ? 8 : 0, offset = 14 + 40 + palette, size = offset + 2 * rowBytes;
  std::string bytes;
  const auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  bytes += "BM";
  put(size, 4), put(0, 4), put(offset, 4);
  // The info header in order: its size, width, height, one plane, the depth, no compression, the
  // bytes of pixels, and the resolution both ways in pixels per metre. The line after gives the
  // palette's length.
  put(40, 4), put(2, 4), put(2, 4), put(1, 2), put(bits, 2), put(0, 4), put(2 * rowBytes, 4), put(2835, 4), put(2835, 4);
  put(bits == 1 ? 2 : 0, 4), put(0, 4);
  // Index 0 is black and index 1 white, on which the bit patterns below depend.
  if (bits == 1) put(0x00000000, 4), put(0x00FFFFFF, 4);
  // A positive height means that rows are stored from the bottom up, so the first row written is
  // the lower one.
  for (int row = 0; row < 2; ++row) {
    if (bits == 1) {
      // The leftmost pixel is the highest bit: 0x40 begins with 01, black then white, and 0xC0
      // with 11, both white.
      put(row == 0 ? 0x40 : 0xC0, 1), put(0, 3);
    } else {
      for (int i = 0; i < 3; ++i) put(row == 0 ? pixel[i] : 0, 1);
      // Three bytes for the second, black pixel and two of padding fill the row: 3 + 3 + 2 = 8.
      put(0, 3), put(0, 2);
    }
  }
  // Binary mode keeps bytes that look like line ends unchanged. The stream is a temporary, so the
  // file is closed and complete when the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The length is passed along, so the comparison does not stop at a zero character inside the text.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

TEST_F(MarkupControllerTest, ToolIdsChooseTheMarkupToolsOrGoToTheBase) {
  // A cursor of -1 means that it is not compared. Id 99 names no tool and falls back to tool 1,
  // while 36 is accepted as a tool although it has no entry among the redline tools.
  struct Case {
    int id;
    int tool;
    int cursor;
  } const cases[] = {{40, 40, 45}, {10, 10, 11}, {57, 57, 62}, {33, 33, 40}, {36, 36, 41}, {2, 2, -1}, {99, 1, 1}};
  for (const Case& c : cases) {
    controller.SetMouseTool(c.id);
    EXPECT_EQ(controller.GetMouseTool(), c.tool) << c.id;
    if (c.cursor >= 0) {
      EXPECT_EQ(controller.GetCursorId(), c.cursor) << c.id;
    }
    EXPECT_EQ(controller.FindRedlineTool(c.id) != nullptr, c.id >= 10 && c.id != 36 && c.id != 99) << c.id;
  }
  EXPECT_EQ(RedlineToolTable().size(), 41u);
  // The loop has already raised events, so they are cleared to count those of a single tool
  // change.
  host.events.clear();
  controller.SetMouseTool(16);
  EXPECT_GT(host.Count(1), 0) << "markups changed";
  EXPECT_GT(host.Count(6), 0) << "view changed";
}

TEST_F(MarkupControllerTest, UndoWhileAToolIsAtWorkOnlyCancelsTheWork) {
  CRedlineElement* markup = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  markup->Select();
  // The deletion gives the history a step that the first undo could wrongly take, which the
  // position and the deleted state would both show.
  controller.ZoomCommand(kDelete);
  ASSERT_TRUE(markup->IsDeleted());
  const int position = markups.GetUndoPosition();
  controller.SetMouseTool(16);
  controller.OnLButtonDown(100, 100);
  auto* tool = controller.FindRedlineTool(16);
  ASSERT_TRUE(tool->IsInOperation());
  // The press has started a markup, so this undo ends the operation and leaves the history where
  // it was. The same command a few lines on, with the tool idle, does move it.
  controller.ZoomCommand(kUndo);
  EXPECT_FALSE(tool->IsInOperation());
  EXPECT_EQ(markups.GetUndoPosition(), position);
  EXPECT_TRUE(markup->IsDeleted());
  controller.ZoomCommand(kUndo);
  EXPECT_FALSE(markup->IsDeleted()) << "with the tool idle, undo takes the deletion back";
}

TEST_F(MarkupControllerTest, DeleteAndPropertiesReachOnlyTheCurrentPagesSelection) {
  CRedlineElement* here = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  CRedlineElement* there = AddRectangle(1, DLRect::FromBounds(10, 10, 50, 40));
  // This markup is on the second page while the first is shown. It counts as selected in the
  // document but not on the page, and the delete command must go by the page.
  there->Select();
  EXPECT_EQ(controller.GetSelectedMarkupCount(), 1);
  EXPECT_EQ(controller.GetSelectedMarkupCountOnPage(), 0);
  controller.ZoomCommand(kDelete);
  EXPECT_FALSE(there->IsDeleted());
  EXPECT_FALSE(here->IsDeleted());

  here->Select();
  there->Select();
  const DLColor red(255, 0, 0);
  // With true the colour goes to the selection on the current page and to the defaults as well;
  // with false, as for the line width below, to the defaults alone.
  controller.SetColor(red, true);
  EXPECT_EQ(*here->GetColor(), red);
  EXPECT_NE(*there->GetColor(), red);
  EXPECT_EQ(controller.GetDefaultMarkupProperties()->Color, red) << "new markups take it too";
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventChangeProperty);
  controller.SetLineWidth(2.5f, false);
  EXPECT_NE(here->GetLineWidth(), 2.5f) << "without apply only the defaults change";
  EXPECT_EQ(controller.GetDefaultMarkupProperties()->LineWidth, 2.5f);
  // A name of 600 characters is cut to 511, not refused.
  controller.SetFontName(DLString(std::u16string(600, u'F').c_str()), false);
  EXPECT_EQ(controller.GetDefaultMarkupProperties()->FontName.GetLength(), 511);
}

TEST_F(MarkupControllerTest, AJustMadeMarkupTakesItsFirstCommentWithoutAnUndoStep) {
  CRedlineElement* markup = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  // The creation has to be the last undo event for the first comment to join it.
  RecordCreation(markup);
  markup->Select();
  const int events = markups.GetUndoEventCount();
  controller.SetComment(DLString(u"first"), true);
  EXPECT_EQ(markups.GetUndoEventCount(), events);
  EXPECT_EQ(Text(markup->GetComment()), std::u16string(u"first"));
  // The first comment added no event, so the creation is still the last one. This time a step is
  // recorded all the same: the exception covers the first comment and no later one.
  controller.SetComment(DLString(u"second"), true);
  EXPECT_EQ(markups.GetUndoEventCount(), events + 1);
  EXPECT_EQ(Text(markup->GetComment()), std::u16string(u"second"));
  EXPECT_EQ(controller.GetDefaultMarkupProperties()->Comment.GetLength(), 0) << "comments are never defaults";
}

TEST_F(MarkupControllerTest, WithoutASelectionAFilledDefaultDropsTheLineProperties) {
  controller.SetMouseTool(16);
  const uint32_t lines = RedlineMask::kLineStyle | RedlineMask::kLineWidth;
  // Asserted beforehand so that a line bit absent below is absent because of the draw style, and
  // not because the tool never offered it.
  ASSERT_EQ(static_cast<uint32_t>(controller.GetCurrentTool()->GetPropertyMask()) & (lines | RedlineMask::kDrawStyle),
            lines | RedlineMask::kDrawStyle);
  struct Case {
    RedlineDrawStyle style;
    bool linesReported;
  } const cases[] = {{kDrawHollow, true}, {kDrawSolid, false}, {kDrawHighlight, false}, {kDrawHide, false}};
  for (const Case& c : cases) {
    controller.GetDefaultMarkupProperties()->DrawStyle = c.style;
    // Fresh outputs for each style, so no mask is carried over from the round before. With nothing
    // selected the result is -1 and the values come from the defaults.
    MarkupPropertyOutputs out;
    controller.GetMarkupProperties(out);
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ((out.mask & lines) == lines, c.linesReported) << c.style;
    EXPECT_EQ(out.drawStyle, c.style);
  }
}

TEST_F(MarkupControllerTest, BlockoutOpacityIsClampedAndNeverSaved) {
  // NaN compares false with every number, so clamping by comparison alone would not settle it; it
  // is stored as 1.0, fully opaque.
  struct Case {
    double value;
    double stored;
  } const cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}, {std::numeric_limits<double>::quiet_NaN(), 1.0}};
  for (const Case& c : cases) {
    controller.SetBlockoutOpacity(c.value);
    EXPECT_DOUBLE_EQ(controller.GetBlockoutOpacity(), c.stored) << c.value;
  }
  // Without an owner there is no stored value to read, and the answer is 0.5.
  ZODRedlineableController ownerless;
  EXPECT_DOUBLE_EQ(ownerless.GetBlockoutOpacity(), 0.5);

  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("settings.xml");
  CXMLTree tree;
  tree.SetName(u"Settings");
  // The opacity was set several times above, so if it were among the saved options it would be
  // written here.
  app.GetSettings()->WriteXml(tree);
  System::FileIOStandard io;
  ASSERT_TRUE(tree.WriteFile(DLString(folder.Wide("settings.xml").c_str()).GetData(), CXMLFileAccess{&io, false, true}));
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'count(//BlockoutOpacity)' '" + path + "'"), "0\n");
  // Guards the check before it: an empty settings file would also hold no opacity.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'count(/Settings/*)' '" + path + "'") != "0\n", true)
      << "the display options are there, without the opacity";
}

TEST_F(MarkupControllerTest, InPlaceEditingCopiesPastesAndDeletesAnErasedText) {
  CRedlineTextElement* text = AddText(0, u"Hello world");
  // A selected rectangle stands by, so that a command meant for the text would have something else
  // to act on if it went to the markup selection.
  AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40))->Select();
  controller.BeginTextEdit(text);
  ASSERT_EQ(controller.GetEditedElement(), text);
  EXPECT_EQ(host.Count(11), 1);

  PutTextOnClipboard(u"kept");
  // Caret and anchor at the same place make an empty selection, and copying it must not clear what
  // the clipboard holds.
  text->SetCaret(3);
  text->SetAnchor(3);
  controller.ZoomCommand(kCopy);
  EXPECT_EQ(Text(ClipboardText()), std::u16string(u"kept")) << "an empty text selection copies nothing";

  // Anchor 0 and caret 5 cover "Hello". The paste replaces it, and both marks end at 5, behind the
  // five letters of "Howdy".
  text->SetAnchor(0);
  text->SetCaret(5);
  PutTextOnClipboard(u"Howdy");
  controller.ZoomCommand(kPaste);
  EXPECT_EQ(Text(text->GetText()), std::u16string(u"Howdy world"));
  EXPECT_EQ(text->GetCaret(), 5);
  EXPECT_EQ(text->GetAnchor(), 5);

  // Erased: ending the edit deletes the markup, undoably.
  text->SetAnchor(0);
  text->SetCaret(text->GetText().GetLength());
  text->DeleteSelection();
  text->SetTokenText(DLString());
  controller.EndTextEdit();
  EXPECT_EQ(controller.GetEditedElement(), nullptr);
  EXPECT_TRUE(text->IsDeleted());
  EXPECT_EQ(host.Count(12), 1);
  EXPECT_EQ(host.Count(29), 2) << "the edit's end and the deletion's undo step each tell the host";
  // The undo goes straight to the document, since the deletion was recorded there as an ordinary
  // step.
  markups.Undo();
  EXPECT_FALSE(text->IsDeleted());
}

TEST_F(MarkupControllerTest, CommandsWaitForTheirFilesAndConsolidationForItsSwitch) {
  // A command's state comes back as two integers, one for enabled and one for active; only a plain
  // yes in the first counts here.
  const auto enabled = [this](int command) {
    int on = 0, active = 0;
    controller.GetCommandState(command, on, active);
    return on == ZODController::kYes;
  };
  // 39 is the raster tool's command and 49 the stamp's. Both stay off until a file has been
  // accepted, and neither file enables the other command.
  EXPECT_FALSE(enabled(39));
  EXPECT_FALSE(enabled(49));
  EXPECT_TRUE(enabled(13)) << "the ellipse tool needs nothing";
  testsupport::ScratchFolder folder;
  std::ofstream(folder.Native("stamp.xml")) << "<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\"/>";
  // A readable picture but no stamp document, so the stamp setter has to look at the content to
  // refuse it.
  std::ofstream(folder.Native("picture.pgm")) << "P5\n2 2\n255\n\xff\xff\xff\xff";
  EXPECT_FALSE(controller.SetStampFile(DLString(folder.Wide("picture.pgm").c_str())));
  EXPECT_TRUE(controller.SetStampFile(DLString(folder.Wide("stamp.xml").c_str())));
  EXPECT_TRUE(enabled(49));
  EXPECT_FALSE(enabled(39));
  EXPECT_FALSE(controller.SetRasterImageFile(DLString(folder.Wide("missing.bmp").c_str())));
  EXPECT_FALSE(enabled(39));
  // The raster tool places a picture as monochrome when it has one bit, or is black and white.
  struct Picture {
    const char* name;
    int bits;
    uint8_t pixel[3];
    bool monochrome;
  };
  // Colours are given as blue, green, red, so 0, 0, 255 is red. The last picture has 24 bits but
  // holds just one white pixel and three black ones, which makes it monochrome by its content.
  for (const Picture& p : {Picture{"colour.bmp", 24, {0, 0, 255}, false}, Picture{"bilevel.bmp", 1, {0, 0, 0}, true},
                           Picture{"black-white.bmp", 24, {255, 255, 255}, true}}) {
    WriteTwoByTwoBmp(folder.Native(p.name), p.bits, p.pixel);
    EXPECT_TRUE(controller.SetRasterImageFile(DLString(folder.Wide(p.name).c_str()))) << p.name;
    EXPECT_EQ(controller.GetRasterTool().IsMonochrome(), p.monochrome) << p.name;
  }
  EXPECT_TRUE(enabled(39));
  {
    // Both choices are logged with the file, whether or not it is taken.
    CLogManagerAccessor log;
    // The log is emptied before it is switched on, so it holds nothing but the two calls below.
    // The accessor ends with its block, before the controller has to log.
    log->Reset();
    log->SetEnabled(true);
  }
  controller.SetStampFile(DLString(folder.Wide("missing.xml").c_str()));
  controller.SetRasterImageFile(DLString(folder.Wide("colour.bmp").c_str()));
  DLString logged;
  {
    CLogManagerAccessor log;
    // The text is taken out before the reset discards it, and logging is switched off again for
    // the tests that follow.
    log->GetDocument().WriteString(logged);
    log->SetEnabled(false);
    log->Reset();
  }
  const std::u16string text = Text(logged);
  EXPECT_NE(text.find(u"Controller_StampName"), std::u16string::npos);
  EXPECT_NE(text.find(u"missing.xml"), std::u16string::npos);
  EXPECT_NE(text.find(u"Controller_RasterImageName"), std::u16string::npos);
  EXPECT_NE(text.find(u"colour.bmp"), std::u16string::npos);

  ZODRedlineDocument review;
  review.SetOwner(&app);
  // Three pages, as in the active document.
  review.SetPageCount(3);
  layer.AttachReviewDocument(&review);
  // With the switch off the call is refused and both documents stay attached; the same call after
  // the switch leaves one.
  EXPECT_FALSE(controller.ConsolidateMarkups(false));
  EXPECT_EQ(layer.GetRedlineDocuments().size(), 2u);
  controller.SetConsolidationEnabled(true);
  controller.ConsolidateMarkups(false);
  EXPECT_EQ(layer.GetRedlineDocuments().size(), 1u) << "the review document merged into the active one";

  CategoryList activeList, otherList;
  markups.SetMeasureCategoryList(&activeList);
  review.SetMeasureCategoryList(&otherList);
  layer.AttachReviewDocument(&review);
  const int32_t units[5] = {0, 1, 0, 0, 2};
  const GUID guid = controller.CreateMeasureCategory(DLString(u"Walls"), units, DLColor(1, 2, 3));
  // The same name as the category just made in the active document, so that the deletion finds a
  // counterpart in the other one.
  otherList.CreateCategory(MeasureCategoryValues{DLString(u"Walls"), {}, DLColor(), true});
  EXPECT_TRUE(controller.DeleteMeasureCategory(guid));
  EXPECT_EQ(otherList.deletedGuids.size(), 1u) << "the other document's category goes first";
  EXPECT_TRUE(activeList.deletedGuids.empty());
  // The review document is local to the test while the markup host belongs to the fixture, so it
  // is detached before it is destroyed; otherwise the host would keep a pointer to it.
  layer.DetachRedlineDocument(&review);
}

TEST_F(MarkupControllerTest, CopiedMarkupsPasteOnAnotherPageAsOneUndoStep) {
  CRedlineElement* a = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  CRedlineElement* b = AddRectangle(0, DLRect::FromBounds(60, 10, 90, 40));
  // The GUIDs are kept by value, to compare with those of the copies later.
  const GUID originals[2] = {a->GetGuid(), b->GetGuid()};
  PutTextOnClipboard(u"the user's text");
  a->Select();
  b->Select();
  controller.NotifyMarkupHover();
  controller.SetMouseTool(10);
  // Both are selected again after the tool change, so the copy below does not depend on what that
  // change did to the selection.
  a->Select();
  b->Select();
  DrawView();
  EXPECT_EQ(Text(ClipboardText()), std::u16string(u"the user's text")) << "selecting and drawing leave the clipboard alone";

  const int before = markups.GetUndoEventCount();
  // Pages count from zero, so this is the second page, while the first remains shown.
  controller.CopySelectionToPages({1});
  ASSERT_EQ(markups.CountPageElements(1, false), 2);
  std::vector<GUID> pasted;
  markups.CollectElementGuids(kRedlinePolygon, pasted, false, false, true, true, 1);
  ASSERT_EQ(pasted.size(), 2u);
  // Each copy is compared with both originals: a copy that kept a GUID could no longer be told
  // from its source when looked up.
  for (const GUID& guid : pasted) {
    for (const GUID& original : originals) EXPECT_NE(std::memcmp(&guid, &original, sizeof(GUID)), 0);
  }
  // Three events for the whole copy, the last being a group's end, which lets the single undo
  // below remove both markups together.
  EXPECT_EQ(markups.GetUndoEventCount(), before + 3);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventGroupEnd);
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(kMarkupClipboardFormat)));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "the copy holds the private format only";
  controller.ZoomCommand(kUndo);
  std::vector<GUID> left;
  markups.CollectElementGuids(kRedlinePolygon, left, false, false, true, true, 1);
  EXPECT_TRUE(left.empty()) << "one undo takes both back";
  EXPECT_FALSE(a->IsDeleted());
}

TEST_F(MarkupControllerTest, ADamagedClipboardBlockPastesNothing) {
  // Three kinds of damage: well-formed text with an unknown markup, text that breaks off inside a
  // tag, and a foreign root element. In each case the page must stay empty, with no half-read
  // markup left on it.
  for (const char16_t* block : {u"<OXUMarkupClip><NoSuchMarkup/></OXUMarkupClip>", u"<OXUMarkupClip><Line", u"<Other/>"}) {
    DLString(block).CopyToClipboard(kMarkupClipboardFormat);
    DLPoint point;
    std::vector<GUID> pasted;
    layer.PasteMarkups(1, point, pasted);
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(markups.CountPageElements(1, true), 0);
  }
}

TEST_F(MarkupControllerTest, PickingFindsOnlyLiveMarkups) {
  CRedlineElement* markup = AddRectangle(0, DLRect::FromBounds(20, 20, 80, 60));
  // Solid, so that the middle can be picked; a mere outline would have to be hit on its edge.
  markup->SetDrawStyle(kDrawSolid);
  markupView.MarkMarkupsChanged();
  markupView.RequestRedraw();
  DrawView();
  const DLPoint centre = markupView.GetViewState().GetPageToDevice().TransformPoint(DLPoint(50, 40));
  const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
  bool edge = true;
  EXPECT_EQ(controller.HitTestMarkup(x, y, edge), markup);
  EXPECT_EQ(controller.HitTestActiveMarkup(x, y, edge), markup);
  // No redraw follows, so the pick image still leads to this markup and the controller has to look
  // at the markup's own state.
  markup->Delete();
  EXPECT_EQ(controller.HitTestMarkup(x, y, edge), nullptr) << "its pixels are still in the pick image";
  // A markup document that leaves takes its markups along: neither a pick nor an edit holds on.
  markup->UnDelete();
  // The markup is live again at this point, so the missing pick below is owed to the detached
  // document and not to a deletion.
  CRedlineTextElement* text = AddText(0, u"note");
  controller.BeginTextEdit(text);
  layer.DetachRedlineDocument(&markups);
  EXPECT_EQ(controller.HitTestMarkup(x, y, edge), nullptr);
  EXPECT_EQ(controller.GetEditedElement(), nullptr);
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

TEST_F(MarkupControllerTest, PastedMarkupsRideTheEditToolUntilPlaced) {
  CRedlineElement* original = AddRectangle(0, DLRect::FromBounds(10, 10, 50, 40));
  original->Select();
  controller.ZoomCommand(kCopy);
  controller.ZoomCommand(kPaste);
  EXPECT_EQ(controller.GetMouseTool(), ZODRedlineableController::kToolEdit);
  // The pasted markup is already on the page while it is being carried; placing it settles its
  // position and does not create it.
  EXPECT_EQ(markups.CountPageElements(0, false), 2);
  ZODRedlineEditTool* editTool = controller.GetEditTool();
  ASSERT_TRUE(editTool->IsPlacing());
  // The last event is the creation and not a group's end, so the paste's group stays open until
  // the markup is put down.
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventCreate);
  // The history goes while the markups ride: the tool holds them by GUID, not the events.
  controller.ClearUndoHistory();
  // A press and release on the page puts the markup down.
  controller.OnLButtonDown(120, 80);
  controller.OnLButtonUp(120, 80);
  EXPECT_FALSE(editTool->IsPlacing());
  // The history was emptied in between, so this event can only have been recorded by the placing.
  ASSERT_NE(markups.GetLastUndoEvent(), nullptr);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventGroupEnd) << "placing ends the paste's group";
}

TEST_F(MarkupControllerTest, OffScreenPicturesShowOnlyTheDocumentsMarkedForOutput) {
  CRedlineElement* mine = AddRectangle(0, DLRect::FromBounds(10, 10, 90, 90));
  mine->SetDrawStyle(kDrawSolid);
  mine->SetColor(DLColor(255, 0, 0));
  ZODRedlineDocument review;
  review.SetOwner(&app);
  review.SetAuthorName(u"bob");
  review.SetPageCount(3);
  layer.AttachReviewDocument(&review);
  CRedlineElement* theirs = review.CreateElement(0, kRedlinePolygon);
  // The review markup covers x 110 to 190 and the active one 10 to 90, so each half of the page
  // answers for one document.
  for (const DLPoint& corner : {DLPoint(110, 10), DLPoint(190, 10), DLPoint(190, 90), DLPoint(110, 90)})
    theirs->AddPoint(corner);
  theirs->SetDrawStyle(kDrawSolid);
  theirs->SetColor(DLColor(255, 0, 0));
  review.SetMarkedForOutput(false);
  CColorRasterImageDC image;
  markupView.RenderPageImage(image, 0, true, 200, true, 0.0f, false, DLColor(), DLColor(), false, false, false, true);
  // 200 pixels for a page 200 units wide: pixel 30 falls in the left markup and 170 in the right.
  ASSERT_EQ(image.GetWidth(), 200);
  const DLColor left = PixelAt(image, 30, 50), right = PixelAt(image, 170, 50);  // beside the page's square
  // Both markups are red, so green tells them from the ground: low on the left where the markup is
  // drawn, high on the right where it is left out.
  EXPECT_GT(left.red, 200);
  EXPECT_LT(left.green, 80) << "the active document's markup is drawn";
  EXPECT_GT(right.green, 200) << "the review document is not marked for output";
  layer.DetachRedlineDocument(&review);
}

TEST_F(MarkupControllerTest, TheDrawnViewAsPngShowsTheMarkupsInkInsideItsRectangle) {
  CRedlineElement* markup = AddRectangle(0, DLRect::FromBounds(120, 20, 180, 80));
  markup->SetDrawStyle(kDrawSolid);
  markup->SetColor(DLColor(200, 0, 0));
  markupView.MarkMarkupsChanged();
  markupView.RequestRedraw();
  DrawView();
  testsupport::ScratchFolder folder;
  const std::string png = folder.Native("view.png");
  ASSERT_TRUE(markupView.GetBackBuffer().SavePngFile(DLString(folder.Wide("view.png").c_str()).GetData(), false));
  // Asked after the picture has been saved, so the saving is tested even where the tools are
  // absent.
  if (testsupport::CommandOutput("command -v pngcheck").empty() || testsupport::CommandOutput("command -v convert").empty())
    GTEST_SKIP() << "pngcheck or ImageMagick is not installed";
  EXPECT_EQ(std::system(("pngcheck -q '" + png + "'").c_str()), 0);
  // Both corners lie five units inside the rectangle of 120 to 180 by 20 to 80, which keeps
  // blended edge pixels out of the crop.
  const DLPoint a = markupView.GetViewState().GetPageToDevice().TransformPoint(DLPoint(125, 25));
  const DLPoint b = markupView.GetViewState().GetPageToDevice().TransformPoint(DLPoint(175, 75));
  // The smaller coordinate and the absolute size are taken because page and device may run
  // opposite ways, which would swap the corners.
  const int x = static_cast<int>(std::min(a.x, b.x)), y = static_cast<int>(std::min(a.y, b.y));
  const int w = static_cast<int>(std::fabs(b.x - a.x)), h = static_cast<int>(std::fabs(b.y - a.y));
  // Width x height + left + top, as the convert tool reads a crop. A red of 200 is 200 / 255 =
  // 0.78, above the 0.7 asked of the darkest pixel, and green has to stay under 0.1 even at its
  // highest.
  const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
  // Inside the markup's device rectangle every pixel is its red.
  EXPECT_EQ(testsupport::CommandOutput("convert '" + png + "' -crop " + crop + " +repage -format '%[fx:minima.r>0.7 && maxima.g<0.1]' info:"), "1");
}

}  // namespace
}  // namespace OXU::testing
