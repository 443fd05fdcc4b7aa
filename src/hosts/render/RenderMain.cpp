// oxu-render FILE [--page N] [--password P] [--redaction-password R] -o OUT.png [--dpi N | --width W]
//            [--quick MS | --smooth]
// Renders one page of a document (a page file, a package, or a CSF opened with its password)
// with the screen renderer, with the banners the document carries, and writes it as a 24-bit
// PNG. A CSF sealed with a redaction password shows its redacted pages, or with that password
// its unredacted ones. With --quick the quick renderer draws within MS milliseconds, as a view
// does while the user pans a page whose last full drawing took that long. With --smooth the
// anti-aliased renderer draws.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "displaylist/document/ZODPage.h"
#include "render/ZODIsoBanners.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: oxu-render FILE [--page N] [--password P] [--redaction-password R] -o OUT.png "
               "[--dpi N | --width W] [--quick MS | --smooth]\n");
  return 2;
}

OXU::DLString FromUtf8(const char* text) {
  OXU::DLString out;
  out.AppendMultiByte(text, static_cast<int>(std::strlen(text)), OXU::DLString::EncUTF8);
  return out;
}

// A whole positive number, or 0.
int PositiveNumber(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 && value < 1000000 ? static_cast<int>(value) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* input = nullptr;
  const char* output = nullptr;
  int pageNumber = 1;
  OXU::PageRenderSize size;
  bool dpiGiven = false;
  OXU::DLString password;
  bool passwordGiven = false;
  OXU::DLString redactionPassword;
  bool redactionPasswordGiven = false;
  OXU::QuickDrawing quick;
  bool quickGiven = false;
  bool smooth = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "-o" && hasValue) {
      output = argv[++i];
    } else if (arg == "--page" && hasValue) {
      pageNumber = PositiveNumber(argv[++i]);
      if (pageNumber == 0) return Usage();
    } else if (arg == "--password" && hasValue) {
      password = FromUtf8(argv[++i]);
      passwordGiven = true;
    } else if (arg == "--redaction-password" && hasValue) {
      redactionPassword = FromUtf8(argv[++i]);
      redactionPasswordGiven = true;
    } else if (arg == "--dpi" && hasValue) {
      size.dpi = PositiveNumber(argv[++i]);
      dpiGiven = true;
      if (size.dpi == 0) return Usage();
    } else if (arg == "--width" && hasValue) {
      size.width = PositiveNumber(argv[++i]);
      if (size.width == 0) return Usage();
    } else if (arg == "--quick" && hasValue) {
      quick.budgetMs = quick.lastDrawMs = static_cast<DWORD>(PositiveNumber(argv[++i]));
      quickGiven = true;
      if (quick.budgetMs == 0) return Usage();
    } else if (arg == "--smooth") {
      smooth = true;
    } else if (!arg.empty() && arg[0] != '-' && input == nullptr) {
      input = argv[i];
    } else {
      return Usage();
    }
  }
  if (input == nullptr || output == nullptr || (dpiGiven && size.width > 0) || (quickGiven && smooth)) return Usage();

  // A document's page is drawn while its document stays open.
  OXU::RenderSource source;
  OXU::RenderSecrets secrets;
  if (passwordGiven) secrets.password = password.GetData();
  if (redactionPasswordGiven) secrets.redactionPassword = redactionPassword.GetData();
  std::string error;
  if (!OXU::OpenRenderSource(FromUtf8(input), pageNumber, source, error, secrets)) {
    std::fprintf(stderr, "oxu-render: %s: %s\n", input, error.c_str());
    PrintHostWarnings("oxu-render");
    return 1;
  }
  const OXU::ZODIsoBanners* banners = source.GetBanners();
  OXU::CColorRasterImageDC target;
  if (!OXU::RenderPageToRaster(*source.GetPage(), size, target, nullptr, quickGiven ? &quick : nullptr, smooth,
                               banners != nullptr ? &banners->publishSet : nullptr)) {
    std::fprintf(stderr, "oxu-render: %s: the page has no area or is too large at this size\n", input);
    return 1;
  }
  const OXU::DLString outName = FromUtf8(output);
  // The picture is for looking at now, not for keeping: a quick zlib level writes a large page
  // several times faster than the raster files' tightest level, for a file of about the same size.
  constexpr int kRenderedPngCompressionLevel = 3;
  if (!target.SavePngFile(outName.GetData(), false, kRenderedPngCompressionLevel)) {
    std::fprintf(stderr, "oxu-render: cannot write %s\n", output);
    return 1;
  }
  std::printf("%s: page %d, %d x %d pixels%s\n", output, pageNumber, target.GetWidth(), target.GetHeight(),
              quick.cutShort ? ", quick drawing cut short" : "");
  return 0;
}
