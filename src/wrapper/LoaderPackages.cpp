/*
 * Turns a document's file type into the download parameter and URL of the loader package that
 * reads it. The constructor flattens the package table into two maps, type to package and package
 * to file; GetDownloadParams chains the two lookups and puts the file beside the plug-in's own
 * URL.
 */
#include "wrapper/LoaderPackages.h"

#include <initializer_list>

#include "wrapper/ComponentDownload.h"

namespace wrapper {

namespace {

struct PackageTypes {
  const char16_t* package;
  std::initializer_list<const char16_t*> extensions;
};

// In this order: a type named again later belongs to the later package (psd and wmf end with
// Drellmoor).
const PackageTypes kPackages[] = {
    {u"Wendroth2DL", {u"pdf", u"ps", u"eps", u"icd"}},
    {u"VORLEN2DL", {u"tif", u"tiff", u"edc", u"sid", u"jp2", u"jpm", u"ica", u"psd"}},
    {u"Ebbrin2DL", {u"jpg", u"jpeg", u"bmp", u"png"}},
    {u"Falquessa",
     {u"dwg", u"dxf", u"dwf", u"axp", u"mcs", u"000", u"plt", u"hp", u"hp2", u"hpgl2", u"hpgl", u"hgl", u"906",
      u"907", u"cal", u"cg4", u"gp4", u"iso", u"mil", u"cit", u"mi", u"cmi", u"dcx", u"pcx", u"dg", u"dgn",
      u"dgn7", u"dgn8", u"dif", u"dft", u"dsn", u"dx", u"edm", u"ftk", u"g3", u"g4", u"rnl", u"gif", u"igs",
      u"iges", u"idw", u"mot", u"prt", u"rlc", u"rle", u"slddrw", u"txt", u"emf", u"cc", u"ccz", u"wmf"}},
    {u"Drellmoor",
     {u"psd", u"wmf", u"doc", u"docx", u"docm", u"dotx", u"dotm", u"wri", u"dbf", u"drw", u"fax", u"flw", u"fmt",
      u"fwk", u"htm", u"html", u"ppt", u"pps", u"pptx", u"pptm", u"ppsx", u"ppsm", u"potx", u"potm", u"prs",
      u"prz", u"rnd", u"rtf", u"sam", u"vsd", u"vst", u"vdx", u"vsx", u"vtx", u"vw", u"wk1", u"wk3", u"wp",
      u"wp5", u"wp6", u"wpd", u"wpf", u"wpg", u"ws", u"xls", u"xlsx", u"xlsm", u"xlsb", u"xltx", u"xltm", u"tga",
      u"mpp", u"cdr", u"wdb", u"img", u"pcd", u"pct", u"pic", u"pict"}},
};

}  // namespace

// The parameters are borrowed, not copied, so they must outlive this object. Plain assignment lets
// a later table row overwrite an earlier one: "psd" first maps to VORLEN2DL and ends as Drellmoor.
Bandaid_LoadersOnDemand_FileLoaderMapping::Bandaid_LoadersOnDemand_FileLoaderMapping(const CWrapperParameters* params)
    : params_(params) {
  for (const PackageTypes& entry : kPackages) {
    fileOfPackage_[entry.package] = std::u16string(entry.package) + u".bin";
    for (const char16_t* extension : entry.extensions) packageOfExtension_[extension] = entry.package;
  }
}

// Types are listed without a dot, so "dwg" is found and ".dwg" is not. "dwg" gives
// "download.url.Falquessa" and, for a plug-in URL ending in "/plug/a.dll", one ending in
// "/plug/Falquessa.bin". On false both outputs keep their old values.
bool Bandaid_LoadersOnDemand_FileLoaderMapping::GetDownloadParams(const std::u16string& extension,
                                                                  std::u16string& name, std::u16string& url) const {
  const auto package = packageOfExtension_.find(extension);
  if (package == packageOfExtension_.end()) return false;
  const auto file = fileOfPackage_.find(package->second);
  if (file == fileOfPackage_.end()) return false;
  name = u"download.url." + package->second;
  url = DirectoryOfUrl(params_->GetIntegrationUrl()) + file->second;
  return true;
}

}  // namespace wrapper
