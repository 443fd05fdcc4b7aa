/*
 * Maps the names that pages use to shared raster data objects, and creates an object when no name
 * fits. GetOrAddRaster looks by name first, then compares file contents unless the file is
 * deferred, and only then registers a new object. Objects enter through Register, which gives the
 * entry a second, generated name. Entries are only appended here, and an object lives at least as
 * long as the manager holds its entry. MakePrivateCopy puts its copies into the same table, marked
 * so that content comparison passes over them.
 */
#include "displaylist/elements/ZODRasterManager.h"

#include <array>
#include <utility>

#include "foundation/Guid.h"
#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "platform/kernel/guid.h"

namespace OXU {

namespace {

bool IsAbsoluteName(const DLString& name) {
  const char16_t first = name.GetAt(0);
  // "/x", "\x", "C:..." and the virtual files' ":TMPQIV:" and ":SCFQIV:" names.
  return first == u'/' || first == u'\\' || first == u':' || name.GetAt(1) == u':';
}

// Byte-for-byte equality of two files; false when either cannot be read.
bool SameFileBytes(const DLString& a, const DLString& b) {
  struct _stat32 sa {}, sb {};
  if (VFileStat(a.GetData(), &sa) != 0 || VFileStat(b.GetData(), &sb) != 0 || sa.st_size != sb.st_size) return false;
  OXU_FILE* fa = VFileOpen(a.GetData(), u"rb");
  OXU_FILE* fb = fa ? VFileOpen(b.GetData(), u"rb") : nullptr;
  bool same = fa && fb;
  std::array<uint8_t, 65536> bufferA, bufferB;
  while (same) {
    const size_t na = VFileRead(bufferA.data(), 1, bufferA.size(), fa);
    const size_t nb = VFileRead(bufferB.data(), 1, bufferB.size(), fb);
    // Two equal files of 70000 bytes compare as blocks of 65536 and 4464, and the empty third read
    // ends the loop with `same` still true. Two empty files count as equal.
    same = na == nb && std::equal(bufferA.begin(), bufferA.begin() + na, bufferB.begin());
    if (na == 0) break;
  }
  if (fb) VFileClose(fb);
  if (fa) VFileClose(fa);
  return same;
}

DLString NewGuidText() {
  GUID guid{};
  CoCreateGuid(&guid);
  const std::u16string text = System::Guid(guid).ToString();
  return DLString(text.c_str());
}

// The extension of the system's own form for a copy of the image.
const char16_t* PrivateCopyExtension(const CRasterImage& image) {
  if (image.GetBitsPerPixel() == 1) return u"irl";
  if (image.GetBitsPerPixel() == 24) return u"jpg";
  return u"icr";
}

}  // namespace

DLString ZODRasterManager::ResolvePath(const DLString& name) const {
  if (folder_.GetLength() == 0 || IsAbsoluteName(name)) return name;
  DLString path(folder_);
  // The folder is not empty here, so the index is valid. "docs" and "a.jpg" give "docs/a.jpg",
  // while the prefix "pack|" gives "pack|a.jpg".
  const char16_t last = folder_.GetAt(folder_.GetLength() - 1);
  if (last != u'/' && last != u'\\' && last != u'|') path += u"/";
  path += name;
  return path;
}

// The pointer refers into entries_, so it is good only until the next Register, whose push_back
// may move the entries.
ZODRasterManager::Entry* ZODRasterManager::FindEntry(const DLString& name) {
  for (Entry& entry : entries_)
    for (const DLString& known : entry.names)
      if (known.EqualsNoCase(name)) return &entry;
  return nullptr;
}

const ZODRasterManager::Entry* ZODRasterManager::FindEntry(const DLString& name) const {
  return const_cast<ZODRasterManager*>(this)->FindEntry(name);
}

OXUSmartPtr<ZODRasterData> ZODRasterManager::FindRaster(const DLString& name) const {
  const Entry* entry = FindEntry(name);
  return entry ? entry->data : OXUSmartPtr<ZODRasterData>();
}

ZODRasterManager::Entry* ZODRasterManager::FindSameContent(const DLString& path) {
  for (Entry& entry : entries_) {
    ZODRasterData& data = *entry.data;
    // Private copies are passed over because their pixels may be changed for one reference alone.
    // A file is not matched with itself, or GetOrAddRaster could delete the very file the entry
    // uses.
    if (data.IsDeferred() || data.IsPrivateCopy() || data.GetPath().EqualsNoCase(path)) continue;
    if (SameFileBytes(data.GetPath(), path)) return &entry;
  }
  return nullptr;
}

OXUSmartPtr<ZODRasterData> ZODRasterManager::Register(ZODRasterData* data) {
  OXUSmartPtr<ZODRasterData> shared(data);
  entries_.push_back(Entry{shared, {data->GetFileName(), NewGuidText()}});
  return shared;
}

OXUSmartPtr<ZODRasterData> ZODRasterManager::GetOrAddRaster(const DLString& name, int width, int height,
                                                             bool deleteFile, int colorKind, bool deferred,
                                                             std::vector<uint8_t> extra) {
  // For a known name the other arguments are ignored, so its size stays and no file is deleted.
  if (OXUSmartPtr<ZODRasterData> known = FindRaster(name)) return known;
  const DLString path = ResolvePath(name);
  if (!deferred) {
    if (Entry* same = FindSameContent(path)) {
      same->names.push_back(name);
      if (!same->data->HasSize() && width > 0 && height > 0) same->data->SetSize(width, height, colorKind != 0);
      // Only the duplicate goes; the file of the object that was kept stays, and `extra` is
      // dropped.
      if (deleteFile) VFileRemove(path.GetData());
      return same->data;
    }
  }
  OXUSmartPtr<ZODRasterData> added =
      Register(new ZODRasterData(name, path, width, height, deleteFile, colorKind != 0, deferred));
  added->SetReferenceData(std::move(extra));
  return added;
}

OXUSmartPtr<ZODRasterData> ZODRasterManager::GetNextPendingReference(const DLString& after) const {
  OXUSmartPtr<ZODRasterData> next;
  for (const Entry& entry : entries_) {
    const ZODRasterData& data = *entry.data;
    // The strict comparison lets a caller walk on by passing back each name: with "c", "a" and "b"
    // pending, "a" leads to "b".
    if (!data.IsPendingReference() || (after.GetLength() > 0 && !(after < data.GetFileName()))) continue;
    if (!next || data.GetFileName() < next->GetFileName()) next = entry.data;
  }
  return next;
}

DLString ZODRasterManager::MakePrivateCopy(const DLString& name) {
  Entry* source = FindEntry(name);
  if (!source) return DLString();
  OXUSmartPtr<CRasterImage> image = source->data->GetFullSizeImage();
  if (!image) return DLString();
  char16_t path[1024];
  if (!System::CreateTempFile(PrivateCopyExtension(*image), path, std::size(path))) return DLString();
  const DLString copyName(path);
  if (!SaveRasterImage(*image, copyName, kPrivateCopyJpegQuality)) {
    // No object owns the temporary file yet, so it is removed here.
    VFileRemove(path);
    return DLString();
  }
  OXUSmartPtr<ZODRasterData> copy =
      Register(new ZODRasterData(copyName, copyName, 0, 0, true, image->GetBitsPerPixel() != 1, false));
  copy->SetPrivateCopy(true);
  return copyName;
}

}  // namespace OXU
