/*
 * Drives one document from StartDocument through opening, converting and closing to an optional
 * package. state_ guards the order: idle, started, source open, converted, and back to idle in
 * CloseSourceFile. The methods set options on document_, which does the loading and publishing and
 * reports back through this object to the status. Pages are published to xdlPath_, and
 * FinishDocument packs that index into csfPath_ when a package was asked for. Errors go through
 * Fail, which drops the document before it throws.
 */
#include "converter/CPagewrightImpl.h"

#include <algorithm>
#include <filesystem>

#include "converter/OutputChecks.h"
#include "displaylist/document/IDocumentGenerator.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "export/XDL2CSFManager.h"
#include "foundation/VirtualFile.h"
#include "generator/IDLInsertInterface.h"
#include "generator/ModuleFolders.h"
#include "generator/ZODGenerator.h"
#include "platform/kernel/utf16_path.h"
#include "view/ViewRendering.h"

namespace Pagewright {

namespace {

constexpr const char16_t* kDefaultIndexName = u"Index.xdl";
constexpr const char16_t* kCsfExtension = u".csf";
constexpr int kSecurityRecordKind = 4;

bool IsEmpty(const char16_t* text) { return !text || !*text; }

// Needs a non-empty path; StartDocument has already failed with NoOutputFolder for an empty one.
bool EndsWithSeparator(const OXU::DLString& path) {
  const char16_t last = path.GetAt(path.GetLength() - 1);
  return last == u'/' || last == u'\\';
}

OXU::DLString FolderOf(const OXU::DLString& path) {
  OXU::DLString copy(path);
  return OXU::DLString(copy.GetFolder());
}

OXU::DLString ExtensionOf(const OXU::DLString& path) {
  OXU::DLString copy(path);
  return OXU::DLString(copy.GetExtension());
}

OXU::DLString WithoutLeadingPoint(OXU::DLString text) {
  if (text.GetAt(0) == u'.') text.Delete(0);
  return text;
}

}  // namespace

CPagewrightImpl::CPagewrightImpl(IPagewrightStatus* status)
    : OXU::CGeneratorDoNothingCallback(GetInsertHostModule()), status_(status), recognizer_(GetInsertHostModule()) {
  app_.Attach(&uiCallback_, true);
}

CPagewrightImpl::~CPagewrightImpl() {
  document_.reset();
  app_.Shutdown();
}

// Discards the document, goes back to idle and releases the directory before the throw, so a new
// StartDocument can follow. It does not return, so code after RequireState or RequireDocument can
// count on the condition. The chosen format and the paths are kept.
void CPagewrightImpl::Fail(ExceptionCode code) {
  document_.reset();
  state_ = kIdle;
  directory_.reset();
  throw code;
}

void CPagewrightImpl::RequireState(bool allowed) {
  if (!allowed) Fail(InvalidState);
}

void CPagewrightImpl::RequireDocument() {
  if (!document_) Fail(NoDocument);
}

// Null without a document or when its generator is of another type; the link methods then do
// nothing instead of failing.
OXU::ZODGenerator* CPagewrightImpl::Generator() {
  return document_ ? dynamic_cast<OXU::ZODGenerator*>(document_->GetGenerator()) : nullptr;
}

// A null path means the current source, whose format is also stored in format_; for another path
// the format is only returned. With recognition on, the extension is the first guess and
// recognised content overrides it; after SetFileFormat the stored format is used without looking
// at the file. The leading point is removed, so ".pdf" is returned as "pdf", and an empty result
// throws.
OXU::DLString CPagewrightImpl::DetermineFormat(const char16_t* path) {
  OXU::DLString name(path ? path : u"");
  const bool remember = !path || name.EqualsNoCase(sourcePath_);
  if (!path) name = sourcePath_;
  if (name.GetLength() == 0 && !memorySource_) name = sourceName_;
  OXU::DLString result;
  if (autoRecognize_) {
    if (name.GetLength() > 0) {
      result = ExtensionOf(name);
      if (remember) format_ = result;
    }
    OXU::DLString recognised;
    const bool found = memorySource_ && memorySource_->start
                           ? recognizer_.RecognizeBuffer(memorySource_->start, memorySource_->length, recognised)
                           : name.GetLength() > 0 && recognizer_.RecognizeFile(name.GetData(), recognised);
    if (found && recognised.GetLength() > 0) {
      result = recognised;
      if (remember) format_ = recognised;
    }
  } else {
    result = format_;
  }
  result = WithoutLeadingPoint(result);
  if (result.GetLength() == 0) Fail(FormatNotRecognized);
  return result;
}

void CPagewrightImpl::StartDocument(const char16_t* outputFolder, const char16_t* outputFile) {
  RequireState(state_ == kIdle);
  outputFolder_ = outputFolder ? outputFolder : u"";
  document_ = std::make_unique<OXU::ZODElaborateDocument>();
  document_->SetUICallback(&uiCallback_);
  if (outputFolder_.GetLength() == 0) Fail(NoOutputFolder);
  const OXU::DLString folderAsGiven(outputFolder_);
  if (!EndsWithSeparator(outputFolder_)) outputFolder_ += u"/";
  document_->SetOutputFolder(outputFolder_);

  const OXU::DLString file(outputFile ? outputFile : u"");
  OXU::DLString extension = ExtensionOf(file);
  extension.MakeLower();
  // With folder "out" and file "book.csf" the package is out/book.csf and the index out/Index.xdl,
  // because the package is made from a published index. Any other name is taken as the index path
  // as it stands; an empty one gives the default index.
  if (extension.Compare(kCsfExtension) == 0) {
    // A package named without a folder goes into the output folder, not wherever the current
    // directory happens to be.
    csfPath_ = FolderOf(file).GetLength() > 0 ? file : OXU::Concat(outputFolder_, file);
    xdlPath_.Empty();
  } else {
    csfPath_.Empty();
    xdlPath_ = file;
  }
  if (xdlPath_.GetLength() == 0) xdlPath_ = OXU::Concat(outputFolder_, kDefaultIndexName);

  if (!IsWritableFolder(folderAsGiven)) Fail(OutputFolderNotFound);
  if (!IsWritableFolder(FolderOf(xdlPath_))) Fail(OutputFolderNotFound);
  if (IsUnreplaceableFile(xdlPath_)) Fail(FileNotUsable);
  if (csfPath_.GetLength() > 0) {
    if (!IsWritableFolder(FolderOf(csfPath_))) Fail(OutputFolderNotFound);
    if (IsUnreplaceableFile(csfPath_)) Fail(FileNotUsable);
  }

  document_->SetReportCallback(this);
  document_->SetThumbnailRenderer(&OXU::WriteThumbnailThroughView);
  // Loaders read their settings files from the current directory: the library's folder while
  // the document is under way.
  directory_.reset();
  // CloseSourceFile does not release the directory, so one left from an earlier document is
  // dropped before the new one is set.
  directory_.emplace(std::filesystem::path(kernel::NativePath(OXU::GetModuleFolder(GetHostModule()).GetData())));
  state_ = kStarted;
}

// Stored in lower case with a point, so "PDF" becomes ".pdf", and recognition is switched off for
// the files that follow. Null or empty text is stored as a lone point, which DetermineFormat later
// rejects.
void CPagewrightImpl::SetFileFormat(const char16_t* extension) {
  OXU::DLString given(extension ? extension : u"");
  format_ = given.GetAt(0) == u'.' ? given : OXU::Concat(OXU::DLString(u"."), given);
  format_.MakeLower();
  autoRecognize_ = false;
}

void CPagewrightImpl::SetXdlTitle(const char16_t* title) {
  if (document_) document_->SetTitle(OXU::DLString(title ? title : u""));
}

void CPagewrightImpl::SetSourceApplication(const char16_t* text) {
  if (document_) document_->SetSourceApplication(OXU::DLString(text ? text : u""));
}

// An empty path loads nothing yet moves on to kSourceOpen, so the conversion methods accept the
// document as it stands.
void CPagewrightImpl::OpenSourceFile(const char16_t* path) {
  RequireState(state_ == kStarted);
  RequireDocument();
  if (!IsEmpty(path)) {
    memorySource_ = nullptr;
    if (!IsReadableFile(OXU::DLString(path))) Fail(FileNotUsable);
    sourcePath_ = path;
    const OXU::DLString format = DetermineFormat(nullptr);
    if (!document_->OpenSourceFile(sourcePath_, format)) Fail(FormatNotRecognized);
  }
  state_ = kSourceOpen;
}

void CPagewrightImpl::OpenSourceFileInMemory(OXU_FILE* source) {
  RequireState(state_ == kStarted);
  RequireDocument();
  if (source) {
    if (!source->start) Fail(InvalidState);
    // Set so that DetermineFormat recognises the content of the buffer rather than of a file.
    memorySource_ = source;
    const OXU::DLString format = DetermineFormat(nullptr);
    const bool opened = document_->OpenMemory(source->start, source->length, format);
    memorySource_ = nullptr;
    if (!opened) Fail(FormatNotRecognized);
  }
  state_ = kSourceOpen;
}

// Can stand in for OpenSourceFile, since it is allowed straight after StartDocument and moves to
// kSourceOpen itself. A result of zero or less fails and discards the whole document, including
// what was appended earlier.
int CPagewrightImpl::AppendFile(const char16_t* path, int insertAt) {
  RequireState(state_ == kStarted || state_ == kSourceOpen);
  RequireDocument();
  const OXU::DLString file(path ? path : u"");
  const OXU::DLString format = DetermineFormat(file.GetData());
  const int added = document_->AppendSourceDocument(file, format, insertAt, -1, false);
  if (added <= 0) Fail(FormatNotRecognized);
  state_ = kSourceOpen;
  return added;
}

// Only grows the document: with 2 pages and a count of 5, CreatePage is asked for index 4, the
// last of five. A smaller or equal count changes nothing.
void CPagewrightImpl::SetMultiSourcePageCount(int pageCount) {
  if (document_ && document_->GetPageCount() < pageCount) document_->CreatePage(OXU::DLString(), OXU::DLString(), pageCount - 1);
}

// An unknown format throws through DetermineFormat; false is returned only for a null output
// buffer. The path becomes the current source path even when no document is under way.
bool CPagewrightImpl::AutoRecognize(const char16_t* path, char16_t* extensionOut, int length) {
  sourcePath_ = path ? path : u"";
  const OXU::DLString format = DetermineFormat(nullptr);
  if (!extensionOut) return false;
  OXU::CopyTruncated(format, extensionOut, length);
  return true;
}

void CPagewrightImpl::CreateTextDump(bool on) {
  if (on && format_.GetLength() == 0) DetermineFormat(nullptr);
  if (document_) document_->GetPublishOptions().textDump = on;
}

void CPagewrightImpl::SetThumbNails(OXU::ThumbNailType type) {
  RequireDocument();
  // Values outside 0 to 2 are pulled to the nearer end: 5 becomes 2.
  document_->GetPublishOptions().thumbnails = std::clamp(static_cast<int>(type), 0, 2);
}

void CPagewrightImpl::SetThumbNailSize(int size) {
  RequireDocument();
  document_->GetPublishOptions().thumbnailSize = size;
}

void CPagewrightImpl::CreatePageSizes(bool on) {
  RequireDocument();
  document_->GetPublishOptions().pageSizes = on;
}

void CPagewrightImpl::MetricPageSizes(bool on) {
  RequireDocument();
  document_->GetPublishOptions().metricPageSizes = on;
}

void CPagewrightImpl::CompressDLFiles(bool on) {
  RequireDocument();
  document_->GetPublishOptions().compressedPageFiles = on;
}

void CPagewrightImpl::AddStamp(const char16_t* imageFile, const char16_t* text, StampPosition position) {
  RequireDocument();
  // Positions 1 to 3 pass through; any other, such as 7, becomes 0.
  const int place = position >= 1 && position <= 3 ? static_cast<int>(position) : 0;
  document_->AddStamp(OXU::DLString(imageFile ? imageFile : u""), OXU::DLString(text ? text : u""), place);
}

void CPagewrightImpl::AddDocLink(const DLDocLink& link) {
  RequireState(state_ == kStarted || state_ == kSourceOpen);
  RequireDocument();
  DLE_doc_link element{};
  element.type = link.type;
  element.page = link.page;
  element.y = static_cast<float>(link.y);
  element.x = static_cast<float>(link.x);
  element.height = static_cast<float>(link.height);
  element.width = static_cast<float>(link.width);
  element.targetPage = link.targetPage;
  element.extra = static_cast<float>(link.extra);
  std::copy(std::begin(link.name), std::end(link.name), element.name);
  std::copy(std::begin(link.target), std::end(link.target), element.target);
  // The copied arrays may fill all 260 characters, so the last one is overwritten to end the text;
  // at most 259 remain.
  element.name[259] = element.target[259] = u'\0';
  const DocLinkList one{element};
  InsertDocLinks(&one);
}

void CPagewrightImpl::InsertDocLinks(const DocLinkList* links) {
  OXU::ZODGenerator* generator = Generator();
  if (!links || !generator) return;
  for (const DLE_doc_link& link : *links) {
    OXU::ListedLink listed;
    listed.kind = link.type;
    listed.pagePlusOne = link.page;
    listed.top = link.y;
    listed.left = link.x;
    listed.height = link.height;
    listed.width = link.width;
    listed.targetPagePlusOne = link.targetPage;
    // The search for the end stops after 260 characters, so an array without a terminator is not
    // read past its end.
    listed.text = OXU::DLString(link.name, static_cast<int>(std::find(link.name, link.name + 260, u'\0') - link.name));
    listed.target =
        OXU::DLString(link.target, static_cast<int>(std::find(link.target, link.target + 260, u'\0') - link.target));
    generator->AddListedLink(listed);
  }
}

void CPagewrightImpl::AddHyperLink(double a, double b, int page, OXU::DLDocLinkType type, const char16_t* text1,
                                   const char16_t* text2, const char16_t* text3, double c, double d) {
  if (OXU::ZODGenerator* generator = Generator())
    generator->AddLinkArea(page, type, OXU::DLString(text1 ? text1 : u""), OXU::DLString(text2 ? text2 : u""),
                           OXU::DLString(text3 ? text3 : u""), a, b, c, d);
}

void CPagewrightImpl::ConvertAllPages() {
  RequireState(state_ == kSourceOpen);
  if (!document_) return;
  OXU::DLString failed;
  if (document_->PublishAllPages(xdlPath_, failed, nullptr, nullptr, 2, 0, 0, false, 0) != 0) Fail(InvalidState);
  state_ = kConverted;
}

// Pages count from 0: with 3 pages, 0 to 2 are accepted. The state stays kSourceOpen so that more
// pages can follow, whereas ConvertAllPages moves to kConverted and cannot be repeated.
void CPagewrightImpl::ConvertSinglePage(int page) {
  RequireState(state_ == kSourceOpen);
  RequireDocument();
  if (page < 0 || page >= document_->GetPageCount()) Fail(PageOutOfRange);
  // A page that could not be written is a failed conversion, not a silent one.
  if (!document_->PublishSinglePage(xdlPath_, page)) Fail(InvalidState);
}

// Works from the index on disk, not from the document, so it can follow CloseSourceFile, which
// deletes the document but keeps the paths. Without a package path it only releases the directory.
void CPagewrightImpl::FinishDocument() {
  if (csfPath_.GetLength() > 0) {
    if (!IsReadableFile(xdlPath_)) Fail(FileNotUsable);
    OXU::CXDL2CSFManager writer;
    std::shared_ptr<OXU::CSCFDataSecurity> security = writer.CreateSecurityRecord(kSecurityRecordKind);
    if (security) security->SetRightFlags(OXU::kDefaultRightsWord);
    // A package that could not be sealed is a failed conversion, not a silent one.
    if (!writer.WritePackage(security, nullptr, xdlPath_.GetData(), csfPath_.GetData(), true, nullptr, nullptr))
      Fail(FileNotUsable);
  }
  directory_.reset();
}

int CPagewrightImpl::GetTotalPageCount() { return document_ ? document_->GetPageCount() : 0; }

// Accepted from kSourceOpen too, because ConvertSinglePage does not change the state.
void CPagewrightImpl::CloseSourceFile() {
  RequireState(state_ == kSourceOpen || state_ == kConverted);
  document_.reset();
  state_ = kIdle;
}

bool CPagewrightImpl::ReportMessage(const OXU::DLMessageRecord* message) {
  if (message && status_) status_->ReportStatus(message->code, 0);
  return true;
}

// Without a status object this answers false, while ReportMessage answers true either way.
bool CPagewrightImpl::ReportProgress(uint8_t percent, int page, int pageCount) {
  return status_ ? status_->ReportProgress(percent, page, pageCount) : false;
}

void CPagewrightImpl::ReportLoaderComment(const char16_t* text) {
  // The document records the loader versions these lines name itself.
  if (status_) status_->ReportMessage(text ? text : u"");
}

}  // namespace Pagewright
