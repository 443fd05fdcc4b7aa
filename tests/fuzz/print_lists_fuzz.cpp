// The print output's lists: the first byte chooses a page list, a document list or a bookmark
// list, the rest is the file the loader opens (with no host to send records to; the bookmarks go
// to a sender that hands out handles, so that nested items are read too).
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "loader/BookmarkListFile.h"
#include "loader/CFennick2DLApp.h"
#include "platform/kernel/utf16_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool pageList = (data[0] & 1) != 0;
  const bool bookmarkList = (data[0] & 2) != 0;
  std::string name = pageList ? "/tmp/oxu-fuzz-list-XXXXXX.grp" : "/tmp/oxu-fuzz-list-XXXXXX.grpxml";
  const int suffix = pageList ? 4 : 7;
  const int file = ::mkstemps(name.data(), suffix);
  if (file < 0) return 0;
  const bool written = ::write(file, data + 1, size - 1) == static_cast<ssize_t>(size - 1);
  ::close(file);
  if (written && bookmarkList) {
    int handles = 0;
    OXU::SendBookmarkList(OXU::DLString(kernel::FromUtf8(name).c_str()), 3,
                          [&handles](const OXU::DLBookmarkRecord&) { return ++handles; });
  } else if (written) {
    OXU::CFennick2DLApp loader(nullptr, nullptr, nullptr);
    int32_t known = 0;
    int32_t pages = 0;
    const std::u16string path = kernel::FromUtf8(name);
    if (loader.OpenFile(path.c_str(), &known, &pages, pageList ? u"grp" : u"grpxml")) {
      char16_t pageName[64];
      for (int page = 0; page < pages && page < 8; ++page) loader.GetPageName(page, pageName, 64);
    }
    loader.CloseFile();
  }
  ::unlink(name.c_str());
  return 0;
}
