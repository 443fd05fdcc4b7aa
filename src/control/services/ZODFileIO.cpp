// The file manager's life and the way it makes names local: existing files as they are, earlier
// downloads again, URLs downloaded into its private folder, and in integration routing what the
// integration manager supplies.
#include "control/services/ZODFileIO.h"

#include <cerrno>

#include "control/services/LoadLimits.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/files.h"
#include "platform/kernel/temp_files.h"
#include "platform/net/Net.h"

namespace OXU {
namespace {

constexpr int kCreateAttempts = 100;
constexpr int kMaxExtensionLength = 16;

// The extension a download's local file gets: the one of the name's last path segment (query
// and fragment of a URL left out), dot included, when it is a plain run of letters and digits;
// otherwise none, so nothing taken from a URL can reach the folder part of the file's path.
DLString DownloadExtension(const DLString& name) {
  const std::u16string_view text(name.GetData(), static_cast<size_t>(name.GetLength()));
  const std::u16string_view path = text.substr(0, text.find_first_of(u"?#"));
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos) return DLString();
  const std::u16string_view extension = path.substr(dot + 1);
  if (extension.empty() || extension.size() > kMaxExtensionLength) return DLString();
  for (const char16_t c : extension) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!plain) return DLString();
  }
  return DLString(path.data() + dot, static_cast<int>(extension.size() + 1));
}

bool Exists(const DLString& path) { return GetFileAttributesW(path.GetData()) != INVALID_FILE_ATTRIBUTES; }

DLString Hex(uint32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  char16_t text[9];
  for (int i = 7; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
  text[8] = u'\0';
  return DLString(text);
}

}  // namespace

// The routing starts as own dialogs; the control picks the real one right after construction.
ZODFileIO::ZODFileIO(HWND parent, IControlOwner* owner) : window_(parent), owner_(owner) {
  ResetRequestRouting();
  BuildFormatDescriptors();
  BuildRasterKinds();
  BuildOpenFilter();
}

ZODFileIO::~ZODFileIO() {
  DeleteFormatDescriptors();
  integrationManager_.reset();
  integrationReady_ = false;
  ClearDownloads();
  DeleteTempFiles();
  // Temporary outputs stay for whoever they were handed to; an emptied folder goes.
  if (privateFolder_.GetLength() != 0) RemoveDirectoryW(privateFolder_.GetData());
}

bool ZODFileIO::GetLocalSourceFile(DLString& name, DLString& kind, const uint8_t*& data, uint64_t& dataSize,
                                   DLString& documentKey, bool& byteRange) {
  if (integrationRouting_) {
    if (owner_ == nullptr || !integrationManager_) return false;
    return integrationManager_->RequestDocument(name, kind, data, dataSize, documentKey, byteRange);
  }
  const DLString original(name);
  if (!FetchFile(name)) return false;
  sourceWasDownloaded_ = !(name.GetLength() == original.GetLength() && name.EqualsNoCase(original));
  documentKey = name;
  return true;
}

bool ZODFileIO::FetchFile(DLString& name) {
  if (name.GetLength() == 0) return false;
  // A host that may not name local files gets URLs only.
  const bool localNamesAllowed = owner_ == nullptr || !owner_->CallerUntrusted();
  if (localNamesAllowed && Exists(name)) return true;
  for (const auto& [source, local] : downloads_) {
    if (source.GetLength() == name.GetLength() && source.EqualsNoCase(name) && Exists(local)) {
      name = local;
      return true;
    }
  }
  if (owner_ == nullptr) return false;
  const DLString local = Download(name);
  if (local.GetLength() == 0) return false;
  AddDownload(name, local);
  name = local;
  return true;
}

DLString ZODFileIO::Download(const DLString& name) {
  const DLString local = NewPrivateEntry(u"DL_", DownloadExtension(name), false);
  if (local.GetLength() == 0) return DLString();
  if (ZODTriadManager* triad = owner_->GetTriadManager()) {
    if (CSettings* settings = triad->GetApp().GetSettings()) ApplyLoadLimits(*settings);
  }
  if (FAILED(URLDownloadToFileW(nullptr, name.GetData(), local.GetData(), 0, nullptr)) || !Exists(local)) {
    DeleteFileW(local.GetData());
    return DLString();
  }
  return local;
}

const DLString& ZODFileIO::PrivateFolder() {
  // A name nobody can guess (mkdtemp): the temporary folder is shared with every user.
  if (privateFolder_.GetLength() == 0) {
    const std::u16string folder = kernel::CreateUniqueFolder(kernel::TempFolder(), u"oxu-files-");
    if (!folder.empty()) privateFolder_ = DLString((folder + u"/").c_str());
  }
  return privateFolder_;
}

DLString ZODFileIO::NewPrivateEntry(const char16_t* prefix, const DLString& suffix, bool folder) {
  const DLString& privateFolder = PrivateFolder();
  if (privateFolder.GetLength() == 0) return DLString();
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    DLString candidate(privateFolder);
    candidate += prefix;
    candidate += Hex(nextFileNumber_++);
    candidate += suffix;
    const int error = folder ? kernel::CreatePrivateFolder(candidate.GetData())
                             : kernel::CreatePrivateFile(candidate.GetData());
    if (error == 0) return candidate;
    if (error != EEXIST) return DLString();
  }
  return DLString();
}

DLString ZODFileIO::CreateTempFile(const DLString& extension) {
  DLString suffix;
  if (extension.GetLength() != 0) {
    suffix = u".";
    suffix += extension;
  }
  DLString file = NewPrivateEntry(u"TMP_", suffix, false);
  if (file.GetLength() != 0) tempFiles_.push_back(file);
  return file;
}

void ZODFileIO::AddDownload(const DLString& source, const DLString& localFile) {
  downloads_.emplace_back(source, localFile);
}

void ZODFileIO::ClearDownloads() {
  for (const auto& [source, local] : downloads_) {
    if (source.GetLength() == 0) continue;
    DeleteUrlCacheEntryW(source.GetData());
    DeleteFileW(local.GetData());
  }
  downloads_.clear();
}

void ZODFileIO::DeleteTempFiles() {
  for (const DLString& file : tempFiles_) {
    if (Exists(file)) DeleteFileW(file.GetData());
  }
  tempFiles_.clear();
}

bool ZODFileIO::FetchRelatedFile(DLString& name, const DLString& documentName, int value) {
  if (integrationRouting_) {
    if (owner_ == nullptr || !integrationManager_) return false;
    return integrationManager_->FetchRelatedFile(name, documentName, value);
  }
  return FetchFile(name);
}

bool ZODFileIO::FetchFileList(DLString& list) {
  if (list.GetLength() == 0) return false;
  DLString joined;
  DLString field;
  for (int i = 0; list.GetToken(field, i, u'*', 0, false); ++i) {
    if (!FetchFile(field)) return false;
    if (i > 0) joined += u"*";
    joined += field;
  }
  list = joined;
  return true;
}

bool ZODFileIO::FetchReviewMarkups(DLString& list) {
  if (!integrationRouting_) return FetchFileList(list);
  return owner_ != nullptr && integrationManager_ && integrationManager_->OpenMarkupsForReview(list);
}

bool ZODFileIO::FetchMarkupFile(DLString& name) {
  return integrationRouting_ ? FetchFromIntegration(name, &ZODIntegrationManager::OpenMarkupForEdit) : FetchFile(name);
}

bool ZODFileIO::FetchStampTemplateFile(DLString& name) {
  return integrationRouting_ ? FetchFromIntegration(name, &ZODIntegrationManager::OpenStampTemplate) : FetchFile(name);
}

bool ZODFileIO::FetchFromIntegration(DLString& name, bool (ZODIntegrationManager::*open)(DLString&, DLString&)) {
  DLString local;
  if (owner_ == nullptr || !integrationManager_ || !(integrationManager_.get()->*open)(name, local)) return false;
  name = local;
  return true;
}

bool SendRequestWithoutAnswer(const DLString& url) {
  HINTERNET session = InternetOpenW(u"OrlixXHTTPRequest", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (session == nullptr) return false;
  bool opened = false;
  // The canonical form only proves that the URL can be read as one.
  char16_t probe[2];
  DWORD needed = 2;
  InternetCanonicalizeUrlW(url.GetData(), probe, &needed, 0);
  if (needed != 0) {
    std::u16string canonical(needed + 1, u'\0');
    DWORD length = needed + 1;
    if (InternetCanonicalizeUrlW(url.GetData(), canonical.data(), &length, 0)) {
      HINTERNET request = InternetOpenUrlW(session, url.GetData(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
      if (request != nullptr) {
        InternetCloseHandle(request);
        opened = true;
      }
    }
  }
  InternetCloseHandle(session);
  return opened;
}

bool ZODFileIO::OpenUrl(const DLString& url) { return owner_ != nullptr && SendRequestWithoutAnswer(url); }

DLString ZODFileIO::MakeTempOutputPath(const DLString& fileName) {
  const std::u16string_view name(fileName.GetData(), static_cast<size_t>(fileName.GetLength()));
  if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\") != std::u16string_view::npos) {
    return DLString();
  }
  // Each output gets a folder of its own, so the name stays as given and no earlier file of
  // that name is ever written over.
  DLString folder = NewPrivateEntry(u"OXEO", DLString(), true);
  if (folder.GetLength() == 0) return DLString();
  // A path the system's file dialogs and callers could not hold is refused.
  if (folder.GetLength() + 1 + fileName.GetLength() > kMaxPathLength) {
    RemoveDirectoryW(folder.GetData());
    return DLString();
  }
  DLString path(folder);
  path += u"/";
  path += fileName;
  return path;
}

DLString MakeSafeFileName(const DLString& name, const DLString& replacement, const DLString& defaultExtension) {
  static constexpr const char16_t* kUnsafe[] = {u" | ", u"|", u"\\", u"/", u":", u"*", u"?", u"<", u">"};
  DLString safe(name);
  for (const char16_t* unsafe : kUnsafe) safe.Replace(unsafe, replacement.GetData());
  if (DLString(safe).GetExtension()[0] == u'\0') safe += defaultExtension;
  return safe;
}

DLString ZODFileIO::MakeDefaultOutputName(const DLString& extension) const {
  DLString title = owner_ != nullptr ? owner_->GetDocumentTitle(false) : DLString();
  DLString name(title.GetFileTitle());
  name += u"_";
  const char16_t* titleExtension = title.GetExtension();
  name += titleExtension[0] == u'.' ? titleExtension + 1 : titleExtension;
  name += extension;
  return MakeSafeFileName(name, u"+", extension);
}

}  // namespace OXU
