// Sources read through loaders: opening and appending them, reading their pages when first
// asked for, and writing loaded pages out to make room.
#include <filesystem>

#include "displaylist/document/DocumentWarnings.h"
#include "displaylist/document/IDocumentGenerator.h"
#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPageFile.h"
#include "foundation/ScopedValue.h"
#include "foundation/SystemFiles.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

constexpr int kTempFolderCapacity = 1024;

bool IsEmptySlot(const ZODDocument* document, int page, const DLString& file, int sourcePage) {
  return !document->IsPageLoaded(page) && file.GetLength() == 0 && sourcePage < 0;
}

}  // namespace

IDocumentGenerator* ZODElaborateDocument::GetGenerator() {
  if (!generator_) generator_ = MakeDocumentGenerator(*this);
  return generator_.get();
}

void ZODElaborateDocument::AddStamp(const DLString& imageFile, const DLString& text, int position) {
  if (IDocumentGenerator* generator = GetGenerator())
    generator->AddStamp(imageFile, text, position >= 1 && position <= 3 ? position : 0);
}

int ZODElaborateDocument::OpenLoaderSource(const DLString& path, const DLString& type, const void* memory,
                                           uint32_t length, int position) {
  IDocumentGenerator* generator = GetGenerator();
  LoaderSource source;
  source.path = path;
  if (memory) source.memory.assign(static_cast<const uint8_t*>(memory), static_cast<const uint8_t*>(memory) + length);
  int pageCount = 0;
  bool hasPageNames = false;
  if (generator) {
    // What the loader reports of its content while it opens the source is the source's.
    const ScopedValue<int> opening(readingSource_, kOpeningSource);
    const ScopedValue<int> reported(openingContentType_, 0);
    source.key = generator->OpenLoaderSource(path, type, source.memory.empty() ? nullptr : source.memory.data(),
                                             pageCount, hasPageNames);
    source.contentType = openingContentType_;
  }
  if (source.key.GetLength() == 0) {
    DLString message;
    message.Format(u"Failed to load: %s", path.GetData());
    GetWarningList().AddWarning(kWarningFailedToLoad, message);
    return 0;
  }
  if (pageCount <= 0 || pageCount > kMaxPackagePages - GetPageCount() - std::max(position, 0)) {
    generator->ReleaseLoaderSource(source.key);
    return 0;
  }
  const int sourceIndex = static_cast<int>(sources_.size());
  // Loaders may append further sources while they are called: the key is kept apart.
  const DLString key = source.key;
  sources_.push_back(std::move(source));

  const int at = position < 0 ? GetPageCount() : position;
  // Beyond the end the table grows with empty entries first.
  while (GetPageCount() < at) slots_.emplace_back();
  TextIndex().SetPageCount(GetPageCount());
  // Empty entries (a table grown for several sources) take the first pages; the rest go in.
  int filled = 0;
  while (filled < pageCount && at + filled < GetPageCount() &&
         IsEmptySlot(this, at + filled, slots_[at + filled].file, slots_[at + filled].sourcePage))
    ++filled;
  InsertPageSlots(at + filled, pageCount - filled);
  const int sourceName = SourceNameEntry(path);
  for (int i = 0; i < pageCount; ++i) {
    PageSlot& slot = slots_[at + i];
    slot.sourceName = sourceName;
    slot.sourceFile = sourceIndex;
    slot.sourcePage = i;
    if (hasPageNames) generator->GetLoaderPageName(key, i, slot.name);
  }
  generator->SetPageNumberMap(PageNumberMap(sourceIndex));
  {
    const ScopedValue<int> reading(readingSource_, sourceIndex);
    generator->ReadLoaderBookmarks(key);
  }
  if (GetFileName().GetLength() == 0) SetFileName(path);
  return pageCount;
}

bool ZODElaborateDocument::ReadSourcePage(int page, ZODPage& content) {
  const int source = slots_[page].sourceFile;
  if (source < 0 || source >= static_cast<int>(sources_.size())) return false;
  // The loader may append sources while it reads: the slot and source tables may grow meanwhile.
  const DLString key = sources_[source].key;
  const int sourcePage = slots_[page].sourcePage;
  IDocumentGenerator* generator = GetGenerator();
  if (!generator) return false;
  // Where the source's pages stand now: sources inserted in front of or among them moved them.
  generator->SetPageNumberMap(PageNumberMap(source));
  const ScopedValue<int> reading(readingSource_, source);
  return generator->ReadLoaderPage(key, sourcePage, page, content);
}

std::function<int(int)> ZODElaborateDocument::PageNumberMap(int source) const {
  return [this, source](int sourcePage) { return DocumentPageOfSource(source, sourcePage); };
}

int ZODElaborateDocument::DocumentPageOfSource(int source, int sourcePage) const {
  int first = -1;
  for (int page = 0; page < static_cast<int>(slots_.size()); ++page) {
    if (slots_[page].sourceFile != source) continue;
    if (slots_[page].sourcePage == sourcePage) return page;
    if (first < 0) first = page - slots_[page].sourcePage;
  }
  // A number past the source's pages keeps its distance from the source's first page.
  return first >= 0 ? sourcePage + first : sourcePage;
}

void ZODElaborateDocument::SetContentType(int type) {
  contentType_ = type;
  if (readingSource_ == kOpeningSource) {
    openingContentType_ = type;
  } else if (readingSource_ >= 0 && readingSource_ < static_cast<int>(sources_.size())) {
    sources_[readingSource_].contentType = type;
  }
}

bool ZODElaborateDocument::FirstSourceIsKindOne() const {
  return !sources_.empty() && sources_.front().contentType == kContentTypeOne;
}

void ZODElaborateDocument::ReleaseLoaderSources() {
  if (generator_) {
    for (const LoaderSource& source : sources_) generator_->ReleaseLoaderSource(source.key);
  }
  sources_.clear();
  if (scratchFolder_.GetLength() > 0) {
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(std::u16string(scratchFolder_.GetData())), error);
    scratchFolder_.Empty();
  }
}

const DLString& ZODElaborateDocument::GetScratchFolder() {
  if (scratchFolder_.GetLength() == 0) {
    char16_t folder[kTempFolderCapacity] = {};
    if (System::CreateTempFolder(folder, kTempFolderCapacity)) scratchFolder_ = folder;
  }
  return scratchFolder_;
}

void ZODElaborateDocument::SavePageFiles(int page, int) {
  for (int other = 0; other < GetPageCount(); ++other) {
    if (other == page || !IsPageLoaded(other)) continue;
    PageSlot& slot = slots_[other];
    // Only a loader's page as it was read can be read again; changed pages stay.
    if (slot.file.GetLength() == 0 && slot.sourcePage >= 0) {
      const DLString& folder = GetScratchFolder();
      if (folder.GetLength() == 0) return;
      DLString file(folder);
      file += u"/";
      file += MakePackagePageFileName(other, true);
      if (!SavePageFile(*slot.page, file, ZODWriteOptions(), GetFontManager())) continue;
      slot.file = file;
    }
    UnloadPage(other);
  }
}

}  // namespace OXU
