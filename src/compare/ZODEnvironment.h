// A document, its view and its controller without a window: the text compare report is typeset,
// paginated and exported inside one so that nothing of it reaches the viewer's screen. While it
// is attached, the viewer's application answers to the environment's own callbacks, which ask
// neither the user nor the host: page tokens come from the page being written, times from the
// clock, and every other question gets a fixed answer.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "foundation/DLString.h"
#include "export/DocumentExportController.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU {

class CDisplayListApp;
class ZODEnvironment;

// The environment's answers to the engine. A text search's page request makes the page's slot
// in the bound environment's document. Secure containers opened over the network get the
// password the owner set, and none when it set none.
class EnvironmentUICallback final : public CDLUIDoNothingCallback {
 public:
  ~EnvironmentUICallback() override;
  void Bind(ZODEnvironment* environment) { environment_ = environment; }
  ZODEnvironment* GetBinding() const { return environment_; }
  void SetNetworkPassword(const DLString& password) { password_ = password; }

  bool RequestPageForTextSearch(int, int page) override;
  bool GetNetworkDocumentPassword(char16_t* buffer, int capacity) override;

 private:
  ZODEnvironment* environment_ = nullptr;
  DLString password_;
};

class ZODEnvironment {
 public:
  // The warning that does not make an open fail.
  static constexpr int kHarmlessWarning = 36;

  ZODEnvironment();
  virtual ~ZODEnvironment();
  ZODEnvironment(const ZODEnvironment&) = delete;
  ZODEnvironment& operator=(const ZODEnvironment&) = delete;

  // Not owned; set before Attach.
  void SetApplication(CDisplayListApp* application) { application_ = application; }
  CDisplayListApp* GetApplication() const { return application_; }
  EnvironmentUICallback& GetUICallback() { return uiCallback_; }
  ZODElaborateDocument& GetDocument() { return document_; }
  ZODRedlineableView& GetView() { return view_; }
  ZODRedlineableController& GetController() { return controller_; }
  bool IsAttached() const { return attached_; }
  bool IsLinked() const { return linked_; }
  int32_t GetSecureStatus() const { return secureStatus_; }
  int32_t GetLastWarningCode() const { return lastWarning_; }

  // Installs the environment's callback in the application (keeping the one it had) and joins
  // document, view and controller to it. Nothing without an application or when attached.
  void Attach();
  // Joins view to document and controller to view only.
  void LinkTriad();
  // Undoes both; the application's own callback comes back.
  void Detach();

  // Opens a source into the document; a secure container is opened with the passwords (the
  // third unlocks its unredacted view). With a page of 0 or more the triad is linked, goes to
  // that page, and the open succeeds only when the page holds content. Fails too when the
  // process's warning list ends with a warning other than the harmless one.
  virtual bool Open(const DLString& path, int page, const DLString& password, const DLString& networkPassword,
                    const DLString& redactionPassword, bool fromMemory);
  virtual int AppendSourceDocument(const DLString& path, const DLString& type, int position, int count);
  virtual int BuildTableOfContents(const std::vector<ZODContentsEntry>& entries, const DLString& heading);
  // The document as a secure container, sealed under the security file's settings when it can
  // be read; the exporter's result (0 done).
  virtual int ExportCSF(const DLString& output, const DLString* securityFile);
  // The document as a PDF file; the exporter's result (0 done).
  virtual int ExportPDF(const DLString& output);

  // What an exporter of the document needs: the document with its (empty) markup side and
  // the application.
  DocumentExportController MakeExportController();

  // True when the process's warning list ends with a warning other than the harmless one
  // (whose code is kept). The list is left as it is.
  bool CheckWarnings();

 private:
  bool OpenFromMemory(const DLString& path, const DLString& password, const DLString& networkPassword,
                      const DLString& redactionPassword);
  bool OpenFromFile(const DLString& path, const DLString& password, const DLString& networkPassword,
                    const DLString& redactionPassword);
  // After an open with a page: whether that page is there with a header, an end and content.
  bool ShowsPage(int page);
  int RunExport(class ZODBaseExporter& exporter, const DLString& output);

  CGeneratorDoNothingCallback generatorCallback_{nullptr};
  EnvironmentUICallback uiCallback_;
  CDisplayListApp* application_ = nullptr;
  ZODElaborateDocument document_;
  ZODRedlineMarkupHost markups_{&document_};
  ZODRedlineableView view_;
  ZODRedlineableController controller_;
  bool attached_ = false;
  bool linked_ = false;
  int32_t secureStatus_ = 0;
  int32_t lastWarning_ = 0;
  CDLUICallback* savedCallback_ = nullptr;
  // The source while it is open from memory.
  std::vector<uint8_t> memoryFile_;
};

}  // namespace OXU
