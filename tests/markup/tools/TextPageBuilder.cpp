#include "TextPageBuilder.h"

#include <cstdint>

#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "hosts/render/PageRecordWriter.h"

namespace redactiontest {

using namespace OXU;

void BuildTextPage(ZODPage& page, const std::vector<TextLine>& lines, bool raster) {
  PageRecordWriter writer(page);
  writer.Header(600.0f, 800.0f, 0.01f);
  writer.TextFont(u"Liberation Sans", 20.0f, DLColor{0, 0, 0});
  for (const TextLine& line : lines) writer.Text(line.text.c_str(), DLPoint(line.x, line.y), line.length);
  if (raster) {
    constexpr int kSide = 8;
    uint8_t pixels[kSide * kSide * 3];
    for (uint8_t& p : pixels) p = 0x40;
    DLInsertEmbeddedRaster record{};
    record.origin[0] = 400.0f;
    record.origin[1] = 100.0f;
    record.xAxis[0] = 100.0f;
    record.yAxis[1] = 50.0f;
    record.opacity = 1.0f;
    record.rop = 0x00CC0020;
    record.width = kSide;
    record.height = kSide;
    record.stride = kSide * 3;
    record.bytesPerPixel = 3;
    record.pixels = pixels;
    writer.Insert(TypeCode::kEmbeddedRaster, &record);
  }
  writer.End();
}

}  // namespace redactiontest
