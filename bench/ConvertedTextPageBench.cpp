// Drawing a converted text page: page 5 of Debian's libtasn1 manual (TeX text in four embedded
// fonts, about 2,000 glyphs) converted by oxu-convert, drawn again and again with the
// anti-aliased renderer at 72, 96 and 192 dots per inch, as a view draws it while a person reads.
// The first drawing makes each glyph's pictures; the later ones blend them. Skipped when the
// manual is not installed (scripts/install-deps.sh installs it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"
#include "raster/RasterImageDC.h"

namespace {

namespace fs = std::filesystem;

const char* const kManual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
constexpr int kPage = 5;

// The converted manual, opened once for the run; null when it cannot be had.
OXU::RenderSource* ConvertedPage() {
  static OXU::RenderSource* source = [] {
    if (!fs::exists(kManual)) return static_cast<OXU::RenderSource*>(nullptr);
    char folder[] = "/tmp/oxu-bench-converted-XXXXXX";
    if (!::mkdtemp(folder)) return static_cast<OXU::RenderSource*>(nullptr);
    const std::string command = std::string("'") + OXU_CONVERT + "' '" + kManual + "' '" + folder + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return static_cast<OXU::RenderSource*>(nullptr);
    auto* opened = new OXU::RenderSource;
    std::string error;
    const std::string index = std::string(folder) + "/Index.xdl";
    if (!OXU::OpenRenderSource(OXU::DLString(std::u16string(index.begin(), index.end()).c_str()), kPage, *opened, error)) {
      delete opened;
      return static_cast<OXU::RenderSource*>(nullptr);
    }
    return opened;
  }();
  return source;
}

void BM_DrawConvertedTextPage(benchmark::State& state) {
  OXU::RenderSource* source = ConvertedPage();
  if (source == nullptr || source->GetPage() == nullptr) {
    state.SkipWithError("the converted manual cannot be had");
    return;
  }
  OXU::PageRenderSize size;
  size.dpi = static_cast<int>(state.range(0));
  OXU::CColorRasterImageDC target;
  for (auto _ : state) {
    if (!OXU::RenderPageToRaster(*source->GetPage(), size, target, nullptr, nullptr, true))
      state.SkipWithError("drawing failed");
  }
  state.SetLabel(std::to_string(target.GetWidth()) + "x" + std::to_string(target.GetHeight()));
}
BENCHMARK(BM_DrawConvertedTextPage)->ArgName("dpi")->Arg(72)->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
