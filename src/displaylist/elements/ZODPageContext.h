// What the page being built or read offers to the records that are added to it. The page of
// the document side implements it; elements see nothing else of the page.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLRect.h"

namespace OXU {

class CDLUICallback;
class ZODDisplayList;
class ZODDrawStartAttrib;
class ZODElement;
class ZODElementGroup;
class ZODPropTable;
class ZODRasterManager;
class ZODRenderer;
struct DLAttributeBlock;
struct ZODBurntArea;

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
  // The entry of a string-table index, or none outside the table.
  virtual const DLString* GetStringTableEntry(int32_t index) = 0;
  // The block definition of a handle, or none.
  virtual ZODDisplayList* FindBlockDefinition(int32_t handle) = 0;

  // The layer map: its count, and the layer definition an index names from now on.
  virtual int32_t GetLayerCount() = 0;
  virtual void SetLayerDefinition(int32_t index, ZODElement* layer) = 0;

  // The loading-context renderer while the page is built (it only follows the state), or none.
  virtual ZODRenderer* GetLoadingRenderer() = 0;
  // Whether text from the loader is cleaned up as it arrives (narrow spaces dropped, other white
  // space made plain spaces); loaders may switch it off.
  virtual bool GetTextRunAnalysis() { return true; }
  // Laid-out text holds CJK characters: the page orders its text lines for them.
  virtual void NoteCJKText() {}

  // Attribute blocks: the page knows it has attributes, pairs start and end attributes on a
  // stack of open ones, and keeps one entry per drawn block by key.
  virtual void SetHasAttributes() = 0;
  virtual void PushOpenAttribute(ZODDrawStartAttrib* start) = 0;
  // Pops the innermost open start attribute; none when nothing is open.
  virtual ZODDrawStartAttrib* PopOpenAttribute() = 0;
  // The entry of a key, made (colour flag off, extents empty) when the key is new.
  virtual DLAttributeBlock& LookupAttributeBlock(const DLString& key, ZODDrawStartAttrib* start) = 0;
  // The entry of a key, or none; makes nothing.
  virtual DLAttributeBlock* FindAttributeBlock(const DLString& key) = 0;

  // Raster files: the document's raster manager, the scale at which the page loads raster
  // images (below 1 loads them reduced) and the page's raster bookkeeping.
  virtual ZODRasterManager& GetRasterManager() = 0;
  virtual double GetRasterLoadScale() = 0;
  virtual void SetHasRasterReferences() = 0;
  virtual void SetHas1BitRasters() = 0;
  // The decoded size of a raster file, counted once per file name.
  virtual void RecordRasterEstimate(const DLString& fileName, int64_t bytes) = 0;
  // A raster file the page was written with, to be stored beside the page.
  virtual void NoteWrittenRasterFile(const DLString& fileName) = 0;
  // What the burns before the one at work filled on the page; none on a page never burnt.
  virtual const std::vector<ZODBurntArea>* GetBurntAreas() const { return nullptr; }
};

}  // namespace OXU
