// A plug-in for the wrapper's tests: its integration object answers nothing but its description
// ("Generic") and the signature strings, and its viewer event handler writes every call it gets
// as a line into the file that OXU_RECORDING_PLUGIN_LOG names. A handler operation with an answer
// writes the text of OXU_RECORDING_PLUGIN_<EVENT> (when set) into its first output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/services/CIntegrationForwarder.h"
#include "integration/COrlixXViewEventHandler.h"
#include "platform/kernel/utf16_path.h"

namespace {

void Record(const std::string& line) {
  const char* path = std::getenv("OXU_RECORDING_PLUGIN_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string Text(BSTR text) { return kernel::ToUtf8(com::BstrView(text)); }
std::string Text(const OXU::CIntegration::Text& text) { return kernel::ToUtf8(text.View()); }

// The answer the test set for an event, into the output.
void Answer(const char* event, BSTR* output) {
  const char* answer = std::getenv((std::string("OXU_RECORDING_PLUGIN_") + event).c_str());
  if (answer && output) *output = SysAllocString(kernel::FromUtf8(answer).c_str());
}

class RecordingIntegration final : public OXU::CIntegrationForwarder<RecordingIntegration> {
 public:
  Text Intg_GetIntegrationDescr() override { return Text(u"Generic"); }
  bool Intg_RequestSignatureStrings(const Text& user, const Text&, const Text&, Text& signatureImage, Text&, Text&,
                                    Text& name, Text&, bool& suppress, bool& handled) override {
    Record("integration RequestSignatureStrings " + ::Text(user));
    if (std::getenv("OXU_RECORDING_PLUGIN_SIGNATURE")) {
      signatureImage = Text(u"sig.png");
      name = Text(u"Ann");
      suppress = true;
      handled = true;
    }
    return true;
  }
  bool Intg_SignatureItemsCreated(const Text& user, const Text&, const Text&, const Text& signatureImage,
                                  const Text&, const Text&, const Text& name, const Text&) override {
    Record("integration SignatureItemsCreated " + ::Text(user) + " " + ::Text(signatureImage) + " " + ::Text(name));
    return true;
  }
  void Intg_Shutdown() override { Record("integration Shutdown"); }

 private:
  friend class OXU::CIntegrationForwarder<RecordingIntegration>;
  template <class Call>
  bool Forward(Call) {
    return false;
  }
};

class RecordingHandler final : public COrlixXViewEventHandler {
 public:
  bool SetViewerInterface(IUnknown* viewer) override {
    Record(viewer ? "handler SetViewerInterface viewer" : "handler SetViewerInterface null");
    return true;
  }
  void SetParams(const std::map<std::u16string, std::u16string>&) override { Record("handler SetParams"); }
  void SetParam(std::u16string name, std::u16string value) override {
    Record("handler SetParam " + kernel::ToUtf8(name) + "=" + kernel::ToUtf8(value));
  }
  void FileLoaded(BSTR name) override { Record("handler FileLoaded " + Text(name)); }
  void ControlInitialized(long id) override { Record("handler ControlInitialized " + std::to_string(id)); }
  void BeforeCopy(long* proceed) override {
    Record("handler BeforeCopy " + std::to_string(*proceed));
    if (const char* answer = std::getenv("OXU_RECORDING_PLUGIN_BeforeCopy")) *proceed = std::atol(answer);
  }
  void RequestChangemarkText(BSTR* text, BSTR*) override {
    Record("handler RequestChangemarkText");
    Answer("RequestChangemarkText", text);
  }
  void RequestSignatureStrings(BSTR user, BSTR, BSTR, BSTR* signature, BSTR*, BSTR*, BSTR*, BSTR*, BSTR* handled,
                               BSTR*) override {
    Record("handler RequestSignatureStrings " + Text(user));
    Answer("RequestSignatureStrings", handled);
    Answer("RequestSignatureStringsFile", signature);
  }
  void AllSigned(BSTR, long, long, BSTR, BSTR* warning) override {
    Record("handler AllSigned");
    Answer("AllSigned", warning);
  }
  void ReportSignatureStringsUpdate(BSTR user, BSTR, BSTR, BSTR*, BSTR*, BSTR*, BSTR*, BSTR*) override {
    Record("handler ReportSignatureStringsUpdate " + Text(user));
  }
  void RequestNetworkCSFPassword(BSTR*) override { Record("handler RequestNetworkCSFPassword"); }
  void OrlixXParamsSet(BSTR) override { Record("handler OrlixXParamsSet"); }
};

}  // namespace

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT OXU::CIntegration* CreateIntegration() { return new RecordingIntegration(); }
PLUGIN_EXPORT void FreeIntegration(OXU::CIntegration* integration) { delete integration; }
PLUGIN_EXPORT COrlixXViewEventHandler* CreateOrlixXViewEventHandler() { return new RecordingHandler(); }
PLUGIN_EXPORT void FreeOrlixXViewEventHandler(COrlixXViewEventHandler* handler) { delete handler; }
