// The page loop: opening the source, reading, finishing and writing pages, page texts, the text
// index and the source's bookmarks.
#include <vector>

#include "displaylist/document/CDocumentSummary.h"
#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageContentPasses.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/ZODDrawRasterLogo.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/AutoRecognize.h"
#include "foundation/VirtualFile.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "generator/ZODGenerator.h"
#include "platform/kernel/clock.h"

namespace OXU {

namespace {

constexpr const char16_t* kUnsortedTextKey = u"unsortedtextdump";
// Names both the file in the output folder and its entry in the document summary, so the two stay
// in step.
constexpr const char16_t* kTextIndexName = u"Text.idx";
constexpr const char16_t* kLoaderIniName = u"zordrv.ini";

// The extension of a path without its dot.
DLString ExtensionWithoutDot(const DLString& path) {
  DLString copy(path);
  const char16_t* extension = copy.GetExtension();
  // The extension may come back as null; the type is then empty.
  DLString out(extension ? extension : u"");
  if (out.GetAt(0) == u'.') out.Delete(0);
  return out;
}

// The page text as UTF-16LE without a mark, each line feed written as a space and carriage
// returns left out.
std::vector<uint8_t> TextDumpBytes(const DLString& text) {
  // Two bytes a character is the upper bound, since carriage returns drop out. The low byte goes
  // first: "a", CR, LF, "b" becomes 61 00 20 00 62 00.
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(text.GetLength()) * 2);
  for (int i = 0; i < text.GetLength(); ++i) {
    char16_t c = text.GetData()[i];
    if (c == u'\r') continue;
    if (c == u'\n') c = u' ';
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

bool WriteFileBytes(const DLString& path, const std::vector<uint8_t>& bytes) {
  OXU_FILE* file = VFileOpen(path.GetData(), u"wb");
  if (!file) return false;
  const bool written = VFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
  // The close comes first in the condition so that it also happens after a short write; the other
  // way round the file would stay open. A failed close counts as a failed write.
  return VFileClose(file) == 0 && written;
}

}  // namespace

// Without timing the answer is 0, which ReportElapsed does not look at while timing is off.
uint32_t ZODGenerator::StartTiming() const {
  IGeneratorReport_Callback* callback = GetReportCallback();
  return callback && callback->IsTimingEnabled() ? GetTickCount() : 0;
}

// A negative page means the format takes the seconds alone; otherwise it must take an integer and
// then the seconds. A start of 4294967290 and a present count of 10 give 16 ms, reported as 0.016.
void ZODGenerator::ReportElapsed(uint32_t start, const char16_t* format, int page) const {
  IGeneratorReport_Callback* callback = GetReportCallback();
  if (!callback || !callback->IsTimingEnabled()) return;
  // Unsigned subtraction stays right across the tick count's wrap-around.
  const double seconds = static_cast<uint32_t>(GetTickCount() - start) / 1000.0;
  DLString trace;
  if (page < 0)
    trace.Format(format, seconds);
  else
    trace.Format(format, page, seconds);
  callback->ReportTiming(trace);
}

// The lower-cased extension is the fallback when the content is not recognised. With keepEmf an
// "emf" extension returns before the recogniser can replace it.
DLString ZODGenerator::RecogniseType(const DLString& path, bool keepEmf) {
  DLString type = LowerCased(ExtensionWithoutDot(path));
  if (keepEmf && type.Compare(u"emf") == 0) return type;
  CAutoRecognize recognizer(GetHostModule());
  DLString recognised;
  if (recognizer.RecognizeFile(path.GetData(), recognised) && recognised.GetLength() > 0) type = recognised;
  return type;
}

// The type is the given extension without its dot, else what the content says, else the extension
// of the path. The lock is taken after that and held to the end, so the lookup by key belongs to
// the same locked stretch as the opening.
DLString& ZODGenerator::OpenSourceFile(DLString& key, const void* memory, const DLString& file,
                                       const DLString& extension, int* pageCount, bool* hasPageNames) {
  DLString type(extension);
  if (type.GetLength() == 0) {
    CAutoRecognize recognizer(GetHostModule());
    if (!recognizer.RecognizeFile(file.GetData(), type) || type.GetLength() == 0) type = ExtensionWithoutDot(file);
  } else if (type.GetLength() > 1 && type.GetAt(0) == u'.') {
    type.Delete(0);
  }
  const uint32_t start = StartTiming();
  int32_t count = 0;
  ZODLoaderManagerInterface lock(registry_);
  int status = 0;
  registry_.OpenFile(key, memory, file, type, this, &count, document_, &status);
  // Written before the key is checked, so the caller gets a count after a failed opening too. The
  // empty key is what tells of the failure; the status is not passed on.
  if (pageCount) *pageCount = count;
  ReportElapsed(start, u"Loading File: %.5f", -1);
  if (key.GetLength() == 0) return key;
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader = registry_.GetContext(key, document_, instance);
  char16_t name[kPageNameCapacity] = {};
  if (loader && instance && loader->HasGetPageName()) {
    LoaderCallScope busy(registry_, key);
    // Page 0 is asked as a trial. The flag is set to true or left alone, so the caller has to
    // start it at false.
    if (loader->GetPageName(instance, 0, name, kPageNameCapacity) && hasPageNames) *hasPageNames = true;
  }
  return key;
}

// Sets the current page first, because the records the loader sends during its read go into that
// page. The finishing steps run only when both the read and the references succeeded.
bool ZODGenerator::ReadPage(ZODPage* page, const DLString& key, int loaderPageIndex, int documentPageIndex) {
  documentPageIndex_ = documentPageIndex;
  currentPage_ = page;
  ZODLoaderManagerInterface lock(registry_);
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader;
  if (key.GetLength() > 0) loader = registry_.GetContext(key, document_, instance);
  if (!page || !loader || !instance) {
    // Leaves no pointer to a page that is not going to be read.
    currentPage_ = nullptr;
    return false;
  }
  // Works on the current page, so it must come after the assignment above, and before the loading
  // context is made for the new content.
  ClosePage();
  page->SetPageIndex(documentPageIndex);
  page->CreateLoadingContext(document_ ? document_->GetFontManager() : nullptr);

  IGeneratorReport_Callback* callback = GetReportCallback();
  const int pageCount = document_ ? document_->GetPageCount() : 0;
  if (callback) callback->ReportProgress(0, loaderPageIndex, pageCount);
  uint32_t start = StartTiming();
  bool read = false;
  {
    LoaderCallScope busy(registry_, key);
    const DLLoaderContext* context = registry_.FindContext(key);
    // An empty name is pushed when there is no context, so that push and pop stay paired.
    filesBeingRead_.push_back(context ? context->GetFile() : DLString());
    read = loader->ReadPage(instance, loaderPageIndex);
    filesBeingRead_.pop_back();
  }
  ReportElapsed(start, u"Read page time, page %d:   %.5f", loaderPageIndex);
  if (callback) callback->ReportProgress(100, loaderPageIndex, pageCount);

  if (read) {
    start = StartTiming();
    read = ResolveExternalReferences();
    if (read) {
      page->InitBlocks();
      const bool withText = document_ && document_->GetTextOption();
      if (callback && callback->DeferTextLines())
        page->DeferTextLines(withText);
      else
        page->BuildTextLines(withText);
      page->ResetTransform();
      page->FinishLoading();
      // Runs before the listed links and link areas go in, so those are not among what it scans.
      page->ScanHyperlinks();
      InsertStamps(*page);
      InsertListedLinks(documentPageIndex);
      // Comes after the text lines, since areas with a text search the page's text and place their
      // links on it.
      if (!linkAreas_.empty()) CreateLinkAreas(documentPageIndex);
      ReportElapsed(start, u"Read page post process time, page %d: %.5f", loaderPageIndex);
    }
  }
  // Also after a failed read: the page keeps what arrived, closed with its end record.
  page->ReleaseLoadingContext();
  // The page is no longer current after a read; the caller must set it again with SetCurrentPage
  // before WritePage, which otherwise returns false.
  currentPage_ = nullptr;
  return read;
}

// The folder is used as it stands, so it must already end in a separator: "out/" and page 3 give
// "out/Page3.dl", or "out/Page3.zdl" when compressed.
DLString ZODGenerator::GetPageFileName(int page) const {
  DLString name(outputFolder_);
  name += u"Page";
  name += page;
  name += compressedPageFiles_ ? u".zdl" : u".dl";
  return name;
}

bool ZODGenerator::WritePage(int page, const ZODWriteOptions& options) {
  // ProcessPage names the text file after this index, so it is set before anything is written.
  documentPageIndex_ = page;
  if (!currentPage_ || outputFolder_.GetLength() == 0) return false;
  const DLString name = GetPageFileName(page);
  const uint32_t start = StartTiming();
  const bool saved = SavePage(name, options);
  ReportElapsed(start, u"Write dl page  %d: %.5f", page);
  if (saved) {
    if (!currentPage_->HasExtents()) currentPage_->SetExtents(currentPage_->GetExtents());
    CDocumentSummary* summary = document_ ? document_->GetDocumentSummary() : nullptr;
    // A page without a scale of its own enters the summary with 1.
    if (summary)
      summary->AddPage(currentPage_->GetExtents(), page, currentPage_->IsScaleSet() ? currentPage_->GetScale() : 1.0f);
  }
  // Runs after a failed save as well, and its answer is dropped: a page without text does not make
  // the write fail.
  if (postProcessAfterWrite_) ProcessPage();
  ReportPageDone(page, name);
  return saved;
}

bool ZODGenerator::GeneratePage(int page, std::vector<int>* pageSet, void*, int, float, float, int) {
  const ZODWriteOptions options;
  if (!WritePage(page, options)) return false;
  // Reached after a successful save, so the set holds pages that have a file. Nothing checks for a
  // page already in it.
  if (pageSet) pageSet->push_back(page);
  return true;
}

// The three logo lists are read with one index, so they must be kept equally long.
void ZODGenerator::InsertStamps(ZODPage& page) {
  if (!stampLogos_) return;
  for (size_t i = 0; i < logoNames_.size(); ++i) {
    DLInsertRasterLogo logo{logoPositions_[i], logoNames_[i].GetData(), logoSecondNames_[i].GetData()};
    page.InsertRecordBeforeEnd(TypeCode::kRasterLogo, &logo);
  }
}

void ZODGenerator::ClosePage() {
  if (currentPage_) currentPage_->ResetContent();
}

bool ZODGenerator::SavePage(const DLString& name, const ZODWriteOptions& options) {
  if (!currentPage_) return false;
  // Has to come before the save, which writes the page as this leaves it.
  FinishPageContent(*currentPage_);
  return SavePageFile(*currentPage_, name, options, document_ ? document_->GetFontManager() : nullptr);
}

// Puts the extra text behind the page's own text; when both are empty it returns false and creates
// no file.
bool ZODGenerator::ProcessPage() {
  if (!currentPage_) return false;
  IGeneratorReport_Callback* callback = GetReportCallback();
  bool unsorted = false;
  {
    DLConfigManager& store = registry_.GetStore();
    // The inner block gives the store's lock back before the text is gathered and written. Without
    // a value for the key the text stays in its sorted form.
    ZODConfigManagerInterface lock(store);
    store.LoadSystemConfiguration(callback);
    DLString value;
    if (store.GetValue(kSystemSection, kUnsortedTextKey, value)) unsorted = value.ToBool();
  }
  DLString text;
  currentPage_->GetText(text, unsorted);
  text += currentPage_->GetExtraText();
  if (text.GetLength() == 0) return false;
  DLString path = WithTrailingSeparator(outputFolder_);
  path += u"page";
  path += documentPageIndex_;
  path += u".txt";
  return WriteFileBytes(path, TextDumpBytes(text));
}

bool ZODGenerator::BuildTextIndex(int options) {
  ZODTextIndex* index = document_ ? document_->GetTextIndex() : nullptr;
  if (!index) return true;
  index->Write(Concat(WithTrailingSeparator(outputFolder_), kTextIndexName), options);
  // An index was found, so document_ is not null here and needs no second test.
  if (CDocumentSummary* summary = document_->GetDocumentSummary()) {
    summary->AddFile(kTextIndexName);
    summary->GetIndex().textIndex = kTextIndexName;
  }
  return true;
}

// The first answer is kept, so the document has to be set before the first call: a later one no
// longer changes the path. The host's folder is asked for first, then the module's folder is
// taken.
DLString& ZODGenerator::GetLoaderIni() {
  if (loaderIni_.GetLength() > 0) return loaderIni_;
  DLString folder;
  if (!document_ || !AskFolder(GetReportCallback(), &IGeneratorReport_Callback::GetLoaderFolder, folder))
    folder = GetModuleFolder(document_ ? GetHostModule() : nullptr);
  loaderIni_ = Concat(folder, kLoaderIniName);
  return loaderIni_;
}

// The buffer must have room for kPageNameCapacity characters, because that is the size the loader
// is told.
bool ZODGenerator::GetPageName(int page, const DLString& key, char16_t* buffer) {
  if (!buffer) return false;
  ZODLoaderManagerInterface lock(registry_);
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader = registry_.GetContext(key, document_, instance);
  if (!loader || !instance || !loader->HasGetPageName()) return false;
  LoaderCallScope busy(registry_, key);
  return loader->GetPageName(instance, page, buffer, kPageNameCapacity);
}

void ZODGenerator::ReportPageDone(int page, const DLString&) {
  // WritePage stores the extents only after a successful save; this covers a page whose save
  // failed.
  if (currentPage_ && !currentPage_->HasExtents()) currentPage_->SetExtents(currentPage_->GetExtents());
  IGeneratorReport_Callback* callback = GetReportCallback();
  if (callback) callback->ReportProgress(100, page, document_ ? document_->GetPageCount() : 0);
}

// The time starts before the lock is asked for, so waiting for it counts. A key without a loader
// loads nothing, but its time is still reported.
void ZODGenerator::LoadBookMarks(const DLString& key) {
  const uint32_t start = StartTiming();
  {
    ZODLoaderManagerInterface lock(registry_);
    void* instance = nullptr;
    OXUSmartPtr<CLoader2DLDLL> loader = registry_.GetContext(key, document_, instance);
    if (loader && instance) {
      LoaderCallScope busy(registry_, key);
      loader->LoadBookMarks(instance);
    }
  }
  ReportElapsed(start, u"Loading Bookmarks: %.5f", -1);
}

bool ZODGenerator::Export3DPDF(const DLString& key, intptr_t a, intptr_t b, intptr_t c) {
  ZODLoaderManagerInterface lock(registry_);
  void* instance = nullptr;
  OXUSmartPtr<CLoader2DLDLL> loader = registry_.GetContext(key, document_, instance);
  if (!loader || !instance) return false;
  LoaderCallScope busy(registry_, key);
  return loader->Export3DPDF(instance, a, b, c);
}

// The last call for a key, since the other methods look the loader up by it.
void ZODGenerator::ReleaseLoaderForDocument(const DLString& key) {
  ZODLoaderManagerInterface lock(registry_);
  registry_.ReleaseDocument(key);
}

}  // namespace OXU
