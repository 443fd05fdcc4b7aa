#include "export/XDL2CSFManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "displaylist/document/PackageIndex.h"
#include "foundation/DLString.h"
#include "foundation/Guid.h"
#include "foundation/SystemFiles.h"
#include "foundation/WarningList.h"
#include "platform/kernel/files.h"
#include "platform/kernel/guid.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kWarningCreateCsf = 15;
constexpr int kWarningPackageEntry = 18;
constexpr size_t kTempPathCapacity = 1024;

void WarnPackageEntry(const char16_t* format, const std::u16string& path) {
  DLString message;
  message.Format(format, path.c_str());
  GetWarningList().AddWarning(kWarningPackageEntry, message);
}

// The whole of a regular file, or nothing. Only regular files are read: a device would never
// end and a FIFO would block the seal (it is opened without waiting for a writer); without
// `followLinks` a symbolic link is refused too, so that a package cannot name another file of
// the machine. The file is checked on the open handle, so that it cannot be swapped in between.
std::vector<uint8_t> ReadRegularFile(const char16_t* path, bool followLinks) {
  std::vector<uint8_t> data;
  const std::string native = kernel::NativePath(path);
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
  const int fd = ::open(native.c_str(), flags);
  if (fd < 0) {
    return data;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // What the file held when it was opened; one that grows meanwhile does not make the seal grow.
    data.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < data.size()) {
      const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    data.resize(done);
  }
  ::close(fd);
  return data;
}

std::u16string Wide(const DLString& text) {
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

// The folder of a path with its trailing separator (empty for a bare name).
std::u16string FolderOf(const char16_t* path) {
  DLString text(path);
  const char16_t* folder = text.GetFolder();
  return folder != nullptr ? folder : u"";
}

std::u16string FileNameOf(const std::u16string& path) { return DLString(path.c_str()).GetFileName(); }

// Entry names compare without regard to case.
std::u16string NameKey(const std::u16string& name) {
  DLString lower(name.c_str());
  lower.MakeLower();
  return Wide(lower);
}

CSCFString NewRecordName() {
  GUID guid{};
  CoCreateGuid(&guid);
  return CSCFString(System::Guid(guid).ToString().c_str());
}

// A package file the index names, with the kind of entry that carries it.
struct PackagePart {
  uint32_t kind;
  std::u16string name;
};

// The files of a package in the order they are sealed. Version 2 packages list every file that
// is not a page under "Files"; older ones name the text index and fonts on the root and the
// rasters under each page. Page-own fonts of an older package with a shared font file are not
// sealed: they go to `unsealed`.
std::vector<PackagePart> ListPackageParts(const PackageIndex& index, std::vector<std::u16string>& unsealed) {
  std::vector<PackagePart> parts;
  const auto add = [&](uint32_t kind, const DLString& name) {
    if (name.GetLength() > 0) {
      parts.push_back({kind, Wide(name)});
    }
  };
  if (index.majorVersion > 1) {
    for (const PackagePageEntry& page : index.pages) {
      add(kSCFEntryPage, page.pageId);
    }
    for (const DLString& file : index.files) {
      add(kSCFEntryReferencedFile, file);
    }
    return parts;
  }
  add(kSCFEntryReferencedFile, index.textIndex);
  add(kSCFEntryReferencedFile, index.fontFile);
  const bool sharedFonts = index.fontFile.GetLength() > 0;
  for (const PackagePageEntry& page : index.pages) {
    add(kSCFEntryPage, page.pageId);
    if (!sharedFonts) {
      add(kSCFEntryReferencedFile, page.fontFile);
    } else if (page.fontFile.GetLength() > 0) {
      unsealed.push_back(Wide(page.fontFile));
    }
    for (const DLString& raster : page.rasterIds) {
      add(kSCFEntryReferencedFile, raster);
    }
  }
  return parts;
}

}  // namespace

bool CXDL2CSFManager::PublishWithSecurityFile(const char16_t* securityFile, const char16_t* indexPath,
                                              const char16_t* csfPath, const char16_t* thumbnailPath,
                                              const std::vector<std::u16string>* additionalFiles) {
  std::shared_ptr<CSCFDataSecurity> record;
  CSFBannerText bannerText;
  if (!ReadSecurityFile(securityFile, record, bannerText)) {
    return false;
  }
  return WritePackage(std::move(record), &bannerText, indexPath, csfPath, true, thumbnailPath,
                      additionalFiles);
}

void CXDL2CSFManager::ForgetPackage() {
  addedNames_.clear();
  sourcesToDelete_.clear();
}

bool CXDL2CSFManager::WritePackage(std::shared_ptr<CSCFDataSecurity> record,
                                   const CSFBannerText* bannerText, const char16_t* indexPath,
                                   const char16_t* csfPath, bool deleteSources,
                                   const char16_t* thumbnailPath,
                                   const std::vector<std::u16string>* additionalFiles,
                                   const char16_t* unredactedIndexPath) {
  if (indexPath == nullptr || csfPath == nullptr) {
    return false;
  }
  // A redaction password is never dropped, and an unredacted view never left without one.
  const bool redactionPassword = record && !record->GetRedactionPassword().empty();
  if (redactionPassword != (unredactedIndexPath != nullptr)) {
    DLString message;
    message.Format(u"Failed to Create CSF file: %s", csfPath);
    GetWarningList().AddWarning(kWarningCreateCsf, message);
    return false;
  }
  if (record) {
    if (record->GetName().GetByteSize() == 0) {
      record->SetName(NewRecordName());
    }
    SetSecurityRecord(record);
  }
  const int document = AddDocument(indexPath);
  bool sealed = AddThumbnail(document, thumbnailPath, indexPath, deleteSources);
  sealed = AddPackage(document, indexPath, deleteSources, false) && sealed;
  if (unredactedIndexPath != nullptr) {
    sealed = AddPackage(document, unredactedIndexPath, deleteSources, true) && sealed;
  }

  if (bannerText != nullptr && !bannerText->empty() && NoteAddedName(u"isobanners.xml")) {
    std::vector<uint8_t> data(bannerText->begin(), bannerText->end());
    data.push_back(0);
    sealed = AddEntryToDocument(CreateFileEntry(kSCFEntryReferencedFile, u"isobanners.xml", std::move(data)),
                                document) &&
             sealed;
  }
  if (additionalFiles != nullptr) {
    for (const std::u16string& path : *additionalFiles) {
      const std::u16string name = FileNameOf(path);
      if (!NoteAddedName(name)) {
        continue;
      }
      if (!AddFileEntry(document, name.c_str(), path.c_str())) {
        WarnPackageEntry(u"Failed to read reference file: %s", path);
        sealed = false;
      }
    }
  }

  // The package's files go only once the container holds them: a failed seal keeps them.
  sealed = sealed && Save(CSCFString(csfPath));
  if (sealed) {
    for (const std::u16string& source : sourcesToDelete_) {
      DeleteFileW(source.c_str());
    }
  }
  ForgetPackage();
  return sealed;
}

// Only what the index names, once its names proved to be plain file names of its folder. An
// index that cannot be read leaves nothing to seal.
bool CXDL2CSFManager::AddPackage(int document, const char16_t* indexPath, bool deleteSources, bool unredacted) {
  PackageIndex index;
  if (!ReadPackageIndex(DLString(indexPath), index)) {
    WarnPackageEntry(u"Failed to read reference file: %s", indexPath);
    return false;
  }
  const std::u16string folder = FolderOf(indexPath);
  bool added = AddPackageFile(document, indexPath, u"index.xdl", kSCFEntryIndex, deleteSources, unredacted);
  std::vector<std::u16string> unsealed;
  for (const PackagePart& part : ListPackageParts(index, unsealed)) {
    added = AddPackageFile(document, folder + part.name, part.name, part.kind, deleteSources, unredacted) && added;
  }
  if (deleteSources) {
    for (const std::u16string& name : unsealed) {
      sourcesToDelete_.push_back(folder + name);
    }
  }
  return added;
}

bool CXDL2CSFManager::NoteAddedName(const std::u16string& name) { return addedNames_.insert(NameKey(name)).second; }

bool CXDL2CSFManager::AddPackageFile(int document, const std::u16string& path, const std::u16string& name,
                                     uint32_t kind, bool deleteSource, bool unredacted) {
  // The unredacted view's files keep their names apart from the redacted ones.
  if (!NoteAddedName(unredacted ? scf::kUnredactedPrefix + name : name)) {
    return true;
  }
  if (!AddFileEntryFrom(document, name.c_str(), path.c_str(), kind, deleteSource, false, unredacted)) {
    WarnPackageEntry(u"Failed to read reference file: %s", path);
    return false;
  }
  return true;
}

bool CXDL2CSFManager::AddThumbnail(int document, const char16_t* thumbnailPath, const char16_t* indexPath,
                                   bool deleteSources) {
  if (thumbnailPath != nullptr && thumbnailPath[0] != u'\0') {
    if (!AddFileEntryEx(document, u"thumbnail", thumbnailPath, kSCFEntryThumbnail, deleteSources)) {
      WarnPackageEntry(u"Failed to read thumbnail file: %s", thumbnailPath);
      return false;
    }
    return true;
  }
  char16_t base[kTempPathCapacity];
  if (!System::CreateTempFile(nullptr, base, kTempPathCapacity)) {
    return true;
  }
  bool added = true;
  if (CreateThumbnailsWithService(indexPath, base)) {
    const std::u16string image = std::u16string(base) + u".jpg";
    added = AddFileEntryEx(document, u"thumbnail", image.c_str(), kSCFEntryThumbnail, false);
    if (!added) {
      WarnPackageEntry(u"Failed to read thumbnail file: %s", image);
    }
    DeleteFileW(image.c_str());
  }
  DeleteFileW(base);
  return added;
}

bool CXDL2CSFManager::AddFileEntry(int document, const char16_t* name, const char16_t* path) {
  return AddFileEntryEx(document, name, path, kSCFEntryAdditionalFile, false);
}

bool CXDL2CSFManager::AddFileEntryEx(int document, const char16_t* name, const char16_t* path, uint32_t kind,
                                     bool deleteSource) {
  return AddFileEntryFrom(document, name, path, kind, deleteSource, true);
}

bool CXDL2CSFManager::AddFileEntryFrom(int document, const char16_t* name, const char16_t* path, uint32_t kind,
                                       bool deleteSource, bool followLinks, bool unredacted) {
  if (path == nullptr) {
    return false;
  }
  std::vector<uint8_t> data = ReadRegularFile(path, followLinks);
  bool added = false;
  if (!data.empty()) {
    if (kind == kSCFEntryThumbnail) {
      added = AddThumbnailEntry(std::move(data)) >= 0;
    } else if (unredacted) {
      added = AddEntryToDocument(CreateUnredactedEntry(kind, name, std::move(data)), document);
    } else {
      added = AddEntryToDocument(CreateFileEntry(kind, name, std::move(data)), document);
    }
  }
  if (deleteSource) {
    sourcesToDelete_.push_back(path);
  }
  return added;
}

}  // namespace OXU
