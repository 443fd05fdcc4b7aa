// A printer that keeps what is printed: each page is a device context over a white bitmap of
// the page's size in device pixels, one or twenty-four bits deep, which stays readable after the
// page ends. Print previews, tests and hosts without a spooler print through it.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace oxu::print {

class RecordingPrinter {
 public:
  RecordingPrinter() = default;
  ~RecordingPrinter();
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  // Opens a page of width x height device pixels at the resolution (dots per inch); null when
  // the page cannot be made (no positive size, depth other than 1 or 24, no memory).
  HDC StartPage(int width, int height, int bitsPerPixel, int dotsPerInch);
  // The open page's device context is released; the page stays recorded.
  void EndPage();
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // Whether the device pixel of a recorded page is white (false outside the page).
  bool IsWhite(int page, int x, int y) const;
  // The number of pixels of a recorded page that are not white, in the rectangle when given.
  long long CountInk(int page, const RECT* within = nullptr) const;
  int GetDotsPerInch(int page) const;

 private:
  struct Page {
    HBITMAP bitmap = nullptr;
    const uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int stride = 0;
    int dotsPerInch = 0;
  };
  const Page* Find(int page) const;

  std::vector<Page> pages_;
  HDC open_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace oxu::print
