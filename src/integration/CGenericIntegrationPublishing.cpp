// Publishing: the exports with burnt-in markups and the text compare report, the server
// method the viewer invokes, the signature items, and the operations this integration answers
// trivially.
#include <memory>

#include "http/HttpAgent.h"
#include "integration/ByteArraySourceStream.h"
#include "integration/CGenericIntegration.h"
#include "integration/DMSDataAccessor.h"
#include "integration/FileSourceStream.h"
#include "integration/IntegrationCalls.h"
#include "integration/PluginStrings.h"
#include "platform/crt16/code_pages.h"

namespace integration {
namespace {

// The most units of a published file's name before its extension.
constexpr size_t kMaxPublishedNameLength = 255;
// How much of the invoked method's answer is asked for.
constexpr char16_t kInvokeRange[] = u"bytes=0-20000";

// The name without its folder and extension.
std::u16string FileNamePart(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  return name;
}

// The bytes up to the first zero byte, or all of them, read in the ANSI code page.
std::u16string AnsiText(const http::Bytes& bytes) {
  size_t length = 0;
  while (length < bytes.size() && bytes[length] != 0) ++length;
  if (length == 0 || length > static_cast<size_t>(INT32_MAX)) return std::u16string();
  const auto* source = reinterpret_cast<const char*>(bytes.data());
  const int units = MultiByteToWideChar(CP_ACP, 0, source, static_cast<int>(length), nullptr, 0);
  std::u16string text(static_cast<size_t>(units > 0 ? units : 0), u'\0');
  if (units > 0) MultiByteToWideChar(CP_ACP, 0, source, static_cast<int>(length), text.data(), units);
  return text;
}

}  // namespace

struct CGenericIntegration::Publication {
  const char* operation;
  const char16_t* skipDialogParameter;
  int (MarkupDialogs::*dialog)(DocData*);
  const char16_t* extension;
  unsigned failure;
  // The export keeps a message the accessor set; the report always sets its own.
  bool keepsAccessorMessage;
  enum class Kind { kCsf, kPdf, kTif, kReport } kind;
};

// A nameless publication (the accessor gave no name) publishes nothing and fails with its
// message, as does a name part too long for the server's file name.
bool CGenericIntegration::Publish(const Publication& kind, const Text& docId, const Text& docVersion,
                                  const Text& file, const uint8_t* data, uint32_t size, bool& cancelled) {
  cancelled = false;
  return RunClearing(kind.operation, [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    const auto fail = [&] {
      if (!kind.keepsAccessorMessage || record->GetLastErrorMessage().empty()) SetMessage(kind.failure);
      return false;
    };
    if (!record->GetBoolParam(kind.skipDialogParameter)) {
      const int answer = (GetMarkupDialogs()->*kind.dialog)(record);
      if (answer != 0) {
        cancelled = true;
        return true;
      }
    }
    std::u16string source;
    const bool named = kind.kind == Publication::Kind::kReport ? record->Accessor().GetDocCompareDocDisplayName(&source)
                                                                : record->Accessor().GetDocDisplayName(&source);
    if (!named) {
      record->SetErrorMessage(u"The document server gave no name to publish the file under.");
      return fail();
    }
    std::u16string name = FileNamePart(source.empty() ? Str(file) : source);
    if (name.empty() && kind.kind == Publication::Kind::kCsf) name = u"export";
    if (name.size() > kMaxPublishedNameLength) {
      record->SetErrorMessage(u"The name to publish the file under is longer than 255 characters.");
      return fail();
    }
    name += kind.extension;
    bool done = false;
    switch (kind.kind) {
      case Publication::Kind::kCsf:
        if (data != nullptr) {
          ByteArraySourceStream stream(data, size);
          done = record->Accessor().ExportCSFWithMarkupBurnin(name, &stream, &cancelled, nullptr);
        } else {
          std::unique_ptr<FileSourceStream> stream;
          try {
            stream = std::make_unique<FileSourceStream>(Str(file));
          } catch (const FileSourceNotAccessible&) {
            return fail();
          }
          done = record->Accessor().ExportCSFWithMarkupBurnin(name, stream.get(), &cancelled, owner_);
        }
        break;
      case Publication::Kind::kPdf:
        done = record->Accessor().ExportPDFWithMarkupBurnin(name, Str(file), &cancelled, owner_);
        break;
      case Publication::Kind::kTif:
        done = record->Accessor().ExportTIFWithMarkupBurnin(name, Str(file), &cancelled, owner_);
        break;
      case Publication::Kind::kReport:
        done = record->Accessor().OutputTextCompareReport(name, Str(file), owner_);
        break;
    }
    return done || fail();
  });
}

bool CGenericIntegration::Intg_ExportCSFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                                         const uint8_t* data, uint32_t size, bool& cancelled) {
  static const Publication kCsf{"Intg_ExportCSFWithMarkupBurnin", u"removecsfdialog",
                                &MarkupDialogs::ShowExportCSFOptionDialog, u".csf", kExportCsfFailed, true,
                                Publication::Kind::kCsf};
  return Publish(kCsf, docId, docVersion, file, data, size, cancelled);
}

bool CGenericIntegration::Intg_ExportPDFWithMarkupBurnin(const Text& docId, const Text& docVersion, const Text& file,
                                                         bool& cancelled) {
  static const Publication kPdf{"Intg_ExportPDFWithMarkupBurnin", u"removepdfdialog",
                                &MarkupDialogs::ShowExportPDFOptionDialog, u".pdf", kExportPdfFailed, true,
                                Publication::Kind::kPdf};
  return Publish(kPdf, docId, docVersion, file, nullptr, 0, cancelled);
}

bool CGenericIntegration::Intg_ExportTiffWithMarkupBurnin(const Text& docId, const Text& docVersion,
                                                          const Text& file, bool& cancelled) {
  static const Publication kTif{"Intg_ExportTiffWithMarkupBurnin", u"removetifdialog",
                                &MarkupDialogs::ShowExportTIFOptionDialog, u".tif", kExportTifFailed, true,
                                Publication::Kind::kTif};
  return Publish(kTif, docId, docVersion, file, nullptr, 0, cancelled);
}

bool CGenericIntegration::Intg_OutputTextCompareReport(const Text& docId, const Text& docVersion, const Text& file,
                                                       bool& cancelled) {
  static const Publication kReport{"Intg_OutputTextCompareReport", u"removeoutputtextcomparereportdialog",
                                   &MarkupDialogs::ShowTextCompareReportOptionDialog, u".pdf", kReportFailed, false,
                                   Publication::Kind::kReport};
  return Publish(kReport, docId, docVersion, file, nullptr, 0, cancelled);
}

bool CGenericIntegration::Intg_InvokeMethod(const Text& docId, const Text& docVersion, const Text&, const Text&,
                                            Text& result) {
  return Run("Intg_InvokeMethod", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    const std::u16string address = record->GetParam(u"invokeservermethod");
    if (!address.empty()) {
      http::HttpAgent agent(record);
      agent->SetUrl(address);
      agent->SetHeader(u"Range", kInvokeRange);
      http::Bytes answer;
      if (!agent->ExecuteGetRequest(&answer)) return false;
      result = Txt(AnsiText(answer));
      return true;
    }
    NameList names;
    if (!record->Accessor().RetrieveMarkupList(false, names)) {
      SetMessage(kOpenMarkupFailed);
      return false;
    }
    std::u16string text;
    for (const std::u16string& name : names) text += name + u"\n";
    TraceLine(text);
    result = Txt(text);
    return true;
  });
}

// ---- signature items -----------------------------------------------------------------------

namespace {

struct SignatureItem {
  const char16_t* type;
  const char16_t* extension;
};

// In the order of the interface's five strings; the kinds the viewer numbers them by are 0, 1,
// 4 (images) and 2, 5 (texts).
constexpr SignatureItem kSignatureItems[] = {{u"signatureimage", u"png"},
                                             {u"initialsimage", u"png"},
                                             {u"sealimage", u"png"},
                                             {u"name", u"txt"},
                                             {u"title", u"txt"}};
constexpr int kSignatureKinds[] = {0, 1, 4, 2, 5};

}  // namespace

bool CGenericIntegration::Intg_RequestSignatureStrings(const Text& user, const Text& docId, const Text& docVersion,
                                                       Text& signatureImage, Text& initialsImage, Text& sealImage,
                                                       Text& name, Text& title, bool& suppressEditDialog,
                                                       bool& rulesRetrieved) {
  suppressEditDialog = false;
  return RunClearing("Intg_RequestSignatureStrings", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string rules[5];
    bool allowed[5] = {};
    record->Accessor().GetRulesForSignatureDataItems(Str(user), &rules[0], &allowed[0], &rules[1], &allowed[1],
                                                     &rules[2], &allowed[2], &rules[3], &allowed[3], &rules[4],
                                                     &allowed[4], &suppressEditDialog, &rulesRetrieved);
    if (!rulesRetrieved) return false;
    Text* outputs[5] = {&signatureImage, &initialsImage, &sealImage, &name, &title};
    bool complete = true;
    for (int i = 0; i < 5; ++i) {
      std::u16string data;
      if (!allowed[i]) {
        data = u"N/A";
        complete = false;
      } else if (!record->Accessor().GetSignatureItemData(Str(user), kSignatureItems[i].type,
                                                          kSignatureItems[i].extension, &data)) {
        complete = false;
      }
      *outputs[i] = Txt(rules[i] + data);
    }
    return complete;
  });
}

bool CGenericIntegration::SaveSignatureItem(const Text& user, const Text& docId, const Text& docVersion, int item,
                                            const Text& file) {
  return RunClearing("Intg_SignatureItemCreated", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    const bool image = kSignatureKinds[item] == 0 || kSignatureKinds[item] == 1 || kSignatureKinds[item] == 4;
    if (record->Accessor().SaveSignatureItemData(Str(user), kSignatureItems[item].type, Str(file), image))
      return true;
    SetMessage(kSignatureItemFailed);
    return false;
  });
}

bool CGenericIntegration::Intg_SignatureItemsCreated(const Text& user, const Text& docId, const Text& docVersion,
                                                     const Text& signatureImage, const Text& initialsImage,
                                                     const Text& sealImage, const Text& name, const Text& title) {
  const Text* files[5] = {&signatureImage, &initialsImage, &sealImage, &name, &title};
  bool all = true;
  for (int i = 0; i < 5; ++i) all = SaveSignatureItem(user, docId, docVersion, i, *files[i]) && all;
  return all;
}

// ---- answered without the server -------------------------------------------------------------

bool CGenericIntegration::Intg_Notify(int32_t, const Text&) {
  return Run("Intg_Notify", [] { return true; });
}
bool CGenericIntegration::Intg_RetrieveMarkupRasterImage(const Text&, const Text&, const Text&, int32_t, int32_t,
                                                         int32_t, Text&) {
  return Run("Intg_RetrieveMarkupRasterImage", [] { return false; });
}
void CGenericIntegration::Intg_Shutdown() {
  Run("Intg_Shutdown", [] { return true; });
}
bool CGenericIntegration::Intg_AddBookmark(int32_t) {
  return Run("Intg_AddBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_OpenBookmark(int16_t&, bool&) {
  return Run("Intg_OpenBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_DeleteBookmark() {
  return Run("Intg_DeleteBookmark", [] { return false; });
}
bool CGenericIntegration::Intg_GetBookmarkCount(int32_t&) {
  return Run("Intg_GetBookmarkCount", [] { return false; });
}

}  // namespace integration
