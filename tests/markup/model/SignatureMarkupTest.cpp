// The signature markup: labels by type, the picture fitted into its box, its data URI (checked
// with python3 and pngcheck) and signing undone and redone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MarkupWorld.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A 30 x 10 picture: red on the left half, blue on the right.
std::unique_ptr<CColorRasterImage> Picture() {
  auto image = std::make_unique<CColorRasterImage>();
  image->Create(30, 10);
  const int bytes = image->GetBitsPerPixel() / 8;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 30; ++x) {
      uint8_t* p = image->GetBits() + y * image->GetStride() + x * bytes;
      p[0] = x < 15 ? 0 : 255;  // blue
      p[1] = 0;
      p[2] = x < 15 ? 255 : 0;  // red
    }
  }
  return image;
}

// The colour of a pixel of row 5 as COLORREF (DIB memory is blue, green, red).
COLORREF PixelAt(const CRasterImage& image, int x) {
  const uint8_t* p = image.GetBits() + 5 * image.GetStride() + x * (image.GetBitsPerPixel() / 8);
  return RGB(p[2], p[1], p[0]);
}

struct SignatureWorld {
  SignatureWorld() {
    markup = world.Make(kRedlineSignature, 7);
    for (DLPoint p : {DLPoint(10, 30), DLPoint(70, 30), DLPoint(70, 10), DLPoint(10, 10)}) signature().AddPoint(p);
  }
  ~SignatureWorld() { markup->Unregister(); }
  CRedlineSignatureElement& signature() { return static_cast<CRedlineSignatureElement&>(*markup); }

  MarkupWorld world;
  std::unique_ptr<CRedlineElement> markup;
};

TEST(SignatureMarkupTest, LabelsFollowTheTypeUntilSigned) {
  SignatureWorld w;
  CRedlineSignatureElement& s = w.signature();
  const std::pair<RedlineSignatureType, const char*> rows[] = {{static_cast<RedlineSignatureType>(0), "#45"},
                                                               {static_cast<RedlineSignatureType>(3), "#49"},
                                                               {static_cast<RedlineSignatureType>(4), "#48"},
                                                               {static_cast<RedlineSignatureType>(5), "#50"}};
  for (const auto& [type, label] : rows) {
    s.SetSignatureType(type);
    EXPECT_EQ(Utf8(s.GetLabel()), label);
  }
  const auto picture = Picture();
  s.SetSignatureImage(picture.get());
  s.SignedTime = 1000;
  s.Signer = u"alice";
  ASSERT_TRUE(s.HasSignature());
  s.SetSignatureType(static_cast<RedlineSignatureType>(3));
  EXPECT_EQ(Utf8(s.GetLabel()), "#50");
  EXPECT_EQ(s.GetSignatureType(), static_cast<RedlineSignatureType>(5));
}

TEST(SignatureMarkupTest, APictureIsCentredAtTheLargestSizeThatFits) {
  SignatureWorld w;  // the box is 60 x 20, the picture 30 x 10: twice as large fits exactly
  const auto picture = Picture();
  DLMatrix m;
  w.signature().FitImageMatrix(m, *picture);
  const DLPoint low = m.TransformPoint(DLPoint(0, 0));
  const DLPoint high = m.TransformPoint(DLPoint(30, 10));
  EXPECT_NEAR(low.x, 10, 1e-4);
  EXPECT_NEAR(low.y, 10, 1e-4);
  EXPECT_NEAR(high.x, 70, 1e-4);
  EXPECT_NEAR(high.y, 30, 1e-4);
}

TEST(SignatureMarkupTest, PicturesTravelAsPngDataUris) {
  SignatureWorld w;
  const auto picture = Picture();
  w.signature().SetSignatureImage(picture.get());
  w.signature().SignedTime = 1234;
  w.signature().Signer = u"alice";
  CXMLTree document;
  document.SetName(u"Elements");
  w.signature().XmlWrite(document);
  const CXMLElement& written = *document.GetChild(0);
  const std::string uri = Utf8(written.GetChildValue(u"image"));
  ASSERT_EQ(uri.rfind("data:image/png;base64,", 0), 0u);

  if (!testsupport::CommandOutput("command -v pngcheck").empty()) {
    testsupport::ScratchFolder folder;
    const std::string text = folder.Native("uri.txt"), png = folder.Native("signature.png");
    std::ofstream(text) << uri.substr(22);
    testsupport::CommandOutput("/usr/bin/python3 -c \"import base64,sys; open(sys.argv[2],'wb').write("
                               "base64.b64decode(open(sys.argv[1]).read()))\" '" + text + "' '" + png + "'");
    const std::string verdict = testsupport::CommandOutput("pngcheck -q '" + png + "'; echo rc=$?");
    EXPECT_EQ(verdict, "rc=0\n");
  }

  CRedlineSignatureElement copy;
  ASSERT_TRUE(copy.XmlRead(written));
  EXPECT_TRUE(copy.HasSignature());
  ASSERT_NE(copy.GetSignatureImage(), nullptr);
  EXPECT_EQ(copy.GetSignatureImage()->GetWidth(), 30);
  EXPECT_EQ(PixelAt(*copy.GetSignatureImage(), 2), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(*copy.GetSignatureImage(), 25), RGB(0, 0, 255));
  EXPECT_EQ(copy.SignedTime, 1234);
}

TEST(SignatureMarkupTest, AnotherDataUriIsRefusedWithAWarning) {
  for (const char16_t* uri : {u"data:image/gif;base64,R0lGODlh", u"DATA:IMAGE/PNG;base64,AAAA"}) {
    GetWarningList().Clear();
    DLString xml(u"<Signature signer=\"bob\" signedtime=\"0x10\"><PointList pointcount=\"1\"><Point><x>1</x>"
                 u"<y>2</y></Point></PointList><image>");
    xml += uri;
    xml += u"</image></Signature>";
    CXMLTree tree;
    ASSERT_TRUE(tree.ReadString(xml));
    CRedlineSignatureElement s;
    EXPECT_FALSE(s.XmlRead(tree));
    EXPECT_EQ(s.GetSignatureImage(), nullptr);
    EXPECT_EQ(s.GetPointCount(), 1);
    EXPECT_EQ(s.SignedTime, 16);
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, 21);
    EXPECT_EQ(Utf8(warnings[0].message), "Invalid data URI for Signature image in markup");
  }
}

TEST(SignatureMarkupTest, SigningFromAFileIsUndoneAndRedone) {
  ZODRedlineDocument document;
  document.SetAuthorName(u"alice");
  document.SetPageCount(1);
  ZODRedlinePage* page = document.GetPage(0);
  auto* signature = static_cast<CRedlineSignatureElement*>(
      page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineSignature, nullptr, page, nullptr, 0, 0, false));
  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("sign.png");
  ASSERT_TRUE(Picture()->SavePngFile(DLString(path.c_str()).GetData(), false));
  auto* event = dynamic_cast<SetSignatureImageEvent*>(
      document.AddUndoEvent(kRedlineEventSetSignatureImage, 0, nullptr, true));
  ASSERT_NE(event, nullptr);
  event->AddElement(signature->GetGuid());
  event->imageFileName = DLString(path.c_str());
  event->Redo(true);
  EXPECT_TRUE(signature->HasSignature());
  EXPECT_EQ(Utf8(signature->Signer), "alice");
  EXPECT_TRUE(event->imageFileName.GetLength() == 0);  // later redos use the copy
  document.Undo();
  EXPECT_FALSE(signature->HasSignature());
  EXPECT_EQ(signature->GetSignatureImage(), nullptr);
  EXPECT_EQ(signature->SignedTime, 0);
  document.Redo();
  EXPECT_TRUE(signature->HasSignature());
  EXPECT_EQ(PixelAt(*signature->GetSignatureImage(), 20), RGB(0, 0, 255));
}

}  // namespace
