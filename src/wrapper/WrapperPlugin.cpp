// The wrapper's plug-in: chosen by the launch parameters, installed beside the module and loaded;
// the control's CIntegration part hands the viewer's calls to it; the components and loader
// packages the parameters and documents need are installed on the way.
#include <vector>

#include "http/Logger.h"
#include "http/WideText.h"
#include "platform/crt16/locale_info.h"
#include "platform/res/Resources.h"
#include "wrapper/COrlixClientXWrapperCtrl.h"
#include "wrapper/ComponentDownload.h"
#include "wrapper/WrapperModule.h"

namespace wrapper {

namespace {

void Log(int severity, const std::u16string& text) { http::Logger::GetInstance().Log(severity, text); }

constexpr UINT kVersionString = 101;

// The user's three-letter language abbreviation, ENU for example.
std::u16string GetLanguageAbbreviation() {
  char16_t buffer[4] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, 4);
  return std::u16string(buffer);
}

// "_" + language inserted before the URL's last '.'; false without one.
bool WithLanguage(const std::u16string& url, const std::u16string& language, std::u16string& result) {
  const size_t dot = url.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  result = url.substr(0, dot) + u"_" + language + url.substr(dot);
  return true;
}

std::u16string ModuleString(UINT id) {
  char16_t buffer[64] = {};
  const int length = LoadStringW(WrapperInstance(), id, buffer, 64);
  return std::u16string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

bool COrlixClientXWrapperCtrl::LoadIntegrationPlugin() {
  const std::u16string url = m_params.GetIntegrationUrl(), version = m_params.GetIntegrationVersion();
  if (url.empty() || version.empty()) return true;
  const std::u16string language = GetLanguageAbbreviation();
  const std::u16string folder = m_params.GetDllPath();
  std::vector<std::u16string> languages{language};
  if (language != u"ENU") languages.push_back(u"ENU");
  for (const std::u16string& tried : languages) {
    std::u16string localUrl;
    if (!WithLanguage(url, tried, localUrl)) return false;
    if (IsSameIntegration(localUrl, version)) return true;
    std::u16string error;
    if (LoadIntegration(m_params.GetIntegrationDllName() + u"_" + tried, version, folder, localUrl, u"", &error)) {
      m_loadedIntegrationUrl = localUrl;
      m_loadedIntegrationVersion = version;
      return true;
    }
  }
  // What was loaded before stays loaded, and the names remembered stay its own.
  return false;
}

bool COrlixClientXWrapperCtrl::IsSameIntegration(const std::u16string& url, const std::u16string& version) const {
  return m_pIntegrationWrapper && url == m_loadedIntegrationUrl && version == m_loadedIntegrationVersion;
}

bool COrlixClientXWrapperCtrl::LoadIntegration(const std::u16string& name, const std::u16string& version,
                                               const std::u16string& folder, const std::u16string& url,
                                               const std::u16string& baseUrl, std::u16string* error) {
  try {
    // The new plug-in is installed and loaded before the loaded one is let go, so a failed
    // reload keeps what worked.
    auto loading = std::make_unique<IntegrationWrapper>();
    if (http::ToLower(url).find(u"nullintegration") == std::u16string::npos) {
      if (!loading->DownloadAndLoad(name, version, folder, url, baseUrl, trust_, error)) {
        if (loading->GetIntegration()) loading->ReleaseIntegration(loading->GetIntegration());
        if (loading->GetEventHandler()) loading->ReleaseEventHandler(loading->GetEventHandler());
        return false;
      }
      if (loading->GetIntegration() == nullptr) return false;
    }
    ReleaseIntegration();
    m_pIntegrationWrapper = std::move(loading);
    m_pIntegration = m_pIntegrationWrapper->GetIntegration();
    m_pEventHandler = m_pIntegrationWrapper->GetEventHandler();
    if (m_pEventHandler) m_pEventHandler->SetViewerInterface(m_pView);
    return true;
  } catch (...) {
    return false;
  }
}

void COrlixClientXWrapperCtrl::ReleaseIntegration() {
  if (m_pIntegration && m_pIntegrationWrapper) m_pIntegrationWrapper->ReleaseIntegration(m_pIntegration);
  m_pIntegration = nullptr;
  if (m_pEventHandler && m_pIntegrationWrapper) m_pIntegrationWrapper->ReleaseEventHandler(m_pEventHandler);
  m_pEventHandler = nullptr;
  m_pIntegrationWrapper.reset();
}

// ---- components

bool COrlixClientXWrapperCtrl::DownloadResourceDll() {
  const std::u16string suffix = u"_" + GetLanguageAbbreviation();
  const std::u16string base = m_params.GetResourceUrl();
  const size_t slash = base.rfind(u'/');
  std::u16string url = (slash == std::u16string::npos ? std::u16string() : base.substr(0, slash + 1)) +
                       u"OrlixClientXResource" + suffix + u".bin";
  const std::u16string version = m_params.GetResourceVersion();
  auto parameters = [&](const std::u16string& lowerSuffix) {
    return ParameterMap{{u"download.url.orlixclientxresourcedll" + lowerSuffix, url},
                        {u"download.version.orlixclientxresourcedll" + lowerSuffix, version},
                        {u"download.strictversionmatch.orlixclientxresourcedll" + lowerSuffix, u"true"}};
  };
  if (!m_pIntegrationWrapper) return false;
  if (DownloadComponent(parameters(http::ToLower(suffix)), u"", m_params.GetDllPath(), trust_, nullptr)) return true;
  const size_t at = url.find(suffix);
  if (at != std::u16string::npos) url.replace(at, suffix.size(), u"_ENU");
  return DownloadComponent(parameters(u"_enu"), u"", m_params.GetDllPath(), trust_, nullptr);
}

void COrlixClientXWrapperCtrl::ReportDownloadFailures() {
  std::vector<std::u16string> failures;
  if (m_pIntegrationWrapper && DownloadComponent(m_params.Map(), u"", m_params.GetDllPath(), trust_, &failures))
    return;
  std::u16string text = u"The Following Download Failures Occurred:\r\n";
  for (const std::u16string& failure : failures) text += u"  " + failure + u"\r\n";
  Log(http::kTrace, text);
}

bool COrlixClientXWrapperCtrl::LoadersOnDemand_DownloadRequiredLoaders(const OXU::IntegrationTypeSet& extensions) {
  Log(http::kTrace, u"COrlixClientXWrapperCtrl::LoadersOnDemand_DownloadRequiredLoaders() called");
  ParameterMap needed;
  for (const OXU::IntegrationText& type : extensions) {
    const std::u16string extension = type.String();
    std::u16string name, url;
    if (!m_loaderMapping.GetDownloadParams(extension, name, url)) {
      Log(http::kError, u"Unable to find download param for '" + extension + u"' file type.");
      Log(http::kWarning,
          u"Unable to determine download URLs for all required loaders. No additional loaders will be downloaded.");
      return false;
    }
    if (m_params.HasParam(name)) {
      Log(http::kInformation, u"Already have download param for '" + extension + u"' file type.");
      continue;
    }
    Log(http::kInformation, u"Using " + name + u"=" + url + u" for '" + extension + u"' file type.");
    needed[name] = url;
    std::u16string versionKey = name;
    versionKey.replace(versionKey.find(u".url."), 5, u".version.");
    if (m_params.HasParam(versionKey)) {
      needed[versionKey] = m_params.GetParam(versionKey);
    } else {
      Log(http::kWarning, u"Using generated " + name + u" parameter," + u" but no " + versionKey +
                              u" parameter has been provided.");
    }
  }
  std::vector<std::u16string> failures;
  const bool result =
      m_pIntegrationWrapper && DownloadComponent(needed, u"", m_params.GetDllPath(), trust_, &failures);
  if (!result) {
    if (failures.empty()) {
      Log(http::kError, u"There was an error downloading required loaders.");
    } else {
      std::u16string text = u"The following downloads failed:";
      for (const std::u16string& failure : failures) text += u"\r\n" + failure;
      Log(http::kError, text);
    }
  }
  return result;
}

// ---- the CIntegration operations the wrapper adds to

OXU::CIntegration::Text COrlixClientXWrapperCtrl::Intg_GetIntegrationDescr() {
  OXU::CIntegration* plugin = m_pIntegration;
  if (plugin == nullptr) return {};
  return Text(u"Orlix! Client (Wrapper): " + ModuleString(kVersionString) + u"\n" +
              plugin->Intg_GetIntegrationDescr().String());
}

bool COrlixClientXWrapperCtrl::Intg_GetServerParams(OXU::IntegrationParameterMap& params) {
  OXU::CIntegration* plugin = m_pIntegration;
  if (plugin == nullptr || !plugin->Intg_GetServerParams(params)) return false;
  std::map<std::u16string, std::u16string> plain;
  for (const auto& [name, value] : params) plain[name.String()] = value.String();
  http::ApplyLoggingParameters(plain);
  if (m_pEventHandler) m_pEventHandler->SetParams(plain);
  return true;
}

bool COrlixClientXWrapperCtrl::Intg_Initialize(const OXU::IntegrationParameterMap& params, HWND parent,
                                               IUnknown* viewer) {
  OXU::CIntegration* plugin = m_pIntegration;
  if (plugin == nullptr) return false;
  return plugin->Intg_Initialize(params, parent, m_pView ? static_cast<IUnknown*>(m_pView) : viewer);
}

bool COrlixClientXWrapperCtrl::Intg_GetFile(const Text& docId, const Text& docVersion, int32_t index,
                                            Text& localPath, const uint8_t*& data, uint64_t& size, Text& extension,
                                            bool& byteRanges) {
  Log(http::kTrace, u"COrlixClientXWrapperCtrl::Intg_GetFile() called");
  OXU::CIntegration* plugin = m_pIntegration;
  if (plugin == nullptr) return false;
  OXU::IntegrationTypeSet types;
  if (!plugin->Intg_GetIntegrationLoaderDependencies(docId, docVersion, types))
    Log(http::kError, u"Unable to determine loader dependencies for this document.");
  else if (!LoadersOnDemand_DownloadRequiredLoaders(types))
    Log(http::kError, u"Unable to acquire the required file loaders.");
  const bool result = plugin->Intg_GetFile(docId, docVersion, index, localPath, data, size, extension, byteRanges);
  const std::u16string id = http::ToLower(docId.String());
  bool converted = false;
  if (id == http::ToLower(m_params.GetParam(u"docid"))) converted = m_params.GetBoolParam(u"convertonclient");
  else if (id == http::ToLower(m_params.GetParam(u"comparedocid")))
    converted = m_params.GetBoolParam(u"compareconvertonclient");
  if (result && converted && !LoadersOnDemand_DownloadRequiredLoaders(OXU::IntegrationTypeSet{extension}))
    Log(http::kError, u"Unable to acquire the required file loaders.");
  return result;
}

}  // namespace wrapper
