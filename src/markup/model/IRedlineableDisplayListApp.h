// The markup side of the application object, as the markup model uses it: the list of
// changemarks that the user steps through, the current markup defaults and the host's callback.
// The redlineable application object implements it and owns every markup document; an
// operation it does not override answers as an application without that service would.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLRect.h"
#include "platform/wintypes.h"

namespace OXU {

class CColorRasterImage;
class CDLUICallback;
class CRedlineElement;
class CRedlineElementProperties;
class IRedlineEventView;
class ZODRedlineDocument;

class IRedlineableDisplayListApp {
 public:
  // Appends the changemark unless its GUID is listed already (a null GUID reads as all zero);
  // `value` is kept with the entry.
  virtual void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) = 0;
  // Removes the listed changemark with that GUID; nothing when none is listed.
  virtual void RemoveChangemark(const GUID* guid) = 0;

  // The index of the first listed changemark with the GUID; -1 when none is listed.
  virtual int FindChangemark(const GUID* /*guid*/) { return -1; }
  // The document and the value of the entry at an index; nothing outside the list.
  virtual void SetChangemarkSource(int /*index*/, ZODRedlineDocument* /*document*/) {}
  virtual void SetChangemarkValue(int /*index*/, int32_t /*value*/) {}
  // The first entry with the old GUID takes the new one (null reads as all zero).
  virtual void ReplaceChangemarkGuid(const GUID* /*oldGuid*/, const GUID* /*newGuid*/) {}
  // A markup drawn with a changemark note in one gesture: the gesture's steps open an undo
  // group in the document on the page (for the view that draws), which the note's completion
  // closes and its abandonment discards together with the note and the markup it belongs to,
  // the subject.
  virtual void BeginChangemarkGroup(ZODRedlineDocument* /*document*/, int /*page*/, IRedlineEventView* /*view*/) {}
  virtual void SetChangemarkSubject(CRedlineElement* /*markup*/) {}
  // The changemark at the index (none outside the list) and the subject are deleted, the open
  // group discarded.
  virtual void AbandonChangemarkGroup(int /*index*/) {}
  // The property set new markups are made with; null when the application keeps none.
  virtual const CRedlineElementProperties* GetMarkupDefaults() { return nullptr; }
  // A string of the application's resource table; false when it has none of that number.
  virtual bool LoadResourceString(int32_t /*id*/, DLString& /*out*/) { return false; }
  // The picture unsigned signature items show instead of their yellow placeholder; null for
  // none.
  virtual CColorRasterImage* GetSignaturePlaceholderImage() { return nullptr; }
  // The pictures of the host that changemark notes are drawn with: the note painted in each
  // note's colour, and its frame, plain or highlighted. Without them notes are drawn as shapes.
  virtual bool HasChangemarkImages() { return false; }
  virtual CColorRasterImage* GetChangemarkIcon() { return nullptr; }
  virtual CColorRasterImage* GetChangemarkOverlay() { return nullptr; }
  virtual CColorRasterImage* GetChangemarkHighlightOverlay() { return nullptr; }
  // The application's running changemark number: answers it and counts on.
  virtual int32_t NextChangemarkNumber() { return 0; }
  // Set while the application only shows documents: text markups then never show a caret.
  virtual bool IsDisplayOnly() { return false; }
  // The host's callback, through which markup documents tell the control of changes.
  virtual CDLUICallback* GetHostCallback() { return nullptr; }

  // The markup importer libraries: each converts a foreign markup file (AV markups with the
  // base document's source and page extents, four reals a page; XFDF; VO annotations, with
  // page rectangles for drawings) into markup XML at the output path. False when no importer
  // is there or it fails.
  virtual bool ImportAVMarkup(const char16_t* /*sourcePath*/, const char16_t* /*markupPath*/, int32_t /*pageCount*/,
                              const double* /*pageExtents*/, const char16_t* /*outputPath*/) {
    return false;
  }
  virtual bool ImportXFDFMarkup(const char16_t* /*markupPath*/, const char16_t* /*outputPath*/) { return false; }
  virtual bool ImportVOMarkup(const char16_t* /*markupPath*/, const char16_t* /*outputPath*/, bool /*isDrawing*/,
                              const std::vector<DLRect>& /*pages*/) {
    return false;
  }

 protected:
  ~IRedlineableDisplayListApp() = default;
};

}  // namespace OXU
