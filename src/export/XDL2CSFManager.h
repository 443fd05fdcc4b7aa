// Seals a written package (its index file with the page, font, raster and text-index files
// beside it) into one secure container: the package's files become entries, the security
// record carries the rights, dates and password verifiers, the banner definition travels as
// "isobanners.xml", and a thumbnail image goes along when one can be had.
//
// Only files that the package index names by plain file names in the index's own folder are
// read, so an index cannot pull any other local file into a container.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "displaylist/document/SCFManager.h"

namespace OXU {

class CXMLElement;

// The banner definition as it is stored: UTF-8 bytes of an XML document.
using CSFBannerText = std::string;

class CXDL2CSFManager : public COXUSCFManager {
 public:
  // Reads the security-settings file, then seals the package with delete sources set. False
  // when the settings cannot be read, a required network password was not given, or the
  // package could not be sealed.
  bool PublishWithSecurityFile(const char16_t* securityFile, const char16_t* indexPath,
                               const char16_t* csfPath, const char16_t* thumbnailPath,
                               const std::vector<std::u16string>* additionalFiles);
  // The record (rights from 0x33BF) and banner text a security-settings file asks for; false
  // when the file cannot be read or a required network password was not given.
  bool ReadSecurityFile(const char16_t* securityFile, std::shared_ptr<CSCFDataSecurity>& record,
                        CSFBannerText& bannerText);
  // Fills the record from the settings below `root`, starting from the rights 0x33BF. True when
  // a network password is required but the provider (may be none) gave none.
  bool ReadSecuritySettings(const CXMLElement& root, CSCFDataSecurity& record,
                            CSCFNetworkPasswordProvider* provider);

  // Seals the package of `indexPath` into `csfPath` under the record (none: an open container
  // with the default rights). With `deleteSources` the package's files are deleted once the
  // container is saved; a failed seal leaves them. Missing or empty files add warning 18 and
  // nothing is written. A record with a redaction password seals the redacted package of
  // `indexPath` with the unredacted package of `unredactedIndexPath` as the view that password
  // opens; either without the other fails with warning 15 and writes nothing.
  bool WritePackage(std::shared_ptr<CSCFDataSecurity> record, const CSFBannerText* bannerText,
                    const char16_t* indexPath, const char16_t* csfPath, bool deleteSources,
                    const char16_t* thumbnailPath, const std::vector<std::u16string>* additionalFiles,
                    const char16_t* unredactedIndexPath = nullptr);

  // An entry of kind 9 holding the whole file; false when it is missing, empty or not taken.
  bool AddFileEntry(int document, const char16_t* name, const char16_t* path);
  // The same with a kind (6 makes the thumbnail entry). With `deleteSource` the file is deleted
  // when the container is saved by `WritePackage`.
  bool AddFileEntryEx(int document, const char16_t* name, const char16_t* path, uint32_t kind,
                      bool deleteSource);
  // Asks the outside thumbnail service for an image of the package at `basePath` + ".jpg";
  // false when the service is not installed or made none.
  bool CreateThumbnailsWithService(const char16_t* indexPath, const char16_t* basePath);

 private:
  // The index and the files it names, of the package sealed or of its unredacted view; false
  // (with warning 18) when any could not be added.
  bool AddPackage(int document, const char16_t* indexPath, bool deleteSources, bool unredacted);
  // One package file; false (with warning 18) when it could not be added. Names seen before
  // are skipped without a word.
  bool AddPackageFile(int document, const std::u16string& path, const std::u16string& name,
                      uint32_t kind, bool deleteSource, bool unredacted);
  // The caller's thumbnail, else one from the thumbnail service when it is installed.
  bool AddThumbnail(int document, const char16_t* thumbnailPath, const char16_t* indexPath,
                    bool deleteSources);
  // Reads the file for AddFileEntryEx; without `followLinks` a symbolic link is refused. An
  // unredacted file goes to the unredacted view.
  bool AddFileEntryFrom(int document, const char16_t* name, const char16_t* path, uint32_t kind,
                        bool deleteSource, bool followLinks, bool unredacted = false);
  // False when the name (ignoring case) was added before.
  bool NoteAddedName(const std::u16string& name);
  void ForgetPackage();

  // Entry names of the package being sealed, lower-cased: a package of many pages is sealed
  // in time proportional to its size.
  std::unordered_set<std::u16string> addedNames_;
  // Files that go once the container is saved.
  std::vector<std::u16string> sourcesToDelete_;
};

}  // namespace OXU
