// The markups of a markup XML file over a rendered page: as a preview (blockouts translucent),
// or burned (what blockouts cover leaves the page's display list first, and they are drawn
// opaque).
#pragma once

#include <memory>
#include <string>

#include "foundation/DLString.h"

namespace OXU {

class ZODPage;
class ZODRedlineDocument;
class ZODRenderer;

class MarkupOverlay {
 public:
  MarkupOverlay();
  ~MarkupOverlay();
  MarkupOverlay(const MarkupOverlay&) = delete;
  MarkupOverlay& operator=(const MarkupOverlay&) = delete;

  // Reads the file; false, with the reason, when it is no markup XML.
  bool Open(const DLString& path, std::string& error);
  // Burns the blockouts of the page (index from 0) into the display-list page; false when one
  // cannot be burnt (the page then must not be shown as burned).
  bool Burn(int pageIndex, ZODPage& page);
  // Draws the markups of the page: hide areas, then the other markups.
  void Draw(int pageIndex, ZODRenderer& renderer);

 private:
  std::unique_ptr<ZODRedlineDocument> document_;
};

}  // namespace OXU
