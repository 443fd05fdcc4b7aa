// What the page being built or read offers to the records that are added to it. The page of
// the document side implements it; elements see nothing else of the page.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLRect.h"

namespace OXU {

class CDLUICallback;
class ZODDisplayList;
class ZODElementGroup;
class ZODPropTable;

class ZODPageContext {
 public:
  virtual ~ZODPageContext() = default;

  // Where AddToPage appends: the main display list or the block definition being built.
  virtual ZODElementGroup& GetCurrentGroup() = 0;
  virtual ZODDisplayList& GetDisplayList() = 0;
  virtual ZODPropTable& GetPropTable() = 0;

  // Header registration: the page takes the scale (and marks it set) and the extents.
  virtual void SetScale(float scale) = 0;
  virtual void SetExtents(const DLRect& extents) = 0;
  // The host callback, or none.
  virtual CDLUICallback* GetUICallback() = 0;

  // A loader comment that names the loader's version ("Loader Version Info:" ...).
  virtual void NoteLoaderVersion(const DLString& comment) = 0;
  // The end record of a loader's page: the loading text state returns to its defaults.
  virtual void ResetLoadingTextState() = 0;

  // The page's string table: grows with empty strings up to the index.
  virtual void SetStringTableEntry(int32_t index, const DLString& text) = 0;
  // The block definition of a handle, or none.
  virtual ZODDisplayList* FindBlockDefinition(int32_t handle) = 0;
};

}  // namespace OXU
