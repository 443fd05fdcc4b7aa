// Help: through the host, through a help address, or through the local help file beside the
// control's module; the language resources that the help file follows; and the query that
// describes the installed product to its information pages.
#include <string>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "foundation/FileIO.h"
#include "platform/com/Bstr.h"
#include "platform/com/dispatch/Dispatch.h"
#include "platform/crt16/locale_info.h"
#include "platform/kernel/modules.h"
#include "platform/res/Resources.h"
#include "platform/shell/shell.h"

namespace OXU {

namespace {

constexpr unsigned kLocalizationString = 716;
constexpr const char16_t* kDefaultHelpFileName = u"\\OrlixWebhelp.chm";
constexpr int kMaxHelpPath = 260;

// The folder of the control's module, without its final separator.
DLString ModuleFolder() {
  char16_t path[kMaxHelpPath + 1] = {};
  const DWORD length = GetModuleFileNameW(ControlModule(), path, kMaxHelpPath);
  int end = static_cast<int>(length);
  while (end > 0 && path[end - 1] != u'/' && path[end - 1] != u'\\') --end;
  return DLString(path, end > 0 ? end - 1 : 0);
}

// A help file name stays beside the module: one leading separator at most, none inside, no
// drive or scheme.
bool StaysBesideModule(const DLString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name.GetAt(i);
    if (c == u':' || ((c == u'/' || c == u'\\') && i > 0)) return false;
  }
  return name.GetLength() > 1 || (name.GetLength() == 1 && name.GetAt(0) != u'/' && name.GetAt(0) != u'\\');
}

// The base name with "_" and the language before its first ".chm", or at its start.
DLString HelpFileName(const DLString& baseName, const DLString& language) {
  const int extension = baseName.Find(u".chm");
  const int at = extension >= 0 ? extension : 0;
  DLString name = baseName.Left(at);
  name += u"_";
  name += language;
  name += baseName.Mid(at, baseName.GetLength() - at);
  return name;
}

bool IsReadable(const DLString& path) {
  System::FileIOStandard io;
  void* file = io.Open(path.GetData(), u"rb");
  if (file == nullptr) return false;
  io.Close(file);
  return true;
}

}  // namespace

DLString COrlixXView::ResourceLanguage(bool forceEnglish) {
  char16_t abbreviation[16] = {};
  if (!forceEnglish && GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, 16) > 0)
    return DLString(abbreviation);
  return DLString(u"ENU");
}

bool COrlixXView::LoadLanguageResources(bool forceEnglish) {
  const DLString language = ResourceLanguage(forceEnglish);
  DLString library = ModuleFolder();
  library += u"/OrlixClientXResource_";
  library += language;
  library += u".dll";
  const HMODULE loaded = LoadLibraryW(library.GetData());
  if (resourceLibrary != nullptr) FreeLibrary(resourceLibrary);
  resourceLibrary = loaded;  // null: the control's own resources serve
  ApplyResourceLocale();
  return FindHelpFile(language) || FindHelpFile(DLString(u"ENU"));
}

bool COrlixXView::FindHelpFile(const DLString& language) {
  DLString baseName(kDefaultHelpFileName);
  if (parameters) {
    const DLString alternate = parameters->GetValue(DLString(u"alternatehelpfilebasename")).text;
    if (alternate.GetLength() > 0) baseName = alternate;
  }
  if (!StaysBesideModule(baseName)) return false;
  DLString path = ModuleFolder();
  path += HelpFileName(baseName, language);
  if (path.GetLength() > kMaxHelpPath) return false;
  if (!IsReadable(path)) return false;
  helpFilePath = path;
  return true;
}

void COrlixXView::DisplayHelpTopic(int topic) {
  if (hostShowsHelp) {
    viewEvents.Fire_DisplayHelp(topic);
    return;
  }
  if (launchUrlHelp) {
    if (helpUrl.GetLength() == 0) return;
    DLString url = helpUrl;
    url += u"?HContext=";
    url += topic;
    LaunchHyperlink(url, false);
    return;
  }
  if (helpFilePath.GetLength() > 0) oxu::shell::ShowHelp(std::u16string_view(helpFilePath.GetData()), topic);
}

HRESULT COrlixXView::DisplayHelpTopic(SHORT topic) {
  DisplayHelpTopic(static_cast<int>(topic));
  return S_OK;
}

HRESULT COrlixXView::get_RequestHelpDisplay(LONG* result) { return AnswerFlag(hostShowsHelp, result); }

HRESULT COrlixXView::put_RequestHelpDisplay(LONG value) {
  hostShowsHelp = value != 0;
  return S_OK;
}

HRESULT COrlixXView::get_LaunchUrlHelp(LONG* result) { return AnswerFlag(launchUrlHelp, result); }

HRESULT COrlixXView::put_LaunchUrlHelp(LONG value) {
  launchUrlHelp = value != 0;
  return S_OK;
}

HRESULT COrlixXView::get_HelpUrl(BSTR* result) { return Answer(helpUrl, result); }

HRESULT COrlixXView::put_HelpUrl(BSTR value) {
  helpUrl = FromBstr(value);
  return S_OK;
}

DLString COrlixXView::BuildProductInfoQuery(int topic) {
  DLString version;
  if (const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer()) {
    answer->put_Answer(com::Bstr(u"").Get());
    viewEvents.Fire_RequestVersionForUrl(answer.Get());
    version = ReadAnswer(answer.Get());
  }
  if (version.GetLength() == 0) version = versionString;
  DLString query(u"productname=");
  query += kProductName;
  query += u"&version=";
  query += version;
  query += u"&localization=";
  query += LoadResourceString(*this, kLocalizationString);
  if (topic >= 0) {
    query += u"&TopicID=";
    query += topic;
  }
  return query;
}

}  // namespace OXU
