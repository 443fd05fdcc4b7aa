/*
 * Fills in a bookmark's fields and takes ownership of the bookmarks nested under it; the GUID
 * comes from the constructor and is left alone by SetProperties.
 */
#include "displaylist/document/ZODBookMark.h"

#include <ctime>

#include "platform/kernel/guid.h"

namespace OXU {

ZODBookMark::ZODBookMark() : time(static_cast<int64_t>(std::time(nullptr))) { CoCreateGuid(&guid); }

void ZODBookMark::SetProperties(const DLString& name_, const DLString& metadata_, const DLString& link_,
                                const DLString& author_, int64_t time_, int32_t page_,
                                const std::vector<int32_t>& layerMask_, int32_t layerCount_, float centreX_,
                                float centreY_, float rotation_, float width_, float height_, uint32_t filter_,
                                int32_t action_) {
  name = name_;
  metadata = metadata_;
  link = link_;
  author = author_;
  time = time_;
  page = page_;
  layerMask = layerMask_;
  layerCount = layerCount_;
  centreX = centreX_;
  centreY = centreY_;
  rotation = rotation_;
  width = width_;
  height = height_;
  filter = filter_;
  action = action_;
  // Derived from the action, so the two agree after this call: action 0 gives 0, action 3 gives 1.
  // Until then a new bookmark counts as navigable although its action is 0.
  navigable = action_ != 0 ? 1 : 0;
}

ZODBookMark* ZODBookMark::AddChild(std::unique_ptr<ZODBookMark> child) {
  children.push_back(std::move(child));
  return children.back().get();
}

}  // namespace OXU
