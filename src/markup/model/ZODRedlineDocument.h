// What a markup asks of the markup document that holds its page, of its author, and of the
// text of the page underneath. The markup document, its authors and its base document
// implement these; a markup reaches them only through its page.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"

namespace OXU {

class CDLUICallback;
class IRedlineableDisplayListApp;
class IRedlineableDocument;

// The format version of the markup file being read.
struct RedlineFileVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  bool known = false;

  // Files before 2.1 separate colour and matrix fields with a comma, later ones with a bar.
  char16_t FieldSeparator() const { return major < 2 || (major == 2 && minor == 0) ? u',' : u'|'; }
};

// One text item that lies inside a polygon of a page: the page and the first and last
// character index of its range in the page's text, and the item's kind.
struct RedlinePageTextItem {
  int32_t page = 0;
  int32_t first = 0;
  int32_t last = 0;
  int32_t kind = 0;
};

// The text of the display-list document under a markup document.
class IRedlinePageTextSource {
 public:
  // Makes the page's text available; false when it has none.
  virtual bool LoadPageText(int page) = 0;
  // Appends the text items of the page lying inside the polygon (world points).
  virtual void FindTextInPolygon(const DLPoint* points, int count, int page, std::vector<RedlinePageTextItem>& out) = 0;

 protected:
  ~IRedlinePageTextSource() = default;
};

class ZODRedlineAuthor {
 public:
  virtual ~ZODRedlineAuthor() = default;
  virtual const DLString& GetName() const = 0;
};

class ZODRedlineDocument {
 public:
  virtual ~ZODRedlineDocument() = default;

  // Open for editing: its markups may be changed, and GUID clashes go its way.
  virtual bool IsEditable() const = 0;
  // Markups of this document whose GUID is already taken get a new GUID instead of being set
  // aside.
  virtual bool RenewsDuplicateGuids() const = 0;
  virtual const DLString& GetName() const = 0;
  // The name under which the current user makes markups in this document.
  virtual const DLString& GetAuthorName() const = 0;
  // The base document that indexes the markups of its open markup documents; null before the
  // document is attached to one.
  virtual IRedlineableDocument* GetRedlineableDocument() const = 0;
  // The owning application object's markup side and its host callback; null when it has none.
  virtual IRedlineableDisplayListApp* GetRedlineableApp() const = 0;
  virtual CDLUICallback* GetUICallback() const = 0;
  // The text of the display-list document underneath; null when there is none.
  virtual IRedlinePageTextSource* GetPageTextSource() const = 0;

  // The version of the file being read; it decides the field separators of colours and
  // matrices.
  virtual RedlineFileVersion GetFileVersion() const = 0;
  // Switches of the writers and readers: leave GUIDs out (a document embedded into a recorded
  // script), write new GUIDs (a copy saved elsewhere), read with new GUIDs.
  virtual bool OmitsGuidsOnWrite() const = 0;
  virtual bool RenewsGuidsOnWrite() const = 0;
  virtual bool RenewsGuidsOnRead() const = 0;
  // The colours that colour indexes of the older text format name, from index 0.
  virtual const std::vector<DLColor>& GetLegacyColorTable() const = 0;
};

}  // namespace OXU
