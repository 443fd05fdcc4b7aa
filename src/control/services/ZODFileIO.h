// The control's file manager: one per control. It turns the names a host hands in (the document,
// markups, stamp templates, images, files a document refers to) into local files, downloading
// URLs into a private folder that lives as long as the manager; it knows the source formats the
// viewer opens; it routes every file request to the integration, to the host's events or to the
// control's own file dialogs; and it hands finished output files over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class IControlOwner;
class ZODIntegrationManager;
struct FileDialogSpec;

// One source format of the file-type table: its format id, its extensions (without dot, no two
// equal ignoring case) and its description.
class ZODFormatDescriptor {
 public:
  virtual ~ZODFormatDescriptor() = default;

  // True when an extension of the same length compares equal ignoring case; an empty argument
  // matches nothing.
  bool HasExtension(const DLString& extension) const;

  int32_t FormatId = -1;
  std::vector<DLString> Extensions;
  DLString Description;
};

// One row of the file-type table.
struct FileTypeRow {
  int32_t formatId;
  const char16_t* extensions;  // joined by '|'
  const char16_t* description;
};
inline constexpr int kFileTypeRowCount = 68;
const std::array<FileTypeRow, kFileTypeRowCount>& FileTypeTable();

// The kind of a file by its content (what the content recogniser of `module` answers); false,
// with `kind` untouched, when it recognises nothing.
bool RecognizeFileKind(HMODULE module, const DLString& path, DLString& kind);

// `name` with each of " | ", "|", "\", "/", ":", "*", "?", "<", ">" replaced by `replacement`,
// then `defaultExtension` appended when the result has no extension. For bare file names.
DLString MakeSafeFileName(const DLString& name, const DLString& replacement, const DLString& defaultExtension);

// A GET request to an http or https address (TLS verified), closed as soon as its answer
// begins; true when one came. Blocks the caller until then.
bool SendRequestWithoutAnswer(const DLString& url);

class ZODFileIO {
 public:
  // Names longer than this are refused by the fetches and the dialogs.
  static constexpr int kMaxPathLength = 259;
  // The filter text of a file dialog holds at most this many characters.
  static constexpr int kFilterBufferLength = 4096;

  // `parent` is the control window (the default owner of file dialogs); `owner` the control.
  ZODFileIO(HWND parent, IControlOwner* owner);
  virtual ~ZODFileIO();
  ZODFileIO(const ZODFileIO&) = delete;
  ZODFileIO& operator=(const ZODFileIO&) = delete;

  HWND GetHwnd() const { return window_; }
  IControlOwner* GetOwner() const { return owner_; }

  // --- File kinds and format descriptors -------------------------------------------------
  void BuildFormatDescriptors();
  void DeleteFormatDescriptors();
  void BuildRasterKinds();
  void BuildOpenFilter();
  // Whether the viewer opens the kind (an extension without dot): the kinds it always opens,
  // those of the file-type table, and those "loader-config.xml" gives a loader.
  bool IsSupportedFileKind(const DLString& extension) const;
  // The kind of a local source: its extension when the viewer opens that kind (content
  // recognition names containers generically: a package index reads as "XML"), else what the
  // content recogniser of `module` takes it for (downloads, unknown or missing extensions),
  // else its extension.
  DLString KindOfLocalSource(HMODULE module, const DLString& path) const;
  bool IsRasterKind(const DLString& extension) const;
  // The open-document pattern and the description of the first row with that format id; empty
  // for an unknown id (and the pattern without an owner control).
  DLString FormatExtensions(int32_t formatId) const;
  DLString FormatDescription(int32_t formatId) const;
  const std::vector<std::unique_ptr<ZODFormatDescriptor>>& GetFormatDescriptors() const { return formatDescriptors_; }
  const std::vector<DLString>& GetOpenFilterDescriptions() const { return openFilterDescriptions_; }
  const std::vector<DLString>& GetOpenFilterPatterns() const { return openFilterPatterns_; }
  // The pattern of a descriptor: "*.a;*.b", empty without extensions.
  static DLString BuildPattern(const ZODFormatDescriptor& descriptor);

  // --- Source files, downloads and URLs --------------------------------------------------
  // Makes the document source local; in integration routing the integration manager supplies
  // it (possibly as a memory block). On success `name` holds the local path.
  bool GetLocalSourceFile(DLString& name, DLString& kind, const uint8_t*& data, uint64_t& dataSize,
                          DLString& documentKey, bool& byteRange);
  // Makes one named file local: an existing local file as it is, an earlier download, or a new
  // download. On success `name` holds the local path; on failure it is unchanged.
  bool FetchFile(DLString& name);
  void AddDownload(const DLString& source, const DLString& localFile);
  // Deletes every downloaded file and forgets them (after a document closed).
  void ClearDownloads();
  void DeleteTempFiles();
  bool FetchRelatedFile(DLString& name, const DLString& documentName, int value);
  // Names joined by "*": rewritten as the local paths only when every one was fetched.
  bool FetchFileList(DLString& list);
  bool FetchReviewMarkups(DLString& list);
  bool FetchMarkupFile(DLString& name);
  bool FetchStampTemplateFile(DLString& name);
  // A fire-and-forget request; nothing of the answer is read.
  bool OpenUrl(const DLString& url);
  // The temporary folder followed by `fileName`; empty when it cannot be made.
  DLString MakeTempOutputPath(const DLString& fileName);
  // The document title's file title, "_", its extension without dot, made safe with "+" and
  // `extension`: plan.dwg and ".pdf" give plan_dwg.pdf.
  DLString MakeDefaultOutputName(const DLString& extension) const;
  bool SourceWasDownloaded() const { return sourceWasDownloaded_; }
  const std::vector<std::pair<DLString, DLString>>& GetDownloads() const { return downloads_; }
  // Creates a new empty private file with the extension (without dot) in the manager's folder,
  // remembered in the temporary files; empty when none can be made.
  DLString CreateTempFile(const DLString& extension);
  // Hands an exported file to the user's mail program as a new message's attachment. The file
  // is kept until the control closes (the mail program reads it after the hand-over; a file of
  // CreateTempFile goes then). When the hand-over fails the user is told "Unable to create mail
  // message" and false comes back.
  bool MailExportedFile(const DLString& subject, const DLString& noteText, const DLString& file);

  // --- File dialogs ----------------------------------------------------------------------
  bool RunFileDialog(const std::vector<DLString>& descriptions, const std::vector<DLString>& patterns,
                     const DLString& title, DLString& fileName, bool open, DWORD flags,
                     const DLString& initialFolder);
  DLString GetLastDialogFileName() const { return lastDialogFileName_; }
  void SetDialogOwner(HWND owner) { dialogOwner_ = owner; }
  bool BrowseForDocument(DLString& name);
  bool BrowseMarkupForReview(DLString& name);
  bool BrowseMarkupForEdit(DLString& name);
  bool BrowseMarkupSaveAs(const DLString& proposed, DLString& name);
  bool BrowseMarkupSaveAsDXF(const DLString& proposed, DLString& name);
  bool BrowseDownloadOriginal(DLString& name);
  bool BrowseStampTemplate(DLString& name);
  bool BrowseStampTemplateSaveAs(const DLString& proposed, DLString& name);
  bool BrowseSaveViewAsJPG(DLString& name);
  bool BrowseExportPDF(DLString& name);
  bool BrowseExportTiff(DLString& name);
  bool BrowseExportCSF(DLString& name);
  bool BrowseRasterMarkupImage(DLString& name);
  bool BrowseTextCompareReport(DLString& name);
  bool BrowseStampEntity(DLString& name);
  bool BrowseTakeoffTemplateSaveAs(const DLString& proposed, DLString& name);
  bool BrowseTakeoffTemplate(DLString& name);
  bool BrowseSignatureImageSave(DLString& name, int signatureType);
  bool BrowseCsvSave(DLString& name);
  bool BrowseCsvOpen(DLString& name);
  bool BrowseRedactionScript(DLString& name, bool open, HWND owner);
  bool BrowseTakeoffCsvExport(DLString& name, HWND owner);
  bool GetSignatureImageFile(DLString& name, int signatureType, bool& handled);
  // The serialised signature marks in the order signature image, initials image, seal image,
  // name, title; the host's answers are read back into them. True when the host asked to
  // suppress the marks dialog.
  bool AskSignatureStrings(std::array<DLString, 5>& marks);
  void GetRedactionScriptList(std::vector<DLString>& scripts);
  void StoreRedactionScriptList(const std::vector<DLString>& scripts);

  // --- Host file requests and temporary outputs ------------------------------------------
  void ResetRequestRouting();
  void RouteRequestsToHost();
  void RouteRequestsToIntegration();
  bool CreateIntegrationManager();
  bool IsHostHandled(int kind) const;
  void RegisterHostRequest(int kind);
  void UnregisterHostRequest(int kind);
  bool ReportTempOutputFile(int outputKind, const DLString& text, bool& cancel);
  bool QueryIntegrationDocument(DLString& displayName, const DLString& documentKey);
  bool ResolveIntegrationToken(const DLString& token, DLString& value);
  void DeleteIntegrationBookmark();
  // The control closed its document.
  void OnDocumentClosed();
  bool IsIntegrationRouting() const { return integrationRouting_; }
  bool IsOwnDialogRouting() const { return ownDialogRouting_; }
  bool IsIntegrationReady() const { return integrationReady_; }
  ZODIntegrationManager* GetIntegrationManager() const { return integrationManager_.get(); }

 private:
  // The warning that the scripts folder holds more scripts than the list is seeded with,
  // naming the folder; only with an owner.
  void TellTooManyScripts(const DLString& folder);
  // Downloads `name` into a new private file; the file's path, or empty when the download failed
  // (its file is then gone).
  DLString Download(const DLString& name);
  // The manager's private folder (mode 0700, made on first use), ending in '/'; empty when it
  // cannot be made.
  const DLString& PrivateFolder();
  // A new empty file (mode 0600) or folder (0700) in the private folder, named by the prefix,
  // a number and the suffix; never one that existed. Empty when none can be made.
  DLString NewPrivateEntry(const char16_t* prefix, const DLString& suffix, bool folder);
  // A markup or stamp template the integration opens: `name` becomes its local copy.
  bool FetchFromIntegration(DLString& name, bool (ZODIntegrationManager::*open)(DLString&, DLString&));
  // Fires the request event of a host-handled kind; false so callers can answer with it.
  bool FireHostRequest(int kind);
  // A file dialog operation in the order every one answers: the integration, the host's event,
  // the own dialog starting from `initialName`. `name` takes the chosen path only on OK.
  bool Browse(const FileDialogSpec& spec, const DLString& initialName, DLString& name);

  HWND window_;
  IControlOwner* owner_;
  std::set<int32_t> hostHandledKinds_;
  HWND dialogOwner_ = nullptr;
  bool integrationRouting_ = false;
  bool ownDialogRouting_ = true;
  bool sourceWasDownloaded_ = false;
  std::vector<std::pair<DLString, DLString>> downloads_;
  std::vector<DLString> openFilterDescriptions_;
  std::vector<DLString> openFilterPatterns_;
  std::vector<std::unique_ptr<ZODFormatDescriptor>> formatDescriptors_;
  std::vector<DLString> rasterKinds_;
  std::unique_ptr<ZODIntegrationManager> integrationManager_;
  bool integrationReady_ = false;
  std::vector<DLString> tempFiles_;
  DLString lastDialogFileName_;
  DLString privateFolder_;
  // Numbers the files and folders made in the private folder.
  uint32_t nextFileNumber_ = 0;
};

}  // namespace OXU
