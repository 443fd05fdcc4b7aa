// What the host reads and sets of the drawing loaders and of files: the cross-reference and font
// paths of the loaders' configuration, the warning levels of missing references and embedded
// files, a file's kind, the loader of the open document and the format table.
#include <iterator>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "generator/CLoaderConfiguration.h"
#include "generator/DLConfigManager.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

namespace {

constexpr unsigned kLoaderInfoUnavailable = 3611;
constexpr int kMaxWarningLevel = 2;

// Where each cross-reference path type lives in the loaders' configuration.
struct XRefPathPlace {
  const char16_t* loader;
  const char16_t* section;
  const char16_t* key;
};
constexpr XRefPathPlace kXRefPathPlaces[] = {
    {u"halven2dl.dll", u"HALVEN2DL", u"XrefPath"},
    {u"halven2dl.dll", u"HALVEN2DL", u"ShxPath"},
    {u"pindle2dl.dll", u"DGN", u"RFDIR"},
};

const XRefPathPlace* FindXRefPathPlace(LONG type) {
  return type >= 0 && type < static_cast<LONG>(std::size(kXRefPathPlaces)) ? &kXRefPathPlaces[type] : nullptr;
}

// "name|major.minor.revision.build", as a host reads a loader's name and version.
DLString LoaderInfoText(const DLString& name, const int version[4]) {
  DLString text = name;
  text += u"|";
  for (int part = 0; part < 4; ++part) {
    if (part > 0) text += u".";
    text += version[part];
  }
  return text;
}

// "scheme:" before any separator: a URL, which a loader's folder may not be.
bool HasScheme(const DLString& path) {
  for (int i = 0; i < path.GetLength(); ++i) {
    const char16_t c = path.GetAt(i);
    if (c == u':') return i > 1;
    if (c == u'/' || c == u'\\') return false;
  }
  return false;
}

}  // namespace

bool COrlixXView::GetLoaderParameter(const DLString& loader, const DLString& section, const DLString& key,
                                     DLString& value) {
  CLoaderConfiguration configuration;
  return configuration.Load(loader, this) && configuration.GetParameter(section, key, value);
}

bool COrlixXView::SetLoaderParameter(const DLString& loader, const DLString& section, const DLString& key,
                                     const DLString& value) {
  CLoaderConfiguration configuration;
  return configuration.Load(loader, this) && configuration.SetParameter(section, key, value) == kSetValueDone &&
         configuration.Save();
}

HRESULT COrlixXView::GetXRefPath(LONG PathType, BSTR* Path) {
  const XRefPathPlace* place = FindXRefPathPlace(PathType);
  DLString value;
  if (place == nullptr || !GetLoaderParameter(place->loader, place->section, place->key, value)) return S_OK;
  return Answer(value, Path);
}

HRESULT COrlixXView::SetXRefPath(LONG PathType, BSTR Path) {
  const XRefPathPlace* place = FindXRefPathPlace(PathType);
  const DLString value = FromBstr(Path);
  // A host marked safe for untrusted callers may not point the loaders at other folders.
  if (place == nullptr || CallerUntrusted() || HasScheme(value)) return S_OK;
  SetLoaderParameter(place->loader, place->section, place->key, value);
  return S_OK;
}

int COrlixXView::GetXRefWarningLevel(int pathType) {
  if (!parameters) return 0;
  const int level = parameters->GetPersistedSettings().GetXRefWarningLevel(pathType);
  return level >= 0 && level <= kMaxWarningLevel ? level : 0;
}

HRESULT COrlixXView::GetXRefWarningLevel(LONG PathType, INT* Level) {
  if (Level != nullptr) *Level = GetXRefWarningLevel(static_cast<int>(PathType));
  return S_OK;
}

HRESULT COrlixXView::SetXRefWarningLevel(LONG PathType, INT Level) {
  if (parameters && Level >= 0 && Level <= kMaxWarningLevel)
    parameters->GetPersistedSettings().SetXRefWarningLevel(static_cast<int32_t>(PathType), Level);
  return S_OK;
}

HRESULT COrlixXView::get_EmbeddedFileWarningLevel(INT* result) {
  if (result != nullptr) *result = parameters ? parameters->GetPersistedSettings().GetEmbeddedFileWarningLevel() : 0;
  return S_OK;
}

HRESULT COrlixXView::put_EmbeddedFileWarningLevel(INT value) {
  if (parameters && value >= 0 && value <= kMaxWarningLevel)
    parameters->GetPersistedSettings().SetEmbeddedFileWarningLevel(value);
  return S_OK;
}

HRESULT COrlixXView::GetDocumentExtension(BSTR Filepath, BSTR* Extension) {
  const DLString path = FromBstr(Filepath);
  DLString kind;
  if (fileIO && !RecognizeFileKind(ControlModule(), path, kind)) {
    path.SplitPath(nullptr, nullptr, nullptr, &kind);
    if (kind.GetAt(0) == u'.') kind = kind.Mid(1, kind.GetLength() - 1);
  }
  return Answer(kind.GetLength() > 0 ? kind : DLString(u"Unknown"), Extension);
}

HRESULT COrlixXView::GetDocumentContent(BSTR Filepath, INT* Content) {
  if (Content != nullptr) *Content = 0;
  // An untrusted caller may not probe the local files.
  if (!fileIO || !triadManager || !parameters || CallerUntrusted()) return S_OK;
  CDLOXElaborateDocument document;
  document.SetOwner(&triadManager->GetApp());
  document.SetReportCallback(this);
  CPersistedSettings& settings = parameters->GetPersistedSettings();
  const int32_t level = settings.GetEmbeddedFileWarningLevel();
  settings.SetEmbeddedFileWarningLevel(1);
  const bool opened = document.OpenSourceFile(FromBstr(Filepath), DLString());
  const int content = document.GetContentType();
  if (Content != nullptr) *Content = opened && content == 0 ? 1 : content;
  settings.SetEmbeddedFileWarningLevel(level);
  errorManager->Clear();
  return S_OK;
}

HRESULT COrlixXView::GetDocumentLoaderInfo(BSTR* Info) {
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (!documentOpen || document == nullptr) return S_OK;
  DLString name;
  int version[4] = {};
  if (!document->ZODDocument::GetLoaderInfo(name, version)) return Answer(LoadResourceString(*this, kLoaderInfoUnavailable), Info);
  return Answer(LoaderInfoText(name, version), Info);
}

HRESULT COrlixXView::GetMarkupLoaderInfo(BSTR MrkName, BSTR* Info) {
  // The file is read into a document of its own, which no view shows and nothing keeps. An
  // untrusted caller may not probe the local files.
  if (triadManager && !CallerUntrusted()) {
    ZODRedlineDocument markups;
    markups.SetOwner(&triadManager->GetApp());
    DLString name = FromBstr(MrkName);
    const bool read = name.GetLength() > 0 && markups.Open(name, 0);
    if (errorManager) errorManager->Clear();
    if (read && markups.GetFileDriverName().GetLength() > 0)
      return Answer(LoaderInfoText(markups.GetFileDriverName(), markups.GetFileDriverVersion()), Info);
  }
  return Answer(LoadResourceString(*this, kLoaderInfoUnavailable), Info);
}

HRESULT COrlixXView::get_FileIsQIV(LONG* result) {
  return AnswerFlag(documentOpen && rightsInfo && rightsInfo->IsQivFile(), result);
}

HRESULT COrlixXView::FormatEnabled(LONG /*FormatID*/, LONG* pVal) { return AnswerFlag(fileIO != nullptr, pVal); }

HRESULT COrlixXView::FormatExtensions(LONG FormatID, BSTR* pVal) {
  return fileIO ? Answer(fileIO->FormatExtensions(FormatID), pVal) : S_OK;
}

HRESULT COrlixXView::FormatDescription(LONG FormatID, BSTR* pVal) {
  return fileIO ? Answer(fileIO->FormatDescription(FormatID), pVal) : S_OK;
}

}  // namespace OXU
