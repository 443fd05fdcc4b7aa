// The markup importer libraries: foreign markup files (AV markups, VO annotations, XFDF) are
// converted into this system's markup XML by separate libraries that lie in this module's
// folder. Each is loaded by its fixed name on first use, stays loaded until the application
// object goes, and has its entry point looked up on every call.
#include "foundation/DLString.h"
#include "foundation/WarningList.h"
#include "generator/CDisplayListApp.h"
#include "platform/kernel/modules.h"

namespace OXU {
namespace {

using AVEntry = int32_t (*)(const char16_t*, const char16_t*, int32_t, const double*, const char16_t*);
using XFDFEntry = int32_t (*)(const char16_t*, const char16_t*);
using VOEntry = int32_t (*)(const char16_t*, const char16_t*, int32_t, const VOPageRectangles*);

// Paths are never null for the importers: an empty text stands for an absent one.
const char16_t* PathText(const char16_t* path) { return path != nullptr ? path : u""; }

// An importer answers success in the low byte of its result.
bool Succeeded(int32_t result) { return (result & 0xFF) != 0; }

DLString BesideThisModule(const char16_t* fileName) {
  DLString path;
  path.SetModuleFilePath(fileName);
  return path;
}

}  // namespace

HMODULE CDisplayListApp::LoadImporter(const char16_t* fileName) {
  const DLString path = BesideThisModule(fileName);
  return path.GetLength() > 0 ? LoadLibraryW(path.GetData()) : nullptr;
}

bool CDisplayListApp::ImportAVMarkup(const char16_t* sourcePath, const char16_t* markupPath, int32_t pageCount,
                                     const double* pageExtents, const char16_t* outputPath) {
  if (avImporter_ == nullptr) {
    if (!IsLibraryFileReadable(BesideThisModule(u"Kelmstrand.dll").GetData())) {
      GetWarningList().AddWarning(0, DLString(u"Could not find Kelmstrand.dll"));
      return false;
    }
    avImporter_ = LoadImporter(u"Kelmstrand.dll");
    if (avImporter_ == nullptr) {
      // A library that is there but does not load usually misses its companion.
      if (!IsLibraryFileReadable(BesideThisModule(u"Mossevant.dll").GetData()))
        GetWarningList().AddWarning(0, DLString(u"Could not find Mossevant.dll"));
      return false;
    }
  }
  const auto entry = reinterpret_cast<AVEntry>(GetProcAddress(avImporter_, "ReadAVMarkupWithExtents"));
  return entry != nullptr &&
         Succeeded(entry(PathText(sourcePath), PathText(markupPath), pageCount, pageExtents, PathText(outputPath)));
}

bool CDisplayListApp::ImportXFDFMarkup(const char16_t* markupPath, const char16_t* outputPath) {
  if (xfdfImporter_ == nullptr) xfdfImporter_ = LoadImporter(u"Lorvethan.dll");
  if (xfdfImporter_ == nullptr) return false;
  const auto entry = reinterpret_cast<XFDFEntry>(GetProcAddress(xfdfImporter_, "ReadAdobeXFDFMarkup"));
  return entry != nullptr && Succeeded(entry(PathText(markupPath), PathText(outputPath)));
}

bool CDisplayListApp::ImportVOMarkup(const char16_t* markupPath, const char16_t* outputPath, int32_t drawingFlag,
                                     const VOPageRectangles* pages) {
  if (voImporter_ == nullptr) voImporter_ = LoadImporter(u"Yarrowin.dll");
  if (voImporter_ == nullptr) return false;
  const auto entry = reinterpret_cast<VOEntry>(GetProcAddress(voImporter_, "ReadVOMarkup"));
  return entry != nullptr && Succeeded(entry(PathText(markupPath), PathText(outputPath), drawingFlag, pages));
}

}  // namespace OXU
