// oxu-render FILE [--page N] [--password-file PATH] [--redaction-password-file PATH] -o OUT.png
//            [--dpi N | --width W] [--quick MS | --smooth] | [--view WxH [--magnifier]] | [--thumbnail N]
// Renders one page of a document (a page file, a package, or a CSF opened with its password)
// with the screen renderer, with the banners the document carries, and writes it as a 24-bit
// PNG. A CSF sealed with a redaction password shows its redacted pages, or with that password
// its unredacted ones. With --quick the quick renderer draws within MS milliseconds, as a view
// does while the user pans a page whose last full drawing took that long. With --smooth the
// anti-aliased renderer draws. With --view the page is drawn as the viewer shows it: through a
// view of W x H pixels that fits what the page shows, with the screen banners; the line printed
// then gives where the page lies in the picture; --magnifier opens the magnifier tool's
// magnifier over the middle of the view, and an output name ending in ".jpg" writes the view's
// picture as JPEG. With --thumbnail the page's thumbnail is drawn as the viewer's thumbnails
// are, its longer side N pixels.
// A password is the first line of its file; PATH "-" takes the next line of standard input.
// Exit status: 0 drawn; 1 when a file cannot be read or drawn; 2 for wrong arguments.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODHeader.h"
#include "hosts/io/HostUsage.h"
#include "render/ZODIsoBanners.h"
#include "foundation/DLString.h"
#include "hosts/HostSecrets.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/HostOutput.h"
#include "hosts/render/MarkupOverlay.h"
#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "raster/PicturePng.h"
#include "view/ViewRendering.h"

namespace {

constexpr const char* kProgram = "oxu-render";
// Time enough to copy a picture of any size the pixel limit lets a page hold.
constexpr DWORD kWholePictureBudgetMs = 600000;

constexpr const char* kUsage =
    "usage: oxu-render FILE [--page N] [--password-file PATH] [--redaction-password-file PATH] -o OUT.png "
    "[--dpi N | --width W] [--quick MS | --smooth] [--markup M.xml [--burn]] | [--view WxH [--magnifier]] | "
    "[--thumbnail N]\n"
    "  (--markup draws the page's markups of a markup XML file; --burn first burns its blockouts in)\n"
    "  (with --view, OUT.jpg writes the view's picture as JPEG)\n"
    "exit status: 0 drawn, 1 a file cannot be read or drawn, 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString FromUtf8(const char* text) {
  OXU::DLString out;
  out.AppendMultiByte(text, static_cast<int>(std::strlen(text)), OXU::DLString::EncUTF8);
  return out;
}

// A password read from the file named by an option; false, with the reason printed, when the
// file cannot be read.
bool ReadPassword(const char* path, OXU::DLString& password) {
  std::string error;
  std::optional<std::string> secret = OXU::ReadSecretFile(path, error);
  if (!secret) {
    std::fprintf(stderr, "%s: cannot read the password: %s\n", kProgram, error.c_str());
    return false;
  }
  password = FromUtf8(secret->c_str());
  OXU::WipeSecret(*secret);
  return true;
}

// A whole positive number, or 0.
int PositiveNumber(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value > 0 && value < 1000000 ? static_cast<int>(value) : 0;
}

// "WxH" with both whole positive numbers, each at most the largest side a picture may have.
bool ViewSize(const char* text, OXU::ViewDrawing& drawing) {
  constexpr int kLargestViewSide = 30000;
  const char* x = std::strchr(text, 'x');
  if (x == nullptr) return false;
  drawing.width = PositiveNumber(std::string(text, x).c_str());
  drawing.height = PositiveNumber(x + 1);
  return drawing.width > 0 && drawing.height > 0 && drawing.width <= kLargestViewSide &&
         drawing.height <= kLargestViewSide;
}

int Run(int argc, char** argv) {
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
  const char* markupPath = nullptr;
  bool burn = false;
  OXU::ViewDrawing view;
  bool viewGiven = false;
  int thumbnailSize = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "-o" && hasValue) {
      output = argv[++i];
    } else if (arg == "--page" && hasValue) {
      pageNumber = PositiveNumber(argv[++i]);
      if (pageNumber == 0) return Usage();
    } else if (arg == "--password-file" && hasValue) {
      if (!ReadPassword(argv[++i], password)) return 1;
      passwordGiven = true;
    } else if (arg == "--redaction-password-file" && hasValue) {
      if (!ReadPassword(argv[++i], redactionPassword)) return 1;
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
    } else if (arg == "--view" && hasValue) {
      viewGiven = true;
      if (!ViewSize(argv[++i], view)) return Usage();
    } else if (arg == "--magnifier") {
      view.magnifier = true;
    } else if (arg == "--thumbnail" && hasValue) {
      thumbnailSize = PositiveNumber(argv[++i]);
      if (thumbnailSize == 0) return Usage();
    } else if (arg == "--markup" && hasValue) {
      markupPath = argv[++i];
    } else if (arg == "--burn") {
      burn = true;
    } else if (arg == "--smooth") {
      smooth = true;
    } else if (!arg.empty() && arg[0] != '-' && input == nullptr) {
      input = argv[i];
    } else {
      return Usage();
    }
  }
  if (input == nullptr || output == nullptr || (dpiGiven && size.width > 0) || (quickGiven && smooth) ||
      (viewGiven && (dpiGiven || size.width > 0 || quickGiven || smooth)) || (view.magnifier && !viewGiven) ||
      (thumbnailSize > 0 && (viewGiven || dpiGiven || size.width > 0 || quickGiven || smooth)))
    return Usage();
  const std::string outputName = output;
  const bool jpeg = outputName.size() > 4 && outputName.compare(outputName.size() - 4, 4, ".jpg") == 0;
  if (jpeg && !viewGiven) return Usage();
  if (markupPath != nullptr && !kernel::CheckInput(kProgram, markupPath)) return 1;
  kernel::SetFileAtWork(input);
  // Written whole or not at all: the picture goes to the output's temporary file first.
  hostio::OutputFile out(output);
  if (!out.IsReady()) {
    kernel::Refuse(kProgram, output, out.Problem());
    return 1;
  }
  const OXU::DLString jpegName = FromUtf8(out.Path().c_str());
  if (jpeg) view.jpegPath = jpegName.GetData();

  // A document's page is drawn while its document stays open.
  OXU::RenderSource source;
  OXU::RenderSecrets secrets;
  if (passwordGiven) secrets.password = password.GetData();
  if (redactionPasswordGiven) secrets.redactionPassword = redactionPassword.GetData();
  std::string error;
  if (!OXU::OpenRenderSource(FromUtf8(input), pageNumber, source, error, secrets)) {
    kernel::Refuse(kProgram, input, error);
    PrintHostWarnings(kProgram);
    return 1;
  }
  const OXU::ZODIsoBanners* banners = source.GetBanners();
  OXU::MarkupOverlay markups;
  std::function<void(OXU::ZODRenderer&)> overlay;
  if (markupPath != nullptr) {
    kernel::SetFileAtWork(markupPath);
    if (!markups.Open(FromUtf8(markupPath), error)) {
      kernel::Refuse(kProgram, markupPath, error);
      PrintHostWarnings(kProgram);
      return 1;
    }
    if (burn && !markups.Burn(source.GetPageIndex(), *source.GetPage())) {
      kernel::Refuse(kProgram, markupPath, "a blockout cannot be burnt in: it or the page has a coordinate that is not finite");
      return 1;
    }
    overlay = [&markups, &source](OXU::ZODRenderer& renderer) { markups.Draw(source.GetPageIndex(), renderer); };
    kernel::SetFileAtWork(input);
  }
  // A page that is one picture is drawn at the picture's own size, each pixel the picture's
  // own, unless a size, a renderer or markups are asked for. The screen renderer copies one-bit
  // pictures so; its filter would mix each pixel of a colour picture with its neighbours, which
  // the quick renderer's nearest sampling does not.
  OXU::ZODElaborateDocument& opened = *source.GetDocument();
  const int index = source.GetPageIndex();
  const bool ownPicture = !viewGiven && thumbnailSize == 0 && !dpiGiven && size.width == 0 && !quickGiven && !smooth &&
                          markupPath == nullptr && opened.GetPageHeaderFlag(index, OXU::ZODHeader::kHasRasterWorldspace);
  if (ownPicture) {
    size.width = static_cast<int>(std::lround(source.GetPage()->GetExtents().GetWidth()));
    if (!opened.GetPageHeaderFlag(index, OXU::ZODHeader::kMonochrome)) {
      quick.budgetMs = kWholePictureBudgetMs;
      quickGiven = true;
    }
  }
  OXU::CColorRasterImageDC target;
  if (viewGiven) {
    if (!OXU::DrawPageThroughView(*source.GetDocument(), source.GetPageIndex(), view, target)) {
      std::fprintf(stderr, "oxu-render: %s: the view cannot show the page at this size, or %s cannot be written\n",
                   input, output);
      return 1;
    }
  } else if (thumbnailSize > 0) {
    if (!OXU::DrawThumbnailThroughView(*source.GetDocument(), source.GetPageIndex(), thumbnailSize, target)) {
      std::fprintf(stderr, "oxu-render: %s: the page's thumbnail cannot be drawn\n", input);
      return 1;
    }
  } else if (!OXU::RenderPageToRaster(*source.GetPage(), size, target, nullptr, quickGiven ? &quick : nullptr, smooth,
                                      banners != nullptr ? &banners->publishSet : nullptr, overlay)) {
    std::fprintf(stderr, "oxu-render: %s: the page has no area or is too large at this size\n", input);
    return 1;
  }
  if (ownPicture && quickGiven && quick.cutShort) {
    std::fprintf(stderr, "oxu-render: %s: page %d: the picture could not be copied in time\n", input, pageNumber);
    return 1;
  }
  const OXU::DLString outName = FromUtf8(out.Path().c_str());
  if ((!jpeg && !OXU::SavePicturePngFile(outName.GetData(), target)) || !out.Commit()) {
    kernel::Refuse(kProgram, output, out.Problem().empty() ? "cannot be written" : out.Problem());
    return 1;
  }
  std::printf("%s: page %d, %d x %d pixels%s", output, pageNumber, target.GetWidth(), target.GetHeight(),
              quick.cutShort ? ", quick drawing cut short" : "");
  if (viewGiven) {
    const RECT& page = view.pageRect;
    std::printf(", page from (%ld, %ld) to (%ld, %ld)", static_cast<long>(page.left), static_cast<long>(page.top),
                static_cast<long>(page.right), static_cast<long>(page.bottom));
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
