#include "RedactionWorld.h"

#include <cstdint>

#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "hosts/render/PageRecordWriter.h"
#include "markup/model/ZODRedlineAuthor.h"

namespace redactiontest {

using namespace OXU;

void BuildTextPage(ZODPage& page, const std::vector<TextLine>& lines, bool raster) {
  PageRecordWriter writer(page);
  writer.Header(600.0f, 800.0f, 0.01f);
  writer.TextFont(u"Liberation Sans", 20.0f, DLColor{0, 0, 0});
  for (const TextLine& line : lines) writer.Text(line.text.c_str(), DLPoint(line.x, line.y), 0.0f);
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

RedactionWorld::RedactionWorld(const std::vector<std::vector<TextLine>>& pages, bool rasters) {
  document.SetForceDocViewBehavior(true);
  for (size_t i = 0; i < pages.size(); ++i) {
    const int index = static_cast<int>(i);
    document.CreatePage(DLString(u"page"), DLString(), index);
    BuildTextPage(*document.GetPage(index), pages[i], rasters);
  }
  markup.SetAuthorName(u"tester");
  host.AttachEditDocument(&markup);
  markup.SetPageCount(document.GetPageCount());
  view.GotoPage(0);
  engine = std::make_unique<ZODRedlineRedaction>(SearchServices{&app, &macros, &view}, &host);
}

RedactionWorld::~RedactionWorld() { host.DetachRedlineDocument(&markup); }

std::vector<CRedlineBlockoutElement*> RedactionWorld::Blockouts(int page) const {
  std::vector<CRedlineBlockoutElement*> out;
  for (int index = 0; index < const_cast<ZODRedlineDocument&>(markup).GetPageCount(); ++index) {
    if (page >= 0 && index != page) continue;
    for (const auto& author : const_cast<ZODRedlineDocument&>(markup).GetPage(index)->GetAuthors())
      for (const auto& element : author->GetElements())
        if (auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(element.get()); blockout && !blockout->IsDeleted())
          out.push_back(blockout);
  }
  return out;
}

}  // namespace redactiontest
