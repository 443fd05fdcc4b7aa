#include "control/services/CDLOXElaborateDocument.h"

#include "foundation/HexBytes.h"
#include "foundation/SystemFiles.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/kernel/files.h"
#include "platform/win/Win.h"

namespace OXU {

namespace {

constexpr UINT kPageLoadedMessage = WM_USER + 114;
// Characters of a temporary file's name, terminator included.
constexpr size_t kTempNameCapacity = 260;

// Upper-cases the hexadecimal letters; no other character becomes a digit by upper-casing.
char16_t UpperHexLetter(char16_t c) { return c >= u'a' && c <= u'f' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool IsUpperHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

}  // namespace

bool ParseMarkupEntityId(const DLString& id, GUID& guid) {
  if (id.GetLength() != 32) return false;
  char digits[33] = {};
  for (int i = 0; i < 32; ++i) {
    const char16_t c = UpperHexLetter(id.GetData()[i]);
    if (!IsUpperHexDigit(c)) return false;
    digits[i] = static_cast<char>(c);
  }
  System::HexToBytes16(digits, reinterpret_cast<uint8_t*>(&guid));
  return true;
}

CDLOXElaborateDocument::CDLOXElaborateDocument() = default;

CDLOXElaborateDocument::~CDLOXElaborateDocument() {
  // Only files this document created itself are in the list.
  for (const DLString& file : tempFiles_) DeleteFileW(file.GetData());
}

void CDLOXElaborateDocument::SetSourcePath(const DLString* path) {
  if (path == nullptr) {
    sourcePath_.Empty();
  } else if (path != &sourcePath_) {
    sourcePath_ = *path;
  }
  sourceStream_ = nullptr;
  sourceBuffer_ = nullptr;
  GetOpenHelper().SetFile(sourcePath_);
}

void CDLOXElaborateDocument::SetSourceMemory(const uint8_t* buffer, int32_t length) {
  sourceBuffer_ = buffer;
  sourceLength_ = length;
  sourcePath_.Empty();
  sourceStream_ = nullptr;
  GetOpenHelper().SetMemory(buffer, length > 0 ? static_cast<uint32_t>(length) : 0u);
}

void CDLOXElaborateDocument::SetSourceStream(CSCFReadingCallback* stream) {
  sourceStream_ = stream;
  sourceBuffer_ = nullptr;
  sourcePath_.Empty();
  GetOpenHelper().SetStream(stream);
}

CRedlineElement* CDLOXElaborateDocument::FindMarkupElement(const DLString& id) {
  GUID guid{};
  if (!ParseMarkupEntityId(id, guid)) return nullptr;
  return markupHost_.FindElementByGuid(&guid);
}

int CDLOXElaborateDocument::CountMarkups(int32_t entityType, bool editableOnly, bool burnedInOnly) {
  int count = 0;
  for (const ZODRedlineDocument* layer : markupHost_.GetRedlineDocuments()) {
    if (burnedInOnly) {
      if (layer->IsEmbedded()) count += layer->CountMatchingElements(entityType, false, false);
    } else {
      count += layer->CountMatchingElements(entityType, editableOnly, false);
    }
  }
  return count;
}

int CDLOXElaborateDocument::CountAllMarkups(bool /*editableOnly*/, bool burnedInOnly) {
  const int pages = GetPageCount();
  int count = 0;
  for (const ZODRedlineDocument* layer : markupHost_.GetRedlineDocuments()) {
    if (!(burnedInOnly ? layer->IsEmbedded() : layer->IsActive())) continue;
    for (int page = 0; page < pages; ++page) count += layer->CountPageElements(page, false);
  }
  return count;
}

bool CDLOXElaborateDocument::AnyMarkupLayerReports() const {
  for (const ZODRedlineDocument* layer : markupHost_.GetRedlineDocuments()) {
    if (layer->AnyEntityReports()) return true;
  }
  return false;
}

bool CDLOXElaborateDocument::LoadAllPages(HWND notify) {
  bool loaded = false;
  for (int page = 0; page < GetPageCount(); ++page) {
    loaded = LoadPage(page);
    if (loaded && notify != nullptr && IsWindow(notify)) {
      SendMessageW(notify, kPageLoadedMessage, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(this));
    }
  }
  return loaded;
}

bool CDLOXElaborateDocument::AreAllPagesLoaded() {
  if (GetPageCount() == 0) return false;
  for (int page = 0; page < GetPageCount(); ++page) {
    if (!IsPageLoaded(page)) return false;
  }
  return true;
}

bool CDLOXElaborateDocument::IsImageOnly() {
  if (GetPageCount() == 1) return HasNoTextOnLoadedPages();
  DLString extension;
  sourcePath_.SplitPath(nullptr, nullptr, nullptr, &extension);
  return extension.GetLength() > 0 && IsRasterExtension(extension);
}

bool CDLOXElaborateDocument::IsRasterExtension(const DLString& extension) {
  DLString kind = extension;
  kind.MakeLower();
  if (kind.GetLength() > 0 && kind.GetData()[0] == u'.') kind.DeleteLeft(1);
  for (const char16_t* raster : {u"jpg", u"jpeg", u"tiff", u"tif", u"png", u"bmp"}) {
    if (kind.Compare(raster) == 0) return true;
  }
  return false;
}

bool CDLOXElaborateDocument::ExtractEmbeddedFile(const DLString& outputName, int page, int index, bool createTemp,
                                                 DLString& actualName) {
  if (page < 0 || page >= GetPageCount()) return false;
  DLString target = outputName;
  if (createTemp) {
    char16_t name[kTempNameCapacity] = {};
    if (!System::CreateTempFile(u"prc", name, kTempNameCapacity)) return false;
    target = name;
  }
  if (!markupHost_.WriteEmbeddedFile(page, index, target)) {
    // The empty file made for a failed extraction is of no use to anyone.
    if (createTemp) DeleteFileW(target.GetData());
    return false;
  }
  actualName = target;
  if (createTemp) tempFiles_.push_back(target);
  return true;
}

}  // namespace OXU
