// A bookmark: a named place in the document (a page and the region of it to show, with the
// layers to show it with), and the bookmarks nested under it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class ZODBookMark {
 public:
  // A new bookmark has a new GUID, the current time and is navigable.
  ZODBookMark();
  ZODBookMark(const ZODBookMark&) = delete;
  ZODBookMark& operator=(const ZODBookMark&) = delete;

  // In the order a loader's bookmark record carries them. A bookmark without an action
  // leads nowhere and is shown as not navigable.
  void SetProperties(const DLString& name, const DLString& metadata, const DLString& link,
                     const DLString& author, int64_t time, int32_t page, const std::vector<int32_t>& layerMask,
                     int32_t layerCount, float centreX, float centreY, float rotation, float width,
                     float height, uint32_t filter, int32_t action);

  // Appends a child and answers it.
  ZODBookMark* AddChild(std::unique_ptr<ZODBookMark> child);
  const std::vector<std::unique_ptr<ZODBookMark>>& GetChildren() const { return children; }
  // Takes the children away from this bookmark.
  std::vector<std::unique_ptr<ZODBookMark>> TakeChildren() { return std::move(children); }

  GUID guid{};
  DLString name;
  DLString metadata;
  DLString link;
  DLString author;
  int64_t time = 0;  // seconds since 1970
  int32_t page = 0;
  int32_t action = 0;
  std::vector<int32_t> layerMask;  // one bit per layer, 32 to a word
  int32_t layerCount = 0;
  float centreX = 0;
  float centreY = 0;
  float rotation = 0;  // radians
  float width = 0;
  float height = 0;
  uint32_t filter = 0;
  int32_t navigable = 1;

 private:
  std::vector<std::unique_ptr<ZODBookMark>> children;
};

}  // namespace OXU
