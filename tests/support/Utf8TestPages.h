// Pages given as UTF-8 bytes, as a text index source: with `offerBytes` the search reads the
// bytes itself (on several threads, filtering and decoding them), without it every page is
// decoded and handed over one at a time, the reference a search over the bytes must agree with.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "displaylist/document/ZODTextIndex.h"

namespace testsupport {

class Utf8TestPages : public OXU::ITextIndexSource {
 public:
  Utf8TestPages(std::vector<std::string> pages, bool offerBytes) : pages_(std::move(pages)), offerBytes_(offerBytes) {}

  bool ProvidePageText(int page, OXU::DLString& text) override {
    ++provided;
    if (!Readable(page)) return false;
    const std::string& bytes = pages_[static_cast<size_t>(page)];
    text.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), OXU::DLString::EncUTF8);
    return true;
  }

  bool ReadsUtf8Pages() const override { return offerBytes_; }

  bool ReadPageUtf8(int page, OXU::PageBytes& out) override {
    ++read;
    if (!Readable(page)) return false;
    const std::string& bytes = pages_[static_cast<size_t>(page)];
    bytes.copy(out.Own().Grow(bytes.size()), bytes.size());
    out.TakeOwn(bytes.size());
    return true;
  }

  int PageCount() const { return static_cast<int>(pages_.size()); }

  std::atomic<int> provided{0};
  std::atomic<int> read{0};
  int unreadable = -1;  // a page that cannot be read

 private:
  bool Readable(int page) const { return page >= 0 && page < PageCount() && page != unreadable; }

  std::vector<std::string> pages_;
  bool offerBytes_;
};

}  // namespace testsupport
