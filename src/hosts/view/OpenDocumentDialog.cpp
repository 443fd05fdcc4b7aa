#include "hosts/view/OpenDocumentDialog.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>

#include "generator/CGeneratorDoNothingCallback.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/commdlg/CommDlg.h"

namespace oxu::view {
namespace {

constexpr DISPID kFileLoaded = 1, kFileClosed = 2, kRequestOpenFileGUI = 10;
// The control's request kind of the document to open, which the host answers itself.
constexpr LONG kOpenDocumentRequest = 0;
constexpr int kPathCapacity = 4096;
constexpr const char16_t* kNoDocumentTitle = u"oxu-view";

// The families a kind belongs to by its extension; kinds of none of them are grouped by the
// loader that reads them.
struct Family {
  const char* description;
  std::initializer_list<const char*> extensions;
};
const Family kFamilies[] = {
    {"PDF documents", {"pdf"}},
    {"Office documents", {"rtf", "doc", "docx", "docm", "dot", "dotx", "dotm", "odt", "ott", "ods", "odp", "xls",
                          "xlsx", "xlsm", "ppt", "pptx", "pps", "ppsx", "wpd", "wps"}},
    {"Text files", {"txt", "text", "csv"}},
    {"Pictures", {"png", "jpg", "jpeg", "jpe", "bmp", "dib", "gif", "tif", "tiff"}},
};

std::u16string Patterns(const std::vector<std::string>& extensions) {
  std::u16string patterns;
  for (const std::string& extension : extensions) patterns += (patterns.empty() ? u"*." : u";*.") + kernel::FromUtf8(extension);
  return patterns;
}

void Add(std::vector<OpenFilter>& filters, const std::string& description, const std::vector<std::string>& extensions) {
  if (extensions.empty()) return;
  const std::u16string patterns = Patterns(extensions);
  filters.push_back({kernel::FromUtf8(description) + u" (" + patterns + u")", patterns});
}

// Description, zero, patterns, zero for each type, and a closing zero.
std::u16string FilterText(const std::vector<OpenFilter>& filters) {
  std::u16string text;
  for (const OpenFilter& filter : filters) {
    text += filter.description;
    text.push_back(u'\0');
    text += filter.patterns;
    text.push_back(u'\0');
  }
  text.push_back(u'\0');
  return text;
}

// The folder of a document's name; empty for a name without one (the dialog starts in the
// current folder then).
std::u16string FolderOf(const std::u16string& name) {
  const size_t slash = name.find_last_of(u'/');
  if (slash == std::u16string::npos) return {};
  return slash == 0 ? u"/" : name.substr(0, slash);
}

}  // namespace

std::vector<OpenFilter> OpenFilters(const hostio::SourceKinds& kinds) {
  std::vector<OpenFilter> families;
  Add(families, "Packages and containers", kinds.own);
  std::set<std::string> read;
  for (const auto& [loader, extensions] : kinds.byLoader) read.insert(extensions.begin(), extensions.end());
  const auto inFamily = [](const std::string& extension) {
    return std::any_of(std::begin(kFamilies), std::end(kFamilies), [&](const Family& family) {
      return std::find(family.extensions.begin(), family.extensions.end(), extension) != family.extensions.end();
    });
  };
  // A family's kinds in its own order, whichever loaders read them.
  for (const Family& family : kFamilies) {
    std::vector<std::string> extensions;
    for (const char* extension : family.extensions)
      if (read.count(extension) > 0) extensions.push_back(extension);
    Add(families, family.description, extensions);
  }
  for (const auto& [loader, extensions] : kinds.byLoader) {
    std::vector<std::string> rest;
    std::copy_if(extensions.begin(), extensions.end(), std::back_inserter(rest), std::not_fn(inFamily));
    Add(families, "Documents of the " + loader.substr(0, loader.rfind(".dll")) + " loader", rest);
  }

  std::vector<OpenFilter> filters;
  std::u16string all;
  for (const OpenFilter& family : families) all += (all.empty() ? u"" : u";") + family.patterns;
  if (!all.empty()) filters.push_back({u"All supported files", all});
  filters.insert(filters.end(), families.begin(), families.end());
  filters.push_back({u"All files (*.*)", u"*.*"});
  return filters;
}

DocumentOpening::DocumentOpening(IOrlixClientXView_1* viewer, HWND host, std::vector<OpenFilter> filters)
    : viewer_(viewer), host_(host), filters_(std::move(filters)) {}

HRESULT DocumentOpening::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  switch (id) {
    case kRequestOpenFileGUI: ChooseAndOpen(); break;
    case kFileLoaded:
      if (params != nullptr && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR) {
        const BSTR name = params->rgvarg[0].bstrVal;
        const std::u16string document(name != nullptr ? name : u"", name != nullptr ? SysStringLen(name) : 0);
        folder_ = FolderOf(document);
        SetWindowTextW(host_, document.c_str());
      }
      break;
    case kFileClosed:
      SetWindowTextW(host_, kNoDocumentTitle);
      break;
    default: break;
  }
  return S_OK;
}

bool DocumentOpening::Listen(IUnknown* control) {
  auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control);
  if (!container || FAILED(container->FindConnectionPoint(_IOrlixClientXViewEvents_1::iid, point_.Receive())) ||
      FAILED(point_->Advise(GetUnknown(), &cookie_))) {
    point_ = nullptr;
    return false;
  }
  viewer_->RegisterFileIOEvent(kOpenDocumentRequest, 1);
  return true;
}

void DocumentOpening::Stop() {
  if (!point_) return;
  viewer_->RegisterFileIOEvent(kOpenDocumentRequest, 0);
  point_->Unadvise(cookie_);
  point_ = nullptr;
}

void DocumentOpening::ChooseAndOpen() {
  const std::u16string filter = FilterText(filters_);
  std::u16string file(kPathCapacity, u'\0');
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = host_;
  record.lpstrFilter = filter.c_str();
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = kPathCapacity;
  if (!folder_.empty()) record.lpstrInitialDir = folder_.c_str();
  record.lpstrTitle = u"Open File";
  record.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&record)) return;
  file.resize(std::char_traits<char16_t>::length(file.c_str()));
  folder_ = FolderOf(file);
  viewer_->put_Filename(com::Bstr(file).Get());
}

com::ComPtr<DocumentOpening> FollowDocuments(IUnknown* control, IOrlixClientXView_1* viewer, HWND host) {
  OXU::CGeneratorDoNothingCallback loaders(nullptr);
  auto opening = com::Make<DocumentOpening>(nullptr, viewer, host, OpenFilters(hostio::KindsRead(loaders)));
  if (!opening || !opening->Listen(control)) return {};
  return opening;
}

}  // namespace oxu::view
