// The converter behind CPagewright: one display-list document walked through four states
// (0 idle, 1 started, 2 source open, 3 converted), the output place (a folder with an index, or
// a CSF package made from them at the end), the source format, and the engine's reports
// relayed to the caller's status. Every failing member deletes the document, returns to state
// 0 and throws its ExceptionCode.
#pragma once

#include <memory>
#include <optional>

#include "converter/CurrentDirectoryGuard.h"
#include "converter/PagewrightTypes.h"
#include "converter/PagewrightUICallback.h"
#include "foundation/AutoRecognize.h"
#include "foundation/DLString.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"

struct OXU_FILE;

namespace OXU {
class ZODElaborateDocument;
class ZODGenerator;
}  // namespace OXU

namespace Pagewright {

class CPagewrightImpl final : public OXU::CGeneratorDoNothingCallback {
 public:
  enum State : int { kIdle = 0, kStarted = 1, kSourceOpen = 2, kConverted = 3 };

  explicit CPagewrightImpl(IPagewrightStatus* status);
  ~CPagewrightImpl() override;
  CPagewrightImpl(const CPagewrightImpl&) = delete;
  CPagewrightImpl& operator=(const CPagewrightImpl&) = delete;

  void StartDocument(const char16_t* outputFolder, const char16_t* outputFile);
  void SetSourceDocument(const char16_t* name) { sourceName_ = name ? name : u""; }
  void SetSourceDocumentInMemory(OXU_FILE* source) { memorySource_ = source; }
  void SetFileFormat(const char16_t* extension);
  void SetXdlTitle(const char16_t* title);
  void SetSourceApplication(const char16_t* text);
  void OpenSourceFile(const char16_t* path);
  void OpenSourceFileInMemory(OXU_FILE* source);
  int AppendFile(const char16_t* path, int insertAt);
  void SetMultiSourcePageCount(int pageCount);
  bool AutoRecognize(const char16_t* path, char16_t* extensionOut, int length);
  void CreateTextDump(bool on);
  void SetThumbNails(OXU::ThumbNailType type);
  void SetThumbNailSize(int size);
  void CreatePageSizes(bool on);
  void MetricPageSizes(bool on);
  void CompressDLFiles(bool on);
  void AddStamp(const char16_t* imageFile, const char16_t* text, StampPosition position);
  void AddDocLink(const DLDocLink& link);
  void AddHyperLink(double a, double b, int page, OXU::DLDocLinkType type, const char16_t* text1,
                    const char16_t* text2, const char16_t* text3, double c, double d);
  void InsertDocLinks(const DocLinkList* links);
  void ConvertAllPages();
  void ConvertSinglePage(int page);
  int GetTotalPageCount();
  void CloseSourceFile();
  void FinishDocument();

  int GetState() const { return state_; }
  bool HasDocument() const { return document_ != nullptr; }
  const OXU::DLString& GetFormat() const { return format_; }

  // IGeneratorReport_Callback
  bool ReportMessage(const OXU::DLMessageRecord* message) override;
  bool ReportProgress(uint8_t percent, int page, int pageCount) override;
  void ReportLoaderComment(const char16_t* text) override;

 private:
  // Deletes the document, goes back to idle (the current directory with it) and throws.
  [[noreturn]] void Fail(ExceptionCode code);
  void RequireState(bool allowed);
  void RequireDocument();
  OXU::ZODGenerator* Generator();
  // The format of the path (none: of the current source), without its leading point.
  OXU::DLString DetermineFormat(const char16_t* path);

  std::unique_ptr<OXU::ZODElaborateDocument> document_;
  OXU::DLString outputFolder_;
  OXU::DLString sourcePath_;
  OXU_FILE* memorySource_ = nullptr;
  OXU::DLString xdlPath_;
  OXU::DLString csfPath_;
  OXU::DLString sourceName_;
  OXU::DLString format_;
  std::optional<CurrentDirectoryGuard> directory_;
  bool autoRecognize_ = true;
  int state_ = kIdle;
  IPagewrightStatus* status_;
  CAutoRecognize recognizer_;
  OXU::CRedlineableDisplayListApp app_;
  CDLUIDoNothingCallback uiCallback_;
};

}  // namespace Pagewright
