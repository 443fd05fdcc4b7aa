#include "displaylist/document/PackageIndex.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "displaylist/document/DocumentWarnings.h"
#include "foundation/FileIO.h"
#include "foundation/PlainFileName.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"
#include "foundation/WarningList.h"
#include "foundation/XMLOutputFile.h"
#include "foundation/XMLTree.h"

namespace OXU {

namespace {

// Where the page list's pages go while the rest of the index is written: the index of a long
// package is mostly its page list, whose elements are made and written a page at a time rather
// than all held at once.
constexpr const char16_t* kPagesMark = u"OXUPageListPagesGoHere";
constexpr std::u16string_view kPagesMarkTag = u"<OXUPageListPagesGoHere/>";

// The one lookup rule of every index reader: the first child's text, else the attribute.
const DLString& IndexValue(const CXMLElement& element, const char16_t* name) {
  if (const CXMLElement* child = element.FindChild(name)) return child->GetValue();
  return element.GetAttributeValue(name);
}

bool ParseExtents(const DLString& text, DLRect& extents) {
  float values[4];
  for (int i = 0; i < 4; ++i) {
    DLString token;
    if (!text.GetToken(token, i, u' ', 0, true) || token.GetLength() == 0) return false;
    values[i] = static_cast<float>(token.ToDouble());
  }
  extents = DLRect::FromBounds(values[0], values[2], values[1], values[3]);
  return true;
}

DLString FormatReal(double value) {
  DLString text;
  text.Format(u"%.9g", value);
  return text;
}

PackagePageEntry ReadPage(const CXMLElement& page) {
  PackagePageEntry entry;
  entry.pageId = IndexValue(page, u"PageID");
  if (entry.pageId.GetLength() == 0) entry.pageId = IndexValue(page, u"PageId");
  entry.fontFile = IndexValue(page, u"FontFile");
  entry.name = IndexValue(page, u"Name");
  entry.hasExtents = ParseExtents(IndexValue(page, u"Extents"), entry.extents);
  const DLString& scale = IndexValue(page, u"UnitScale");
  if (scale.GetLength() > 0 && scale.ToDouble() > 0) entry.unitScale = static_cast<float>(scale.ToDouble());
  if (const CXMLElement* rasters = page.FindChild(u"RasterFileList")) {
    for (int i = 0; i < rasters->GetChildCount(); ++i) {
      const CXMLElement* raster = rasters->GetChild(i);
      if (raster->GetKind() != XMLNodeElement || !raster->GetName().EqualsNoCase(u"RasterFile")) continue;
      const DLString& id = IndexValue(*raster, u"RasterId");
      if (id.GetLength() > 0) entry.rasterIds.push_back(id);
    }
  }
  return entry;
}

// Pages without a page list cost no bytes of the index: beyond this many, an index names no
// more of them than it has bytes, so that a few bytes cannot make a million page slots.
constexpr int64_t kPagesWithoutListAlways = 10000;

bool ReadPages(const CXMLTree& tree, PackageIndex& index, int64_t indexBytes) {
  const int count = IndexValue(tree, u"PageCount").ToInt();
  // A page delivered alone belongs to a document of PageCount pages, each a slot of its own.
  if (count > 0 && count <= kMaxPackagePages && count <= std::max(kPagesWithoutListAlways, indexBytes))
    index.pageCount = count;
  if (const CXMLElement* list = tree.FindChild(u"PageList")) {
    for (int i = 0; i < list->GetChildCount(); ++i) {
      const CXMLElement* page = list->GetChild(i);
      if (page->GetKind() != XMLNodeElement || !page->GetName().EqualsNoCase(u"Page")) continue;
      if (static_cast<int>(index.pages.size()) >= kMaxPackagePages) return false;
      index.pages.push_back(ReadPage(*page));
    }
    return true;
  }
  // Without a page list the pages follow the naming every writer uses.
  if (count < 0 || count > kMaxPackagePages || count > std::max(kPagesWithoutListAlways, indexBytes)) return false;
  for (int i = 0; i < count; ++i) {
    PackagePageEntry entry;
    entry.pageId = MakePackagePageFileName(i, index.compressed);
    index.pages.push_back(std::move(entry));
  }
  return true;
}

bool ReadTree(const CXMLTree& tree, PackageIndex& index, int64_t indexBytes) {
  index = PackageIndex();
  const DLString& major = IndexValue(tree, u"majorversion");
  index.majorVersion = major.GetLength() == 0 ? 1 : major.ToInt();
  if (index.majorVersion > kPackageIndexMajorVersion) {
    GetWarningList().AddWarning(kWarningFutureFormat, u"Future file format");
    return false;
  }
  index.minorVersion = IndexValue(tree, u"minorversion").ToInt();
  index.revision = IndexValue(tree, u"revision").ToInt();
  index.documentVersion = IndexValue(tree, u"OXUDLDocument");
  const DLString& compressed = IndexValue(tree, u"CompressedDLFiles");
  index.compressed = compressed.ToBool() || compressed.ToInt() != 0;
  index.singlePage = IndexValue(tree, u"SinglePageXDL");
  index.title = IndexValue(tree, u"Title");
  index.sourceDocument = IndexValue(tree, u"SourceDocument");
  index.sourceApplication = IndexValue(tree, u"SourceApplication");
  index.textIndex = IndexValue(tree, u"TextIndex");
  index.fontFile = IndexValue(tree, u"FontFile");
  if (const CXMLElement* files = tree.FindChild(u"Files")) {
    for (int i = 0; i < files->GetChildCount(); ++i) {
      const CXMLElement* file = files->GetChild(i);
      if (file->GetKind() == XMLNodeElement && file->GetValue().GetLength() > 0) index.files.push_back(file->GetValue());
    }
  }
  if (!ReadPages(tree, index, indexBytes) || !HasValidPackageFileNames(index)) {
    GetWarningList().AddWarning(kWarningInvalidDocument, u"Invalid XDL File");
    return false;
  }
  if (const CXMLElement* bookmarks = tree.FindChild(u"BookmarkList")) {
    index.bookmarks = std::make_unique<CXMLElement>();
    index.bookmarks->CopyFrom(*bookmarks);
  }
  return true;
}

int64_t StoredSize(const DLString& path) {
  OXU_FILE* file = VFileOpen(path.GetData(), u"rb");
  if (!file) return 0;
  const int64_t size = file->length;
  VFileClose(file);
  return size;
}

bool IsOptionalPlainName(const DLString& name) {
  return name.GetLength() == 0 || IsPlainFileName(std::u16string_view(name.GetData(), name.GetLength()));
}

bool IsRequiredPlainName(const DLString& name) {
  return name.GetLength() > 0 && IsOptionalPlainName(name);
}

void AddChildText(CXMLElement& parent, const char16_t* name, const DLString& value) {
  parent.AddChild(name, value.GetData());
}

void WritePage(CXMLElement& list, const PackagePageEntry& page) {
  CXMLElement* element = list.AddChild(u"Page");
  AddChildText(*element, u"PageID", page.pageId);
  if (page.fontFile.GetLength() > 0) AddChildText(*element, u"FontFile", page.fontFile);
  AddChildText(*element, u"Name", page.name);
  if (page.hasExtents) {
    DLString extents = FormatReal(page.extents.minX);
    extents += u" ";
    extents += FormatReal(page.extents.maxX);
    extents += u" ";
    extents += FormatReal(page.extents.minY);
    extents += u" ";
    extents += FormatReal(page.extents.maxY);
    AddChildText(*element, u"Extents", extents);
  }
  AddChildText(*element, u"UnitScale", FormatReal(page.unitScale));
  if (page.rasterIds.empty()) return;
  CXMLElement* rasters = element->AddChild(u"RasterFileList");
  for (const DLString& id : page.rasterIds) AddChildText(*rasters->AddChild(u"RasterFile"), u"RasterId", id);
}

// Whether two pages name one file (ignoring case). The names meet by a hash first and are
// compared only where hashes agree: a set of every name would hold a second copy of each
// page's name just as a long package's index is written.
bool PageFilesRepeat(const std::vector<PackagePageEntry>& pages) {
  std::vector<std::pair<size_t, size_t>> hashes;  // (hash of the name's key, page)
  hashes.reserve(pages.size());
  for (size_t page = 0; page < pages.size(); ++page)
    hashes.emplace_back(std::hash<std::u16string>{}(PackageNameKey(pages[page].pageId)), page);
  std::sort(hashes.begin(), hashes.end());
  for (size_t first = 0; first < hashes.size();) {
    size_t end = first + 1;
    while (end < hashes.size() && hashes[end].first == hashes[first].first) ++end;
    if (end - first > 1) {
      std::vector<std::u16string> keys;
      for (size_t i = first; i < end; ++i) keys.push_back(PackageNameKey(pages[hashes[i].second].pageId));
      std::sort(keys.begin(), keys.end());
      if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return true;
    }
    first = end;
  }
  return false;
}

}  // namespace

std::u16string PackageNameKey(const DLString& name) {
  DLString lower(name);
  lower.MakeLower();
  return std::u16string(lower.GetData(), lower.GetLength());
}

DLString MakePackagePageFileName(int pageIndex, bool compressed) {
  DLString name;
  name.Format(u"Page%d.%s", pageIndex, compressed ? u"zdl" : u"dl");
  return name;
}

DLString PackagePartPath(const DLString& indexPath, const DLString& name) {
  const char16_t* text = indexPath.GetData();
  int folderEnd = 0;
  const bool inContainer = vfile::HasPrefix(text, vfile::kContainerPrefix);
  for (int i = 0; i < indexPath.GetLength(); ++i) {
    const char16_t c = text[i];
    if (inContainer ? c == u'|' : (c == u'/' || c == u'\\')) folderEnd = i + 1;
  }
  // Built at its length: a document keeps one of these for each page it has written or read.
  DLString path;
  path.Reserve(folderEnd + name.GetLength());
  path.Append(text, folderEnd);
  path += name;
  return path;
}

bool HasValidPackageFileNames(const PackageIndex& index) {
  if (!IsOptionalPlainName(index.textIndex) || !IsOptionalPlainName(index.fontFile)) return false;
  std::set<std::u16string> listed;
  for (const DLString& file : index.files) {
    if (!IsRequiredPlainName(file) || !listed.insert(PackageNameKey(file)).second) return false;
  }
  for (const PackagePageEntry& page : index.pages) {
    if (!IsRequiredPlainName(page.pageId) || !IsOptionalPlainName(page.fontFile)) return false;
    if (listed.count(PackageNameKey(page.pageId))) return false;
    for (const DLString& raster : page.rasterIds) {
      if (!IsRequiredPlainName(raster)) return false;
    }
  }
  return !PageFilesRepeat(index.pages);
}

bool ReadPackageIndex(const DLString& path, PackageIndex& index) {
  System::FileIOBuffered io;
  CXMLTree tree;
  if (!tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, false, nullptr, XMLReading::kWellFormed})) {
    GetWarningList().AddWarning(kWarningInvalidDocument, u"Invalid XDL File");
    return false;
  }
  return ReadTree(tree, index, StoredSize(path));
}

bool ReadPackageIndexFromMemory(const void* data, uint32_t length, PackageIndex& index) {
  // The XML reader reads named files; a memory file of this thread gives the bytes a name.
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"xdl");
  OXU_FILE* file = VFileOpen(name, u"wb");
  const bool written = file && VFileWrite(file, data, length) == length;
  if (file) VFileClose(file);
  const bool read = written && ReadPackageIndex(DLString(name), index);
  VFileRemove(name);
  if (!written) GetWarningList().AddWarning(kWarningInvalidDocument, u"Invalid XDL File");
  return read;
}

bool WriteThroughPartialFile(const DLString& path, const std::function<bool(const DLString& target)>& write) {
  if (path.GetAt(0) == u':') return write(path);
  DLString partial = path;
  partial += u".part";
  const auto native = [](const DLString& name) { return std::filesystem::path(std::u16string(name.GetData())); };
  std::error_code error;
  const bool written = write(partial);
  if (written) std::filesystem::rename(native(partial), native(path), error);
  if (!written || error) {
    std::filesystem::remove(native(partial), error);
    return false;
  }
  return true;
}

bool WritePackageIndex(const DLString& path, const PackageIndex& index) {
  if (!HasValidPackageFileNames(index)) return false;
  CXMLTree tree;
  tree.SetName(u"OXUDLPackage");
  tree.AddAttribute(u"majorversion", DLString(index.majorVersion).GetData());
  tree.AddAttribute(u"minorversion", DLString(index.minorVersion).GetData());
  tree.AddAttribute(u"revision", DLString(index.revision).GetData());
  AddChildText(tree, u"OXUDLDocument", index.documentVersion);
  AddChildText(tree, u"PageCount", DLString(std::max(index.pageCount, static_cast<int>(index.pages.size()))));
  AddChildText(tree, u"CompressedDLFiles", DLString(index.compressed ? u"true" : u"false"));
  AddChildText(tree, u"SinglePageXDL", index.singlePage);
  AddChildText(tree, u"Title", index.title);
  AddChildText(tree, u"SourceDocument", index.sourceDocument);
  AddChildText(tree, u"SourceApplication", index.sourceApplication);
  AddChildText(tree, u"TextIndex", index.textIndex);
  if (index.fontFile.GetLength() > 0) AddChildText(tree, u"FontFile", index.fontFile);
  CXMLElement* files = tree.AddChild(u"Files");
  for (const DLString& file : index.files) AddChildText(*files, u"File", file);
  CXMLElement* pages = tree.AddChild(u"PageList");
  // The page list holds a mark where its pages go; they are written there one at a time.
  if (!index.pages.empty()) pages->AddChild(kPagesMark);
  if (index.bookmarks) {
    CXMLElement* bookmarks = tree.AddChild(u"BookmarkList");
    index.bookmarks->CopyTo(*bookmarks);
    bookmarks->SetName(u"BookmarkList");
  }
  DLString text;
  tree.WriteStringUTF8(text);
  const std::u16string_view whole(text.GetData(), static_cast<size_t>(text.GetLength()));
  const size_t mark = index.pages.empty() ? whole.size() : whole.find(kPagesMarkTag);
  if (mark == std::u16string_view::npos) return false;
  return WriteThroughPartialFile(path, [&](const DLString& target) {
    // A disk file is written as it goes; the virtual file layer would hold the whole index.
    System::FileIOStandard disk;
    System::FileIOBuffered layer;
    System::IFileIO& io = target.GetAt(0) == u':' ? static_cast<System::IFileIO&>(layer) : disk;
    void* handle = io.Open(target.GetData(), u"wb");
    if (!handle) return false;
    {
      CXMLOutFile out(io, handle, false);
      out.Write(std::u16string(whole.substr(0, mark)).c_str());
      for (size_t i = 0; i < index.pages.size(); ++i) {
        if (i > 0) {
          out.Write(u"\n");
          CXMLElement::WriteIndent(out, 2);
        }
        CXMLTree one;
        WritePage(one, index.pages[i]);
        one.GetChild(0)->Write(out, true, 2);
      }
      if (mark < whole.size()) out.Write(std::u16string(whole.substr(mark + kPagesMarkTag.size())).c_str());
    }
    // Closing writes the data out: a failed close is a failed write.
    return io.Close(handle) == 0;
  });
}

}  // namespace OXU
