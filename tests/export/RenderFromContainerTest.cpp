// A page sealed in a CSF draws, with the container's password, exactly as the same page drawn
// from its own file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "export/XDL2CSFManager.h"
#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"
#include "raster/RasterMemory.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

DLString Wide(const std::string& text) {
  DLString out;
  out.AppendMultiByte(text.c_str(), static_cast<int>(text.size()), DLString::EncUTF8);
  return out;
}

std::string Pixels(CColorRasterImageDC& raster) {
  const size_t size = static_cast<size_t>(RasterRowStride(raster.GetWidth(), raster.GetBitsPerPixel())) *
                      static_cast<size_t>(raster.GetHeight());
  return std::string(reinterpret_cast<const char*>(raster.GetBits()), size);
}

std::string Render(ZODPage& page) {
  CColorRasterImageDC raster;
  PageRenderSize size;
  size.width = 300;
  return RenderPageToRaster(page, size, raster) ? Pixels(raster) : std::string();
}

TEST(RenderFromContainer, SealedPageDrawsAsItsFileWithThePassword) {
  testsupport::ScratchFolder folder;
  std::filesystem::copy(std::string(OXU_FIXTURES) + "/export/package", folder.path());
  CXDL2CSFManager writer;
  writer.SetPbkdf2Iterations(1000);
  auto record = writer.CreateSecurityRecord(4);
  record->SetPassword(u"Page-Pa55");
  const DLString csf = Wide(folder.Native("sealed.csf"));
  ASSERT_TRUE(writer.WritePackage(record, nullptr, Wide(folder.Native("Index.xdl")).GetData(), csf.GetData(),
                                  false, nullptr, nullptr));

  RenderSource fromFile;
  std::string error;
  ASSERT_TRUE(OpenRenderSource(Wide(folder.Native("Page0.zdl")), 1, fromFile, error)) << error;
  const std::string expected = Render(*fromFile.GetPage());
  ASSERT_FALSE(expected.empty());
  ASSERT_NE(expected.find_first_not_of('\xff'), std::string::npos) << "the page draws something";

  RenderSource wrong;
  EXPECT_FALSE(OpenRenderSource(csf, 1, wrong, error, {u"page-pa55"}));
  EXPECT_EQ(error, "wrong password");
  RenderSource missing;
  EXPECT_FALSE(OpenRenderSource(csf, 2, missing, error, {u"Page-Pa55"}));
  EXPECT_EQ(error, "has 1 pages, not 2");

  RenderSource sealed;
  ASSERT_TRUE(OpenRenderSource(csf, 1, sealed, error, {u"Page-Pa55"})) << error;
  EXPECT_EQ(Render(*sealed.GetPage()), expected);
}

}  // namespace
}  // namespace OXU
