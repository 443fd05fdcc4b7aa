// The file manager's knowledge of file kinds: the format descriptors of the file-type table,
// the open-document filter, the raster kinds and recognition by content.
#include <algorithm>

#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/AutoRecognize.h"
#include "generator/DLLoaderManager.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/files.h"

namespace OXU {
namespace {

// Answers what kind a file is and which kinds can be opened. BuildFormatDescriptors turns the
// file-type table into descriptors, which BuildOpenFilter, IsSupportedFileKind and the format
// lookups then read, so it has to run before them; IsRasterKind likewise depends on
// BuildRasterKinds. KindOfLocalSource trusts a supported extension and turns to the file's content
// only when the extension is not supported.
constexpr unsigned kAllFilesDescription = 740;

// Kinds the viewer opens whatever the descriptors say, besides those the document opens itself
// (packages, page files, containers).
constexpr const char16_t* kAlwaysSupported[] = {u"xdl", u"csf", u"grpxml", u"3df", u"eml", u"msg"};

constexpr const char16_t* kRasterKinds[] = {u"bmp", u"pcx", u"tif", u"tiff", u"png", u"jpg", u"jpeg",
                                            u"fax", u"gif", u"cal", u"iso", u"gp4", u"cit"};

// The open-document filter never lists the mail-message row (id 40).
constexpr int32_t kLastOpenFilterFormatId = 39;

// The text after the last '.' of the file name, or nothing.
DLString ExtensionOf(const DLString& path) {
  const char16_t* text = path.GetData();
  // Stops at a separator so that a dot in a folder name does not count: "/a.b/plan" gives nothing,
  // "/a.b/plan.dwg" gives "dwg".
  for (int i = path.GetLength() - 1; i >= 0 && text[i] != u'/' && text[i] != u'\\'; --i) {
    if (text[i] == u'.') return path.Right(path.GetLength() - i - 1);
  }
  return {};
}

// Whether "loader-config.xml" gives the kind a loader: every loader installed with the viewer
// opens its own kinds, whether the file-type table names them or not.
bool IsLoaderKind(IControlOwner& owner, const DLString& extension) {
  DLLoaderManager& registry = GetLoaderManager();
  // Built before the lookup and alive until the return; keep it ahead of any call on the registry.
  const ZODLoaderManagerInterface lock(registry);
  DLString loader;
  return registry.GetLoaderNameForExtension(LowerCased(extension), owner.GetGeneratorReportCallback(), loader);
}

}  // namespace

bool ZODFormatDescriptor::HasExtension(const DLString& extension) const {
  // An empty extension belongs to no format, even if a descriptor should hold an empty entry.
  if (extension.GetLength() == 0) return false;
  return std::any_of(Extensions.begin(), Extensions.end(), [&](const DLString& known) {
    return known.GetLength() == extension.GetLength() && known.EqualsNoCase(extension);
  });
}

void ZODFileIO::BuildFormatDescriptors() {
  // Starting from an empty list lets the table be read again without doubling its rows.
  DeleteFormatDescriptors();
  for (const FileTypeRow& row : FileTypeTable()) {
    auto descriptor = std::make_unique<ZODFormatDescriptor>();
    descriptor->FormatId = row.formatId;
    descriptor->Description = row.description;
    const DLString extensions(row.extensions);
    DLString field;
    for (int i = 0; extensions.GetToken(field, i, u'|', 0, false); ++i) {
      // Duplicates are dropped without regard to case: "dwg|DWG|dxf" keeps "dwg" and "dxf".
      if (!descriptor->HasExtension(field)) descriptor->Extensions.push_back(field);
    }
    formatDescriptors_.push_back(std::move(descriptor));
  }
}

void ZODFileIO::DeleteFormatDescriptors() { formatDescriptors_.clear(); }

void ZODFileIO::BuildRasterKinds() {
  rasterKinds_.clear();
  for (const char16_t* kind : kRasterKinds) rasterKinds_.emplace_back(kind);
}

DLString ZODFileIO::BuildPattern(const ZODFormatDescriptor& descriptor) {
  DLString pattern;
  for (const DLString& extension : descriptor.Extensions) {
    // The first extension gets no semicolon: "dwg" and "dxf" give "*.dwg;*.dxf". A descriptor
    // without extensions gives an empty pattern.
    pattern += pattern.GetLength() == 0 ? u"*." : u";*.";
    pattern += extension;
  }
  return pattern;
}

void ZODFileIO::BuildOpenFilter() {
  openFilterDescriptions_.clear();
  openFilterPatterns_.clear();
  // Without an owner both lists stay empty, since the "All files" text comes from its resources.
  if (owner_ == nullptr) return;
  for (const auto& descriptor : formatDescriptors_) {
    if (descriptor->FormatId > kLastOpenFilterFormatId) continue;
    // Both lists must grow together, because the dialog pairs pattern and description by index.
    openFilterPatterns_.push_back(BuildPattern(*descriptor));
    openFilterDescriptions_.push_back(descriptor->Description);
  }
  openFilterDescriptions_.push_back(LoadResourceString(*owner_, kAllFilesDescription));
  openFilterPatterns_.emplace_back(u"*.*");
}

// Goes from the fixed list to the document's own kinds, the descriptors and last the loaders. The
// first two answer even without an owner, and the loader registry is asked only when the table
// does not know the kind.
bool ZODFileIO::IsSupportedFileKind(const DLString& extension) const {
  for (const char16_t* kind : kAlwaysSupported) {
    if (extension.EqualsNoCase(kind)) return true;
  }
  if (extension.GetLength() > 0 && IsDocumentOwnKind(extension)) return true;
  if (owner_ == nullptr || extension.GetLength() == 0) return false;
  return std::any_of(formatDescriptors_.begin(), formatDescriptors_.end(),
                     [&](const auto& descriptor) { return descriptor->HasExtension(extension); }) ||
         IsLoaderKind(*owner_, extension);
}

DLString ZODFileIO::KindOfLocalSource(HMODULE module, const DLString& path) const {
  const DLString extension = ExtensionOf(path);
  DLString recognised;
  // A supported extension is not checked against the content. For an unsupported one such as "dat"
  // the recognised kind wins, and if recognition fails "dat" itself is returned.
  if (!IsSupportedFileKind(extension) && RecognizeFileKind(module, path, recognised)) return recognised;
  return extension;
}

bool ZODFileIO::IsRasterKind(const DLString& extension) const {
  // Ignores case, so "TIF" matches "tif"; before BuildRasterKinds has run the list is empty and
  // the answer is false.
  return std::any_of(rasterKinds_.begin(), rasterKinds_.end(),
                     [&](const DLString& kind) { return kind.EqualsNoCase(extension); });
}

DLString ZODFileIO::FormatExtensions(int32_t formatId) const {
  if (owner_ == nullptr) return DLString();
  for (const auto& descriptor : formatDescriptors_) {
    // The first descriptor with the id decides; an unknown id gives an empty text.
    if (descriptor->FormatId == formatId) return BuildPattern(*descriptor);
  }
  return DLString();
}

DLString ZODFileIO::FormatDescription(int32_t formatId) const {
  for (const auto& descriptor : formatDescriptors_) {
    if (descriptor->FormatId == formatId) return descriptor->Description;
  }
  return DLString();
}

bool RecognizeFileKind(HMODULE module, const DLString& path, DLString& kind) {
  CAutoRecognize recognizer(module);
  // Recognition writes to a local string, so `kind` keeps its value when it fails.
  DLString answer;
  if (!recognizer.RecognizeFile(path.GetData(), answer)) return false;
  kind = answer;
  return true;
}

}  // namespace OXU
