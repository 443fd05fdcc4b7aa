// The operations that deliver a document's main file, its display lists and byte ranges, and
// the document's name, closing and loaders.
#include <set>

#include "foundation/AutoRecognize.h"
#include "http/HttpStrings.h"
#include "integration/CGenericIntegration.h"
#include "integration/ClientConvertedDLRetriever.h"
#include "integration/DLRetriever.h"
#include "integration/DMSDataAccessor.h"
#include "integration/IntegrationCalls.h"
#include "integration/PluginStrings.h"

namespace integration {
namespace {

std::vector<std::u16string> Names(const OXU::CIntegration::TextList& list) {
  std::vector<std::u16string> names;
  for (const auto& name : list) names.push_back(Str(name));
  return names;
}

std::u16string FormatText(const OXU::DLString& format) {
  return std::u16string(format.GetData(), static_cast<size_t>(format.GetLength()));
}

}  // namespace

DocData* CGenericIntegration::RecordWithRetriever(const Text& docId, const Text& docVersion, unsigned failure) {
  DocData* record = GetDocData(Str(docId), Str(docVersion));
  if (record->Retriever() == nullptr) {
    if (failure != 0) SetMessage(failure);
    return nullptr;
  }
  return record;
}

bool CGenericIntegration::Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index, Text& localPath,
                                       const uint8_t*& data, uint64_t& size, Text& extension, bool& byteRanges) {
  return RunClearing("Intg_GetFile", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    localPath = Text();
    data = nullptr;
    size = 0;
    byteRanges = record->RetrieveCsfByByteRange();
    if (byteRanges) return true;
    std::u16string path;
    const uint8_t* block = nullptr;
    int blockSize = 0;
    if (record->Retriever() == nullptr || !record->Retriever()->GetFile(index, &path, &block, &blockSize)) {
      TraceLine(u"GetFile() failed");
      SetMessage(kPublishFailed);
      return false;
    }
    std::u16string kind = record->GetExtension();
    if (!record->isMultiSourceDocument() && record->ConvertOnClient()) {
      CAutoRecognize recognizer(http::OwnModule());
      OXU::DLString format;
      const bool recognised = block != nullptr && blockSize > 0
                                  ? recognizer.RecognizeBuffer(block, static_cast<size_t>(blockSize), format)
                                  : recognizer.RecognizeFile(path.c_str(), format);
      if (recognised) {
        kind = FormatText(format);
        TraceLine(u"AutoRec in GetFile() determined file type extension to be '" + kind + u"'.");
      } else {
        TraceLine(u"AutoRec failed. Falling back to value of DocExtension: " + kind);
      }
    }
    TraceLine(u"GetFile() reporting file type extension to be '" + kind + u"'.");
    extension = Txt(kind);
    if (block != nullptr && blockSize > 0) {
      data = block;
      size = static_cast<uint64_t>(blockSize);
    } else {
      localPath = Txt(path);
      record->SetMainFilePath(path);
    }
    return true;
  });
}

bool CGenericIntegration::Intg_CacheDLs(const Text& docId, const Text& docVersion, const TextList& names) {
  return RunClearing("Intg_CacheDLs", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, kPublishFailed);
    std::vector<std::u16string> files;
    const std::vector<std::u16string> wanted = Names(names);
    if (record == nullptr || !record->Retriever()->CacheDLs(wanted, &files)) {
      SetMessage(kPublishFailed);
      return false;
    }
    record->RecordRetrievedDLs(wanted, files);
    return true;
  });
}

bool CGenericIntegration::Intg_GetDLs(const Text& docId, const Text& docVersion, const TextList& names,
                                      const Text& folder) {
  return RunClearing("Intg_GetDLs", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, kCsfFailed);
    if (record == nullptr || !record->Retriever()->GetDLs(Names(names), Str(folder))) {
      SetMessage(kCsfFailed);
      return false;
    }
    return true;
  });
}

bool CGenericIntegration::Intg_GetDL(const Text& docId, const Text& docVersion, const Text& name, Text& localPath,
                                     int32_t option) {
  return RunClearing("Intg_GetDL", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, 0);
    localPath = Text();
    if (record == nullptr) return true;
    std::u16string path;
    if (!record->Retriever()->GetDL(Str(name), &path, option)) {
      SetMessage(kPublishFailed);
      return false;
    }
    record->RecordRetrievedDL(Str(name), path);
    localPath = Txt(path);
    return true;
  });
}

bool CGenericIntegration::Intg_GetMissingXDL(const Text& docId, const Text& docVersion, int32_t part,
                                             Text& newPath) {
  return RunClearing("Intg_GetMissingXDL", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, 0);
    newPath = Text();
    if (record == nullptr) return true;
    std::u16string path;
    if (!record->Retriever()->GetFile(part, &path, nullptr, nullptr)) {
      SetMessage(kPublishFailed);
      return false;
    }
    record->SetMainFilePath(path);
    newPath = Txt(path);
    return true;
  });
}

bool CGenericIntegration::Intg_GetCompleteXDL(const Text& docId, const Text& docVersion, const Text& folder,
                                              Text& indexPath) {
  return RunClearing("Intg_GetCompleteXDL", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, kCsfFailed);
    std::u16string path;
    if (record == nullptr || !record->Retriever()->GetCompleteXDL(Str(folder), &path)) {
      SetMessage(kCsfFailed);
      return false;
    }
    indexPath = Txt(path);
    return true;
  });
}

bool CGenericIntegration::Intg_GetByteRange(const Text& docId, const Text& docVersion, uint8_t* buffer,
                                            uint32_t offset, uint32_t length) {
  return Run("Intg_GetByteRange", [&] {
    DocData* record = RecordWithRetriever(docId, docVersion, 0);
    if (record == nullptr || buffer == nullptr || offset > static_cast<uint32_t>(INT32_MAX)) return false;
    return record->Retriever()->GetByteRange(buffer, static_cast<int>(offset), length);
  });
}

bool CGenericIntegration::Intg_GetDocDisplayName(const Text& docId, const Text& docVersion, Text& name) {
  return RunClearing("Intg_GetDocDisplayName", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    std::u16string display;
    if (!record->Accessor().GetDocDisplayName(&display)) {
      SetMessage(kDocDisplayNameFailed);
      return false;
    }
    name = Txt(display);
    return true;
  });
}

bool CGenericIntegration::Intg_CloseDoc(const Text& docId, const Text& docVersion) {
  Run("Intg_CloseDoc", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    record->Accessor().CloseDoc();
    record->ReleaseRetrieverFiles();
    markups_ = ListCache();
    stampTemplates_.fresh = false;
    return true;
  });
  return true;
}

bool CGenericIntegration::Intg_GetIntegrationLoaderDependencies(const Text& docId, const Text& docVersion,
                                                                OXU::IntegrationTypeSet& types) {
  RunClearing("Intg_GetIntegrationLoaderDependencies", [&] {
    DocData* record = GetDocData(Str(docId), Str(docVersion));
    auto* converted = dynamic_cast<ClientConvertedDLRetriever*>(record->Retriever());
    if (converted != nullptr && record->isMultiSourceDocument()) {
      TraceLine(u"Asking DL Retriever for component file types.");
      std::set<std::u16string> kinds;
      if (converted->DetermineComponentFileTypes(&kinds)) {
        for (const std::u16string& kind : kinds) types.insert(Txt(kind));
        return true;
      }
    }
    const std::u16string extension = record->GetExtension();
    if (!extension.empty()) {
      TraceLine(u"Falling back to value of DocExtension: " + extension);
      types.insert(Txt(extension));
    }
    return true;
  });
  return true;
}

}  // namespace integration
