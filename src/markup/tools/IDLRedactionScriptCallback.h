// An observer of a redaction run: told of every redaction, peek-through, macro, colour, zone
// and page redaction the run makes, in the order it makes them.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class IDLRedactionScriptCallback {
 public:
  virtual ~IDLRedactionScriptCallback() = default;
  // A search redaction over the hit's quadrilaterals (four page points each).
  virtual void OnSearchRedaction(const DLString& term, const DLString& comment, const DLString& hyperlink,
                                 const DLString& logNote, int page, const std::vector<DLPoint>& quads) = 0;
  virtual void OnPeekThrough(const DLString& term, int page, const DLPoint corners[4]) = 0;
  virtual void OnMacroDefined(const DLString& name, const DLString& definition) = 0;
  virtual void OnAllRastersRedacted() = 0;
  virtual void OnRedactionColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void OnZoneRedacted(const DLString& comment, const DLString& hyperlink, const DLString& logNote,
                              const DLRect& zone, bool isNDC, const DLString& pages) = 0;
  virtual void OnZonePeekThrough(const DLRect& zone, bool isNDC, const DLString& pages) = 0;
  virtual void OnPagesRedacted(const DLString& pages) = 0;
};

// The observer of a window that draws the document: it takes no notice of any of them.
class CDLRedactionScriptDoNothingCallback : public IDLRedactionScriptCallback {
 public:
  void OnSearchRedaction(const DLString&, const DLString&, const DLString&, const DLString&, int,
                         const std::vector<DLPoint>&) override {}
  void OnPeekThrough(const DLString&, int, const DLPoint[4]) override {}
  void OnMacroDefined(const DLString&, const DLString&) override {}
  void OnAllRastersRedacted() override {}
  void OnRedactionColor(uint8_t, uint8_t, uint8_t) override {}
  void OnZoneRedacted(const DLString&, const DLString&, const DLString&, const DLRect&, bool,
                      const DLString&) override {}
  void OnZonePeekThrough(const DLRect&, bool, const DLString&) override {}
  void OnPagesRedacted(const DLString&) override {}
};

}  // namespace OXU
