// The document's raster files: one ZODRasterData per file, found by the name a page uses or
// by an alias, so that every reference to one file shares one loaded image. Names that are not
// absolute are taken inside the document's folder.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/elements/ZODRasterData.h"
#include "foundation/DLString.h"
#include "foundation/OXUSmartPtr.h"

namespace OXU {

class ZODRasterManager {
 public:
  ZODRasterManager() = default;
  virtual ~ZODRasterManager() = default;
  ZODRasterManager(const ZODRasterManager&) = delete;
  ZODRasterManager& operator=(const ZODRasterManager&) = delete;

  // The folder relative names are found in (a package's folder, or a container prefix that
  // ends in "|").
  void SetFolder(const DLString& folder) { folder_ = folder; }
  const DLString& GetFolder() const { return folder_; }
  // Where a name lies: absolute names and virtual-file names as they are, others in the folder.
  DLString ResolvePath(const DLString& name) const;

  // The object registered under the name or an alias (ignoring case); empty when none.
  OXUSmartPtr<ZODRasterData> FindRaster(const DLString& name) const;
  // The object of the name; else an existing object whose file holds the same bytes, which
  // takes the name as an alias (and the given size when it has none; a duplicate file given
  // for deletion is deleted); else a new object, registered under the name and a new GUID
  // text. Never empty; the manager keeps every object it hands out.
  // A new object takes `extra` (the data a loader handed over with a reference) as its
  // reference data.
  OXUSmartPtr<ZODRasterData> GetOrAddRaster(const DLString& name, int width, int height, bool deleteFile,
                                            int colorKind, bool deferred, std::vector<uint8_t> extra = {});
  // The pending reference whose file name comes next after `after` in name order (the first one
  // for an empty name); empty when there is none.
  OXUSmartPtr<ZODRasterData> GetNextPendingReference(const DLString& after) const;
  // A temporary copy of a registered raster that may be changed without touching the file it
  // was copied from: the full-size image saved in the system's own form (".irl" for one-bit,
  // ".jpg" for 24-bit, ".icr" otherwise), registered as a private copy that deletes its file
  // when it goes. Answers the copy's name; empty when the name is not registered or no copy
  // could be made.
  DLString MakePrivateCopy(const DLString& name);

  int GetCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    OXUSmartPtr<ZODRasterData> data;
    std::vector<DLString> names;
  };

  Entry* FindEntry(const DLString& name);
  const Entry* FindEntry(const DLString& name) const;
  Entry* FindSameContent(const DLString& path);
  OXUSmartPtr<ZODRasterData> Register(ZODRasterData* data);

  DLString folder_;
  std::vector<Entry> entries_;
};

}  // namespace OXU
