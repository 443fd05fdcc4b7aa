// The lists of a print that describe its metafiles: the page list, the document list and the
// bookmark list of the document's outline.
#pragma once

#include <string>
#include <vector>

namespace oxu::print {

// An item of the bookmark list, a parent before its children.
struct BookmarkLine {
  std::string title;  // UTF-8
  int depth = 0;      // 0 at the top
  bool open = false;  // its children are shown
  int page = -1;      // from 0; -1 leads nowhere
  // The place on the page in the page's metafile frame (hundredths of a millimetre from its
  // bottom left, upwards; -1 where the item leaves it open) and the frame's size.
  double x = -1, y = -1, pageWidth = 0, pageHeight = 0;
};

bool WritePageList(const std::string& path, const std::vector<std::string>& pageFiles);
// `bookmarkList` is left out of the list when empty.
bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList,
                       const std::string& bookmarkList);
bool WriteBookmarkList(const std::string& path, const std::vector<BookmarkLine>& lines);

}  // namespace oxu::print
