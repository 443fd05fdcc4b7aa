// Pictures between markups and files: a markup's stored view written as a JPEG or PNG file, the
// clipboard's bitmap placed as a raster markup that the edit tool carries, and signature
// markups signed with a picture and a typed name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/Guid.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineEvent.h"
#include "platform/kernel/global_memory.h"
#include "platform/win/clipboard.h"
#include "raster/ColorRasterImage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "view/MarkupControllerFixture.h"
#include "view/ZODRedlineEditTool.h"

namespace OXU::testing {
namespace {

// Sends pictures through the controller and reads the result back from outside it: file bytes, a
// placement matrix, pixels, warnings and undo events. The warning list, the clipboard, the named
// memory file and the TMPDIR variable belong to the whole process, so warnings are cleared before
// the calls they are counted for, and the variable and the memory file are put back or removed at
// the end. Undo counts are taken before a call and compared after it, which shows how many steps
// it recorded and that a refused call recorded none. Files on disk go to a scratch folder of the
// test.
std::u16string Text(const char16_t* text) { return text != nullptr ? std::u16string(text) : u"(null)"; }

// A picture of one colour (COLORREF) at the depth.
std::unique_ptr<CColorRasterImage> Picture(int width, int height, int bits, COLORREF colour) {
  // Depth comes first, then the size, then the colour. A failed creation is reported with EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  auto picture = std::make_unique<CColorRasterImage>();
  picture->SetColorDepth(bits);
  EXPECT_TRUE(picture->Create(width, height));
  picture->Fill(colour);
  return picture;
}

// A one-bit bitmap with its two-colour palette on the clipboard, which no raster markup takes.
void PutOneBitBitmapOnClipboard() {
  // Eight pixels of one bit fill one byte, and bitmap rows are padded to four, so the block is 40
  // + 8 + 4 * 4 = 64 bytes. The helper writes values low byte first, as the format asks: 40
  // becomes 28 00 00 00.
  constexpr uint32_t kHeader = 40, kPalette = 8, kRows = 4, kStride = 4;
  std::vector<uint8_t> bytes(kHeader + kPalette + kRows * kStride, 0);
  const auto put = [&bytes](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // By offset these are the header size, width 8, height 4, one plane, one bit per pixel and two
  // palette colours. What is left at zero means no compression, and the first palette entry stays
  // black while the second is set to white.
  put(0, kHeader, 4), put(4, 8, 4), put(8, kRows, 4), put(12, 1, 2), put(14, 1, 2), put(32, 2, 4);
  put(kHeader + 4, 0x00FFFFFF, 4);
  // A failure here leaves this helper only; the calling test goes on.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard wants a movable global block. It is not freed here, because a block handed over
  // with SetClipboardData belongs to the system from then on.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
}

class MarkupPicturesTest : public MarkupControllerTest {};

TEST_F(MarkupPicturesTest, AMarkupsStoredViewIsWrittenAsAPictureOrWarnsWhy) {
  // The shell prints a path only for a command it finds, so empty output means that the tool is
  // absent and the whole test is skipped before it makes anything.
  if (testsupport::CommandOutput("command -v pngcheck").empty()) GTEST_SKIP() << "pngcheck is not installed";
  testsupport::ScratchFolder folder;
  // The changemark is on the second page while the first is shown, so its picture cannot simply be
  // taken from the current view.
  auto* changemark = markups.CreateElement(1, kRedlineChangemark);
  changemark->AddPoint(DLPoint(90, 40));
  changemark->AddPoint(DLPoint(110, 60));
  changemark->SetViewState(markupView.GetViewState());
  // Four different numbers, so that two swapped sides would show in the comparison below.
  changemark->SetDeviceBounds(RECT{1, 2, 3, 4});
  const DLString guid(System::GuidToHexString(changemark->GetGuid()));
  // It gets no stored view state, which is what makes its export fail with warning 7 below.
  CRedlineElement* unplaced = AddRectangle(0, DLRect::FromBounds(10, 10, 30, 30));

  GetWarningList().Clear();
  RECT bounds{};
  const std::string png = folder.Native("view.png");
  // The format may carry a leading dot and capitals, and quality 0 is still in range; 101 is
  // refused further down.
  ASSERT_TRUE(controller.ExportMarkupImage(guid, DLString(u".PNG"), DLString(png.c_str()), 160, 80, 0, bounds));
  EXPECT_EQ(std::make_tuple(bounds.left, bounds.top, bounds.right, bounds.bottom), std::make_tuple(1, 2, 3, 4));
  const std::string check = testsupport::CommandOutput("pngcheck -v '" + png + "'");
  EXPECT_NE(check.find("160 x 80"), std::string::npos) << check;
  EXPECT_NE(check.find("No errors"), std::string::npos) << check;
  const std::string jpeg = folder.Native("view.jpg");
  ASSERT_TRUE(controller.ExportMarkupImage(guid, DLString(u"jpg"), DLString(jpeg.c_str()), 16, 8, 90, bounds));
  std::ifstream written(jpeg, std::ios::binary);
  // FF D8 is the marker that opens every JPEG file, so the format name has really chosen the
  // encoder and not just the file's ending.
  EXPECT_EQ(written.get(), 0xFF);
  EXPECT_EQ(written.get(), 0xD8);
  EXPECT_TRUE(GetWarningList().IsEmpty());

  struct Case {
    const char16_t* guid;
    const char16_t* format;
    std::string path;
    int quality;
    int warning;
    const char16_t* text;
  };
  const std::u16string unplacedGuid(System::GuidToHexString(unplaced->GetGuid()).GetData());
  const std::string refused = folder.Native("refused.png");
  // Each row spoils one thing in an otherwise good call: the quality, the format, a GUID that no
  // markup has, a markup without a view, and twice a folder that does not exist. An unknown format
  // and a quality out of range share warning 33.
  for (const Case& c : {
           Case{guid.GetData(), u"png", refused, 101, 33, u"Invalid Parameter"},
           Case{guid.GetData(), u"bmp", refused, 50, 33, u"Invalid Parameter"},
           Case{u"00000000000000000000000000000001", u"png", refused, 50, 35, u"Invalid GUID"},
           Case{unplacedGuid.c_str(), u"png", refused, 50, 7, u"Changemark data invalid"},
           Case{guid.GetData(), u"png", folder.Native("missing/view.png"), 50, 15, u"Could not write png file"},
           Case{guid.GetData(), u"jpg", folder.Native("missing/view.jpg"), 50, 15, u"Could not write jpg file"},
       }) {
    // Warnings and bounds are reset for each row, so that the single warning and the rectangle
    // checked below come from this call.
    GetWarningList().Clear();
    bounds = RECT{};
    EXPECT_FALSE(controller.ExportMarkupImage(DLString(c.guid), DLString(c.format), DLString(c.path.c_str()), 40, 20,
                                              c.quality, bounds));
    const std::vector<DLWarning> warnings = GetWarningList().GetEntries();
    ASSERT_EQ(warnings.size(), 1u) << c.warning;
    EXPECT_EQ(warnings[0].kind, c.warning);
    EXPECT_EQ(Text(warnings[0].message.GetData()), std::u16string(c.text));
    // The stored right side is 3. It is filled in once the markup has been accepted, so a write
    // that fails late still reports it, while an early refusal leaves the zero.
    EXPECT_EQ(bounds.right, c.warning == 15 ? 3 : 0) << "the bounds come with a failed write only";
  }
  // The first four rows all name this path, and none of them may leave even an empty file.
  EXPECT_FALSE(std::ifstream(refused).good());

  GetWarningList().Clear();
  // The arguments are good this time; what is lacking is a document and a view, and that has a
  // warning kind of its own.
  ZODRedlineableController detached;
  EXPECT_FALSE(detached.ExportMarkupImage(guid, DLString(u"png"), DLString(png.c_str()), 40, 20, 50, bounds));
  ASSERT_EQ(GetWarningList().GetEntries().size(), 1u);
  EXPECT_EQ(GetWarningList().GetEntries()[0].kind, 34);
  GetWarningList().Clear();
}

// A markup whose page cannot be loaded any more gives no picture at all, rather than a blank one
// taken for its view.
TEST_F(MarkupPicturesTest, AMarkupOnAPageThatCannotLoadWritesNoPicture) {
  testsupport::ScratchFolder folder;
  auto* changemark = markups.CreateElement(1, kRedlineChangemark);
  changemark->AddPoint(DLPoint(90, 40));
  changemark->AddPoint(DLPoint(110, 60));
  changemark->SetViewState(markupView.GetViewState());
  // The path is changed first and the page unloaded after, so the next use of the page has to read
  // a file that is not there. If the page stayed in memory the export could still draw it, hence
  // the assertion on the unload.
  document.SetPageFile(1, DLString(folder.Native("gone/Page1.zdl").c_str()));
  ASSERT_TRUE(document.UnloadPage(1));

  GetWarningList().Clear();
  RECT bounds{};
  const std::string png = folder.Native("view.png");
  EXPECT_FALSE(controller.ExportMarkupImage(DLString(System::GuidToHexString(changemark->GetGuid())), DLString(u"png"),
                                            DLString(png.c_str()), 40, 20, 50, bounds));
  EXPECT_FALSE(std::filesystem::exists(png));
  const std::vector<DLWarning> warnings = GetWarningList().GetEntries();
  // Loading the page may add warnings of its own, so the test looks at the last one and does not
  // count them.
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().kind, 7);
  EXPECT_EQ(Text(warnings.back().message.GetData()), u"Changemark data invalid");
  GetWarningList().Clear();
}

TEST_F(MarkupPicturesTest, TheClipboardsPictureRidesTheEditToolAtItsPixelSize) {
  // A zoom other than 1 is needed to tell pixel size from page size; at 1 the two could not be
  // told apart.
  ZODViewState zoomed = markupView.GetViewState();
  zoomed.SetZoom(2.0f);
  markupView.SetViewState(zoomed);
  const int undoBefore = markups.GetUndoEventCount();
  PutOneBitBitmapOnClipboard();
  controller.PasteClipboardImage();
  EXPECT_EQ(markups.CountPageElements(0, true), 0) << "a one-bit bitmap is no picture to place";
  // The second refusal: a clipboard that holds text and no bitmap. Neither attempt may begin an
  // undo group.
  DLString(u"words").CopyToClipboard();
  controller.PasteClipboardImage();
  EXPECT_EQ(markups.GetUndoEventCount(), undoBefore);

  ASSERT_TRUE(Picture(40, 20, 24, RGB(255, 0, 0))->CopyToClipboard());
  // Pasting takes no position, so the controller has to have seen the pointer before. The same
  // pixel is then converted to page units for the comparison, under the zoomed view state.
  controller.OnMouseMove(120, 60);
  const DLPoint pointer = markupView.GetViewState().GetDeviceToPage().TransformPoint(DLPoint(120, 60));
  controller.PasteClipboardImage();
  uint32_t length = 0;
  // The picture reaches the raster markup through a memory file with a fixed name, which has to
  // stay readable after the paste.
  EXPECT_NE(VFileGetMemoryFileBuffer(ZODRedlineableController::kClipboardImageFile, &length), nullptr);
  EXPECT_GT(length, 8u);
  std::vector<GUID> rasters;
  markups.CollectElementGuids(kRedlineRaster, rasters, false, false, true, true, 0);
  ASSERT_EQ(rasters.size(), 1u);
  auto* first = static_cast<CRedlineRasterElement*>(markups.FindElementByGuid(rasters[0]));
  EXPECT_TRUE(first->IsSelected());
  EXPECT_EQ(controller.GetMouseTool(), ZODRedlineableController::kToolEdit);
  EXPECT_TRUE(controller.GetEditTool()->IsPlacing());
  // At a zoom of 2 the picture is half its pixel size on the page, centred on the pointer.
  const DLMatrix& placed = *first->GetElementToWorldMatrix();
  const DLPoint origin = placed.TransformPoint(DLPoint(0, 0)), corner = placed.TransformPoint(DLPoint(40, 20));
  // 40 pixels at zoom 2 make 20 page units, and 20 make 10. Absolute differences are compared, so
  // an axis that runs the other way does not matter.
  EXPECT_NEAR(std::fabs(corner.x - origin.x), 20, 0.01);
  EXPECT_NEAR(std::fabs(corner.y - origin.y), 10, 0.01);
  const DLPoint centre = placed.TransformPoint(DLPoint(20, 10));
  EXPECT_NEAR(centre.x, pointer.x, 0.01);
  EXPECT_NEAR(centre.y, pointer.y, 0.01);
  EXPECT_EQ(markups.GetUndoEventCount(), undoBefore + 2) << "a group begun and the creation";

  // The second paste first puts the first picture down, which closes its group.
  controller.PasteClipboardImage();
  // The two events of the first paste, the end of its group, then a new group and creation for the
  // second: 2 + 1 + 2 = 5.
  EXPECT_EQ(markups.GetUndoEventCount(), undoBefore + 5);
  EXPECT_FALSE(first->IsSelected());
  // A press and release puts the second picture down and closes its group. Without that the undo
  // below would meet a tool still at work.
  controller.GetEditTool()->LButtonDown(10, 10);
  controller.GetEditTool()->LButtonUp(10, 10);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventGroupEnd);
  controller.ZoomCommand(3);
  EXPECT_EQ(markups.CountPageElements(0, false), 1) << "one undo takes the second picture back";
  // The picture's memory file lives until the next paste; this test's goes with it.
  EXPECT_EQ(VFileRemove(ZODRedlineableController::kClipboardImageFile), 0);
}

TEST_F(MarkupPicturesTest, ASignatureTakesThePictureOrThePictureWithTheTypedName) {
  testsupport::ScratchFolder folder;
  const std::string picturePath = folder.Native("sign.png");
  ASSERT_TRUE(Picture(30, 40, 24, RGB(0, 0, 255))->SavePngFile(DLString(picturePath.c_str()).GetData(), false));
  // Of the two markups only this one can be signed; the plain rectangle is there to be refused.
  auto* signature = static_cast<CRedlineSignatureElement*>(AddRectangle(0, DLRect::FromBounds(10, 10, 90, 40), kRedlineSignature));
  CRedlineElement* other = AddRectangle(0, DLRect::FromBounds(100, 10, 150, 40));
  const int undoBefore = markups.GetUndoEventCount();

  // A markup that is no signature and a missing GUID are both passed over, and no undo step is
  // recorded for either.
  controller.ApplySignature(&other->GetGuid(), DLString(picturePath.c_str()), DLString(), false);
  controller.ApplySignature(nullptr, DLString(picturePath.c_str()), DLString(), false);
  EXPECT_EQ(markups.GetUndoEventCount(), undoBefore);

  // The last argument suppresses the undo step: with false the signing is recorded and can be
  // undone, with true, as below, it is not. Without a typed name the picture keeps its own width
  // of 30.
  controller.ApplySignature(&signature->GetGuid(), DLString(picturePath.c_str()), DLString(), false);
  ASSERT_TRUE(signature->HasSignature());
  EXPECT_EQ(signature->GetSignatureImage()->GetWidth(), 30);
  // The signer is the document's author. A typed name goes into the picture alone, so this is
  // still alice after Jane is typed below.
  EXPECT_EQ(Text(signature->Signer.GetData()), u"alice");
  EXPECT_NE(signature->SignedTime, 0);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventSetSignatureImage);
  controller.ZoomCommand(3);
  EXPECT_FALSE(signature->HasSignature()) << "undo takes the signature back";

  // A typed name without a picture: a 3-pixel transparent strip, then the name on white, 100
  // pixels high. The combined picture passes through a temporary file that goes again.
  const char* previous = std::getenv("TMPDIR");
  // The value is copied before setenv runs, which may invalidate the string that getenv returned.
  // From then on the old pointer is only compared with null.
  const std::string kept = previous != nullptr ? previous : "";
  // Temporary files are sent into the scratch folder so that one left behind is found by the count
  // at the end.
  setenv("TMPDIR", folder.Native("").c_str(), 1);
  controller.ApplySignature(&signature->GetGuid(), DLString(), DLString(u"Jane"), true);
  // Restored before the next assertion can end the test. A variable that was not set is removed
  // again, since an empty one is not the same as none.
  previous != nullptr ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
  // The one extra event is the signing undone above, which the count still includes.
  EXPECT_EQ(markups.GetUndoEventCount(), undoBefore + 1) << "no undo step asked for";
  const CColorRasterImage* image = signature->GetSignatureImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetHeight(), 100);
  EXPECT_EQ(image->GetBytesPerPixel(), 4);
  EXPECT_GT(image->GetWidth(), 3 + 100) << "the name's width and one line height";
  int transparent = 0, white = 0, black = 0;
  for (int y = 0; y < image->GetHeight(); ++y) {
    // Rows are found by the stride, which may be larger than four bytes times the width.
    const uint8_t* row = image->GetBits() + static_cast<size_t>(y) * image->GetStride();
    for (int x = 0; x < image->GetWidth(); ++x) {
      const uint8_t* pixel = row + 4 * x;
      // The first three columns count as transparent by their alpha alone, giving 3 * 100 = 300.
      // Beyond them opaque white and near-black pixels are counted, and the greys at the letters'
      // edges fall into neither. The three colours are tested alike, so their byte order does not
      // matter.
      if (x < 3) transparent += pixel[3] == 0;
      else if (pixel[3] == 255 && pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) ++white;
      else if (pixel[3] == 255 && pixel[0] < 64 && pixel[1] < 64 && pixel[2] < 64) ++black;
    }
  }
  EXPECT_EQ(transparent, 3 * 100);
  EXPECT_GT(white, black);
  EXPECT_GT(black, 100) << "the name is written";
  EXPECT_EQ(Text(signature->Signer.GetData()), u"alice");
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) left += entry.path().extension() == ".png";
  EXPECT_EQ(left, 1) << "only the signer's own picture stays";
}

}  // namespace
}  // namespace OXU::testing
