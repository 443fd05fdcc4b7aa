#include "displaylist/document/ZODPageFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "displaylist/document/DocumentWarnings.h"
#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODPenProperties.h"
#include "displaylist/elements/ZODRasterData.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

constexpr char kPageFileTag[4] = {'O', 'X', 'D', 'L'};
// The newest stream format this reader knows.
constexpr uint8_t kNewestMajor = 2;
constexpr uint8_t kNewestMinor = 17;

void Warn(int kind, const char16_t* message) { GetWarningList().AddWarning(kind, DLString(message)); }

void WarnInvalidData(const DLString& name) {
  DLString message;
  message.Format(u"Invalid DL/ZDL file data: %s", name.GetData());
  GetWarningList().AddWarning(kWarningInvalidPageData, message);
}

// A page file that cannot be opened says why, and whether the file is there at all. A container
// entry has no status of its own: its page could not be had from the container. Without a
// system error the file opened, but its data could not even start a stream.
void WarnOpenFailure(const DLString& path, int error) {
  if (vfile::HasPrefix(path.GetData(), vfile::kContainerPrefix)) {
    Warn(kWarningCantLocalizePage, u"Can't read XDL page file");
    return;
  }
  if (error == 0) {
    WarnInvalidData(path);
    return;
  }
  const DLString reason(std::generic_category().message(error).c_str());
  DLString message;
  message.Format(u"Can't localize file: %s Last Error : %s", path.GetData(), reason.GetData());
  GetWarningList().AddWarning(kWarningCantLocalizePage, message);
  struct _stat32 status = {};
  if (VFileStat(path.GetData(), &status) != 0) {
    Warn(kWarningFileStatFailed, u"File failed wstat32");
    return;
  }
  message.Format(u"File exists, size: %d", status.st_size);
  GetWarningList().AddWarning(kWarningFileExists, message);
}


bool IsCompressedName(const DLString& path) {
  DLString lower = path;
  lower.MakeLower();
  return lower.EndsWith(u".zdl") != nullptr;
}

// A property set is rendered on the loading context before the page takes the element.
bool AddReadElement(ZODPage& page, std::unique_ptr<ZODElement> element) {
  ZODRenderer* loading = page.GetLoadingRenderer();
  if (loading && element->IsPropertySet()) element->Render(*loading, nullptr);
  ZODElement* added = element.release();
  const bool stop = page.AddElement(added);
  if (!page.DiscardIfEmpty(added)) page.NoteContent(added);
  return stop;
}

}  // namespace

bool ReadPageFileHeader(DLBinaryInFile& file, CDLIOIn& in, const DLString& name) {
  char tag[sizeof(kPageFileTag)] = {};
  const int64_t before = file.bytesRead;
  file.Read(tag, sizeof(tag));
  if (file.bytesRead - before != static_cast<int64_t>(sizeof(tag))) {
    WarnInvalidData(name);
    return false;
  }
  if (std::memcmp(tag, kPageFileTag, sizeof(tag)) != 0) {
    Warn(kWarningIdTag, u"Invalid File ID Tag");
    return false;
  }
  in.SetSourceName(name);
  in.ReadHeader();
  if (in.IsBad()) {
    WarnInvalidData(name);
    return false;
  }
  const uint8_t major = in.GetMajorVersion();
  if (major > kNewestMajor || (major == kNewestMajor && in.GetMinorVersion() > kNewestMinor)) {
    Warn(kWarningFutureFormat, u"Abort! Attempted to read future file format.");
    return false;
  }
  return true;
}

bool ReadPageRecords(CDLIOIn& in, ZODPage& page, ZODDumpList* dump) {
  bool stop = false;
  while (!stop && !in.IsBad()) {
    const uint16_t type = in.ReadRecordHeader();
    if (in.IsBad()) break;
    std::unique_ptr<ZODElement> element(CreateDLElement(type));
    if (!element) {
      in.SkipUnknown(dump);
      continue;
    }
    element->Read(in, in.GetRecordLength(), &page);
    if (in.IsBad()) break;
    if (dump) {
      element->Dump(*dump);
      in.SkipUnknown(dump, true);
    }
    if (type == TypeCode::kEndcapStyle) {
      // The older single cap style is kept as the start and end caps it stands for.
      const int32_t old = static_cast<ZODPropSetEndcapStyle*>(element.get())->GetValue();
      const int32_t cap = old == 1 ? 0 : old == 2 ? 1 : 2;
      auto start = std::make_unique<ZODPropSetEndcapStyleStart>();
      auto end = std::make_unique<ZODPropSetEndcapStyleEnd>();
      start->SetValue(cap);
      end->SetValue(cap);
      AddReadElement(page, std::move(start));
      stop = AddReadElement(page, std::move(end));
    } else {
      stop = AddReadElement(page, std::move(element));
    }
  }
  if (in.IsBad()) {
    WarnBrokenStream(in);
    return false;
  }
  return stop;
}

bool ReadPageFonts(DLBinaryInFile& file, const CDLIOIn& in, ZODFontManager* fonts) {
  if (in.IsFormat1()) return true;
  ZODFontManager unused;
  if ((fonts ? *fonts : unused).ReadFonts(file)) return true;
  if (file.ReachedReadLimit()) {
    WarnInvalidData(in.GetSourceName());
  } else {
    Warn(kWarningRecordBounds, u"Abort! Attempted to read past record bounds.");
  }
  return false;
}

bool LoadPageFile(ZODPage& page, const DLString& path, ZODFontManager* fonts) {
  errno = 0;
  DLBinaryInFile file(path.GetData(), true);
  if (!file.handle) {
    WarnOpenFailure(path, errno);
    return false;
  }
  // Raster files a page names lie beside it, unless its document says where.
  ZODRasterManager& rasters = page.GetRasterManager();
  if (rasters.GetFolder().GetLength() == 0) rasters.SetFolder(DLString(DLString(path).GetFolder()));
  CDLIOIn in(file);
  if (!ReadPageFileHeader(file, in, path) || !ReadPageRecords(in, page) || !ReadPageFonts(file, in, fonts)) return false;
  page.InitBlocks();
  return true;
}

namespace {

// A burnt raster reference draws from a private copy in the temporary folder. The page file can
// only name files beside it, so the copy moves there under a plain name made from the page
// file's: without it, the reloaded page would lose the whole image.
bool PlacePrivateRasterCopies(ZODPage& page, const DLString& path) {
  DLString pagePath(path);
  const DLString folder(pagePath.GetFolder());
  const DLString title(pagePath.GetFileTitle());
  int number = 0;
  bool placed = true;
  ZODDisplayList& list = page.GetDisplayList();
  list.Rewind();
  while (list.Next()) {
    auto* reference = dynamic_cast<ZODDrawRasterReference*>(list.Current());
    const OXUSmartPtr<ZODRasterData> data = reference ? reference->GetRasterData() : OXUSmartPtr<ZODRasterData>();
    if (data && data->IsPrivateCopy()) {
      DLString copy(data->GetPath());
      DLString name(title);
      name += u"_raster";
      name += ++number;
      name += copy.GetExtension();
      DLString target(folder);
      target += name;
      placed = data->MoveFileTo(name, target) && placed;
    }
  }
  list.Rewind();
  return placed;
}

}  // namespace

bool SavePageFile(ZODPage& page, const DLString& path, const ZODWriteOptions& options, ZODFontManager* fonts) {
  // Text finds its embedded font only when it is laid out: laying the page out against the fonts
  // marks every glyph its text uses, so that the fonts block written after the records carries
  // them, also for a page read from a file and saved before anything drew it.
  if (fonts != nullptr) page.LayOutText(fonts);
  if (!PlacePrivateRasterCopies(page, path)) return false;
  const bool written = WriteThroughPartialFile(path, [&](const DLString& partial) {
    DLBinaryOutFile file(partial.GetData(), IsCompressedName(path));
    if (!file.handle) return false;
    file.Write(kPageFileTag, sizeof(kPageFileTag));
    CDLIOOut out(file, kPageFileCheckpointInterval);
    out.WriteHeader();
    ZODWriteOptions pageOptions = options;
    pageOptions.definitions = &page.GetPropTable();
    std::vector<ZODElementGroup*> blocks;
    for (const auto& definition : page.GetBlockDefinitions()) blocks.push_back(definition.get());
    pageOptions.blockDefinitions = &blocks;
    page.GetDisplayList().WriteFiltered(out, &page, pageOptions);
    ZODFontManager none;
    (fonts ? *fonts : none).WriteFonts(file);
    if (fonts) fonts->ClearModified();
    const bool complete = !out.IsBad();
    return file.Close() == 0 && complete;
  });
  if (!written) {
    Warn(kWarningWritingPage, u"Error Writing DL Page");
    return false;
  }
  return true;
}

}  // namespace OXU
