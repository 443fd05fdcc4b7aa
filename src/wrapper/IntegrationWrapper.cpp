/*
 * Fetches a plug-in's library when its record asks for it, loads it and binds the exported
 * functions that make and free its objects. Control runs from DownloadAndLoad to
 * LoadIntegrationDll, then to BindIntegration and only after that to BindEventHandler. The
 * integration object is required, while a module without the handler exports still loads. One
 * wrapper takes one module: once module_ is set, a further load is turned down.
 */
#include "wrapper/IntegrationWrapper.h"

#include <vector>

#include "http/Logger.h"
#include "http/WideText.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "wrapper/ComponentDownload.h"

namespace wrapper {

namespace {

void Log(int severity, const std::u16string& text) { http::Logger::GetInstance().Log(severity, text); }

}  // namespace

// Calls none of the plug-in's free functions: an object still alive here would keep pointing at
// code that FreeLibrary may unmap.
IntegrationWrapper::~IntegrationWrapper() {
  integration_ = nullptr;
  handler_ = nullptr;
  createIntegration_ = nullptr;
  freeIntegration_ = nullptr;
  if (module_ != nullptr) FreeLibrary(module_);
}

bool IntegrationWrapper::DownloadAndLoad(const std::u16string& name, const std::u16string& version,
                                         const std::u16string& folder, const std::u16string& url,
                                         const std::u16string& baseUrl, const PackageTrust& trust,
                                         std::u16string* error) {
  // The last four characters, lower-cased, name the component: "Sample2D" gives "le2d" and so
  // "download.url.integrationdllle2d". A shorter name is used whole, as substr would throw on a
  // start beyond the text.
  const std::u16string suffix = http::ToLower(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  const std::u16string file = name + u"_" + version + u".dll";
  // Installed as the shared object the module loader opens for that name (libX.so for X.dll).
  const std::u16string installed = kernel::FromUtf8(LibraryFilePath(file.c_str()));
  // All four parameters must end in the same suffix, since it ties them to one component. The
  // version is part of the file name too, hence the strict match.
  const ParameterMap params = {{u"download.url.integrationdll" + suffix, url},
                               {u"download.version.integrationdll" + suffix, version},
                               {u"download.strictversionmatch.integrationdll" + suffix, u"true"},
                               {u"download.destinationname.integrationdll" + suffix, installed}};
  std::vector<std::u16string> failures;
  if (!DownloadComponent(params, baseUrl, folder, trust, &failures)) {
    const std::u16string text = u"Failed to download  from :" + url + u": to -> " + folder;
    Log(http::kError, text);
    Log(http::kError, u"BASE URL = " + baseUrl);
    if (error) *error = text;
    return false;
  }
  // A separator is added only where the folder lacks one; an empty folder leaves the bare file
  // name instead of a path from the root.
  const std::u16string path = folder + (folder.empty() || folder.back() == u'/' ? u"" : u"/") + file;
  if (!LoadIntegrationDll(path)) {
    if (error) *error = u"Failed to load dll from " + path;
    Log(http::kError, u"Failed to load dll from " + path);
    return false;
  }
  return true;
}

// A failed binding leaves module_ set, so the library stays loaded until the destructor and a
// second call on this object fails at once.
bool IntegrationWrapper::LoadIntegrationDll(const std::u16string& path) {
  if (!path.empty() && module_ == nullptr) {
    module_ = LoadLibraryW(path.c_str());
    if (module_ == nullptr) Log(http::kError, u"Load integration dll failed");
    else if (BindIntegration() && BindEventHandler()) return true;
  }
  Log(http::kError, u"integration dll failed to load from -> " + path);
  return false;
}

bool IntegrationWrapper::BindIntegration() {
  if (!BindProcAddress(module_, "CreateIntegration", createIntegration_) ||
      !BindProcAddress(module_, "FreeIntegration", freeIntegration_)) {
    Log(http::kError, u"Integration dll does not have the right CIntegration interface");
    return false;
  }
  integration_ = createIntegration_();
  if (integration_ == nullptr) {
    createIntegration_ = nullptr;
    freeIntegration_ = nullptr;
    Log(http::kError, u"Failed to create an instance of Integration object");
    return false;
  }
  return true;
}

// Missing exports count as success because the handler is optional; exports that are there but
// return no object count as failure.
bool IntegrationWrapper::BindEventHandler() {
  if (!BindProcAddress(module_, "CreateOrlixXViewEventHandler", createHandler_) ||
      !BindProcAddress(module_, "FreeOrlixXViewEventHandler", freeHandler_)) {
    createHandler_ = nullptr;
    freeHandler_ = nullptr;
    Log(http::kWarning, u"Failed to create an instance of OrlixXViewEventHandler object");
    return true;
  }
  handler_ = createHandler_();
  if (handler_ == nullptr) {
    createHandler_ = nullptr;
    freeHandler_ = nullptr;
    Log(http::kError, u"Failed to create an instance of OrlixXViewEventHandler object");
    return false;
  }
  return true;
}

// The shutdown must come before the free, which ends the object. The member is cleared only when
// it is this very object, so GetIntegration does not return a freed one.
void IntegrationWrapper::ReleaseIntegration(OXU::CIntegration* integration) {
  if (freeIntegration_ == nullptr || integration == nullptr) return;
  integration->Intg_Shutdown();
  freeIntegration_(integration);
  if (integration == integration_) integration_ = nullptr;
}

int IntegrationWrapper::ReleaseEventHandler(COrlixXViewEventHandler* handler) {
  if (freeHandler_ == nullptr || handler == nullptr) return 0;
  freeHandler_(handler);
  if (handler == handler_) handler_ = nullptr;
  return 1;
}

}  // namespace wrapper
