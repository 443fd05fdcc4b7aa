// Opening a source: page lists, document lists and printed sources become the document list.
#include <array>
#include <cstdio>
#include <string>

#include "foundation/GzipFile.h"
#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "loader/XmlListFile.h"
#include "generator/ModuleFolders.h"
#include "loader/CFennick2DLApp.h"
#include "loader/LoaderRecordCodes.h"
#include "loader/PrintResultCodes.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kNewerPrintVersion = 8;
constexpr int kErrorCodeAttachment = 26;
constexpr int kErrorCodeHandedOn = 30;
constexpr size_t kGzipBlock = 32 * 1024;
constexpr size_t kTempPathCapacity = 1024;

// The loader's trace lines go to the debugger's output, never to the standard output of the
// program that loaded it, whose own results are printed there. What it is doing is for a
// debugger only; what failed is debug output that a host may show a person.
std::u16string TraceLine(const char16_t* line, const DLString& detail) {
  std::u16string text(line);
  text.append(detail.GetData(), static_cast<size_t>(detail.GetLength()));
  return text + u'\n';
}

void Trace(const char16_t* line, const DLString& detail = DLString()) {
  kernel::TraceForDebugger(TraceLine(line, detail).c_str());
}

void TraceFailure(const char16_t* line, const DLString& detail = DLString()) {
  OutputDebugStringW(TraceLine(line, detail).c_str());
}

// Gives "svgz" for "Plan.SVGZ", so callers can compare with lower-case literals.
DLString LowerExtensionWithoutDot(const DLString& path) {
  DLString copy(path);
  DLString ext(copy.GetExtension());
  if (ext.GetAt(0) == u'.') ext.Delete(0);
  ext.MakeLower();
  return ext;
}

// path is written only on success; a failure leaves the caller's string as it was.
bool NewTempFile(const char16_t* extension, DLString& path) {
  std::array<char16_t, kTempPathCapacity> buffer{};
  if (!System::CreateTempFile(extension, buffer.data(), buffer.size())) return false;
  path = buffer.data();
  return true;
}

bool Decompress(const DLString& source, const DLString& target) {
  VGzStream* in = VGzOpen(source.GetData(), u"rb", nullptr);
  if (!in) return false;
  FILE* out = std::fopen(kernel::NativePath(target.GetData()).c_str(), "wb");
  bool ok = out != nullptr;
  std::array<char, kGzipBlock> block{};
  for (int n; ok && (n = VGzRead(in, block.data(), static_cast<unsigned>(block.size()))) > 0;)
    ok = std::fwrite(block.data(), 1, static_cast<size_t>(n), out) == static_cast<size_t>(n);
  VGzClose(in);
  // fclose stands first so that the file is closed even when ok is already false. Its result
  // counts because buffered bytes may fail to reach the disk only at this point.
  if (out) ok = std::fclose(out) == 0 && ok;
  return ok;
}

}  // namespace

// Replaces path and ext with what the later steps must use, which may be a temporary file and not
// the name the caller gave.
bool CFennick2DLApp::PrepareSource(DLString& path, DLString& ext, const char16_t* format) {
  ext = LowerExtensionWithoutDot(path);
  DLString fmt(format ? format : u"");
  fmt.MakeLower();
  if (ext.Compare(u"svgz") == 0) {
    // tempCopy_ takes the new name before decompression starts, so CloseFile can remove the file
    // even if decompression fails.
    if (!NewTempFile(u"svg", tempCopy_) || !Decompress(path, tempCopy_)) return false;
    path = tempCopy_;
    ext = u"svg";
    return true;
  }
  // With the mapping "jpe,jpg" the format "JPE" becomes "jpg": a.jpg is then used where it is,
  // while a.tmp is copied to a new file with that extension. Without a format the source is used
  // as it stands.
  const auto mapped = extensionMapping_.find(fmt);
  if (mapped != extensionMapping_.end()) fmt = mapped->second;
  if (fmt.GetLength() == 0 || ext.EqualsNoCase(fmt)) return true;
  ext = fmt;
  // The copy that carries the format's extension has a name of its own, made afresh: never a
  // guessable name in the shared temporary folder.
  DLString copy;
  if (!NewTempFile(fmt.GetData(), copy) || !VFileCopy(path.GetData(), copy.GetData())) return false;
  tempCopy_ = copy;
  path = copy;
  return true;
}

// A "grp" source is parsed as a single document and returns early. A "grpxml" source is itself the
// document list, and for other sources CallVantrell prints first and names the list in outPath.
// What happens to the list then depends on deferred_ and on the host's version. Either count
// pointer may be null.
bool CFennick2DLApp::OpenFile(const char16_t* source, int32_t* pageCountKnown, int32_t* pageCount,
                              const char16_t* format) {
  // Reading a list only ever sets pageNamesSeen_ to true and servesPages_ to false, so both must
  // be put back before each source.
  pageNamesSeen_ = false;
  servesPages_ = true;
  DLString path(source ? source : u"");
  DLString ext;
  if (!PrepareSource(path, ext, format)) return false;
  Trace(u"Fennick2dl::OpenFile filename: ", path);
  SendVersionLine();

  if (ext.Compare(u"grp") == 0) {
    auto document = std::make_unique<CFennickDocument>();
    document->groupFile = path;
    const bool read = ParseGroupFile(*document);
    // The document joins the list before the result is tested, so CloseFile knows its group file
    // after a failed parse too.
    documents_.push_back(std::move(document));
    if (!read) {
      TraceFailure(u"ParseGroupFiles Failed");
      return false;
    }
    if (pageCount) *pageCount = TotalPages();
    if (pageCountKnown) *pageCountKnown = 1;
    return true;
  }

  DLString outPath;
  bool result = true;
  if (ext.Compare(u"grpxml") == 0) {
    outPath = path;
  } else {
    result = CallVantrell(path, outPath);
    if (!result) {
      TraceFailure(u"CallVantrell Failed ", path);
      // A failed print may still have named an output file, which goes to the host for deletion if
      // it lies in the print folder.
      if (outPath.GetLength() > 0) DeleteWhenDone(outPath);
      return false;
    }
  }
  // CloseFile offers this path for deletion. For a "grpxml" source it is the opened list itself,
  // which DeleteWhenDone leaves alone because nothing was printed.
  printedPath_ = outPath;

  // A deferred print counts as one known page and returns before a list is read.
  if (deferred_) {
    if (pageCountKnown) *pageCountKnown = 1;
    if (pageCount) *pageCount = 1;
    return result;
  }
  // Older hosts take pages only: the list is read without warnings, and opening succeeds only if
  // every document parses. Newer hosts get the warnings and may get whole files through
  // ProcessDocuments.
  if (builder_.GetHostVersion() < kNewerPrintVersion) {
    Trace(u"CallVantrell Using version 7 interface ");
    if (!ReadDocumentList(outPath, false)) return false;
    const bool parsed = ParseGroupFiles();
    if (parsed) {
      if (pageCount) *pageCount = TotalPages();
      if (pageCountKnown) *pageCountKnown = 1;
    }
    SendLinks();
    return parsed;
  }
  if (outPath.GetLength() > 0) {
    ReadDocumentList(outPath, true);
    ProcessDocuments();
    // ProcessDocuments may clear servesPages_, so the count is taken after it. If three page files
    // went to the host as documents to insert, the answer is 0, as no page is left to ask for.
    if (pageCount) *pageCount = servesPages_ ? TotalPages() : 0;
    if (pageCountKnown) *pageCountKnown = 1;
    SendLinks();
  }
  return result;
}

int CFennick2DLApp::TotalPages() const {
  int total = 0;
  for (const auto& document : documents_) total += static_cast<int>(document->pageFiles.size());
  return total;
}

// An empty list counts as a failure. Documents that already have pages are not parsed again, and
// one failure does not keep the rest from being parsed.
bool CFennick2DLApp::ParseGroupFiles() {
  bool all = !documents_.empty();
  for (const auto& document : documents_) {
    if (document->pageFiles.empty() && !ParseGroupFile(*document)) all = false;
  }
  if (!all) TraceFailure(u"ParseGroupFiles Failed");
  return all;
}

void CFennick2DLApp::ReportDocumentError(const CFennickDocument& document, bool first) {
  if (document.errorCode == 0) return;
  // These two codes are reported for the first document only, other codes for each document. With
  // the codes 26, 26 and 5 the first and third give a warning and the second is silent.
  if ((document.errorCode == kErrorCodeAttachment || document.errorCode == kErrorCodeHandedOn) && !first) return;
  ReportWarning(MapPrintResult(document.errorCode), document.name);
}

// False means that the file could not be read. A readable file with another root element gives
// true and adds no documents. Besides documents_, this sets the printer name, the deletion flag
// and the two flags ProcessDocuments decides by.
bool CFennick2DLApp::ReadDocumentList(const DLString& file, bool report) {
  CXMLTree tree;
  if (!ReadXmlListFile(tree, file)) return false;
  const CXMLElement* list = tree.GetName().EqualsNoCase(u"DocumentList") ? &tree : nullptr;
  if (!list) return true;
  DLString value;
  if (list->QueryAttributeValue(u"PrinterName", value)) printerName_ = value;
  // A list without the attribute turns deletion off, whatever an earlier list said.
  unlinkTempFiles_ = list->QueryAttributeValue(u"UnlinkFennickTempFiles", value) && value.ToBool();
  for (int i = 0; i < list->GetChildCount(); ++i) {
    const CXMLElement* element = list->GetChild(i);
    if (!element || !element->GetName().EqualsNoCase(u"Document")) continue;
    auto document = std::make_unique<CFennickDocument>();
    element->QueryAttributeValue(u"Name", document->name);
    element->QueryAttributeValue(u"GroupFile", document->groupFile);
    element->QueryAttributeValue(u"LinkListFile", document->linkListFile);
    element->QueryAttributeValue(u"BookmarkListFile", document->bookmarkListFile);
    if (element->QueryAttributeValue(u"ErrorCode", value)) document->errorCode = value.ToInt();
    document->isXps = LowerExtensionWithoutDot(document->groupFile).Compare(u"xps") == 0;
    // One such document is enough to stop page serving for the whole list; ProcessDocuments then
    // sends the others as files too.
    if (document->isXps || document->errorCode == kErrorCodeHandedOn) servesPages_ = false;
    // The document is added at the end of this loop's body, so documents_ can be empty here only
    // for the first one.
    if (report) ReportDocumentError(*document, documents_.empty());
    for (int j = 0; j < element->GetChildCount(); ++j) {
      const CXMLElement* names = element->GetChild(j);
      if (!names || !names->GetName().EqualsNoCase(u"PageNameList")) continue;
      for (int k = 0; k < names->GetChildCount(); ++k) {
        const CXMLElement* name = names->GetChild(k);
        if (!name || !name->GetName().EqualsNoCase(u"PageName")) continue;
        // If an index occurs twice, the later name wins.
        document->pageNames[name->GetAttributeValue(u"index").ToInt()] = name->GetAttributeValue(u"value");
        pageNamesSeen_ = true;
      }
    }
    documents_.push_back(std::move(document));
  }
  return true;
}

void CFennick2DLApp::ProcessDocuments() {
  // Pages are served one at a time only when the list names pages and no document ruled it out.
  // The documents are then just parsed, and nothing is sent from here.
  if (servesPages_ && pageNamesSeen_) {
    // Documents with an error code were reported as the list was read, once.
    for (const auto& document : documents_)
      if (document->errorCode == 0 && document->groupFile.GetLength() > 0 && document->pageFiles.empty())
        ParseGroupFile(*document);
    return;
  }
  // Each printed document goes to the host as files of its own to insert.
  servesPages_ = false;
  for (const auto& document : documents_) {
    // A handed-on document is sent under its name, an XPS document as its group file. A document
    // with another error code fits neither branch and sends nothing.
    if (document->errorCode == kErrorCodeHandedOn || (document->errorCode == 0 && document->isXps)) {
      DLAppendDocumentRecord record{document->isXps ? document->groupFile.GetData() : document->name.GetData(), 1, 0};
      builder_.Send(InsertCode::kAppendDocument, &record);
    } else if (document->errorCode == 0 && document->groupFile.GetLength() > 0) {
      // The older-host path and this one both parse only documents without pages, so page files
      // are not added twice.
      if (document->pageFiles.empty()) ParseGroupFile(*document);
      InsertPageFiles(*document);
    }
  }
}

void CFennick2DLApp::InsertPageFiles(const CFennickDocument& document) {
  for (size_t page = 0; page < document.pageFiles.size(); ++page) {
    // The record holds a bare pointer into this string, so the string must last until Send
    // returns.
    const DLString file = document.pageFiles[page];
    if (file.GetLength() == 0) continue;
    DLAppendDocumentRecord record{file.GetData(), 1, 0};
    builder_.Send(InsertCode::kAppendDocument, &record);
  }
}

}  // namespace OXU
