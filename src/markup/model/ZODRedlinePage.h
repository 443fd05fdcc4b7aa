// What a markup asks of the markup page it lies on. The markup page implements it; markups
// never own their page.
#pragma once

#include "geometry/DLMatrix.h"

namespace OXU {

class ZODRedlineDocument;

// The page rectangle in world units: origin, width and height. Markup sizes are relative to
// the height (a line width of 1 is a sixtieth of it).
struct RedlinePageExtents {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 1.0f;
};

class ZODRedlinePage {
 public:
  virtual ~ZODRedlinePage() = default;

  // The markup document of the page; null while the page belongs to none.
  virtual ZODRedlineDocument* GetRedlineDocument() const = 0;
  // The index of the page in its document, from 0; -1 until it is set.
  virtual int GetPageIndex() const = 0;
  virtual RedlinePageExtents GetExtents() const = 0;
  // Positive while the page takes markups whose GUID is already held by giving them new ones
  // (reading copies of markups back in); 0 or less otherwise.
  virtual int GetGuidRenewalCount() const = 0;
  // From the units of the older text format to world units (row vectors).
  virtual const DLMatrix& GetLegacyToWorld() const = 0;
};

}  // namespace OXU
