// Writing a burned package into its folder. Every file is made in the hosts' private output
// folder from the burned pages: the package (index, page files, rasters, text index), the page
// texts, and the page sizes and thumbnails the source package had. The folder then becomes what
// was written: a new or empty folder takes the files, and a folder that held anything (an older
// package, the source package's own folder) is replaced whole, so that no file written from the
// unburned pages stays beside the new ones.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace OXU {
class ZODElaborateDocument;
}

// Asked once every page is burned and written, before anything is put in place: true lets the
// package into the folder, false leaves the folder as it was.
using BurnedPackageCheck = std::function<bool()>;

// Every page is loaded, written and let go one at a time. False with the reason in `error` when
// the package cannot be written or the check refuses it (the folder's files are then as they
// were), or it cannot be put in place.
// `replace`: the folder may hold anything, and all of it goes.
bool WriteBurnedPackage(OXU::ZODElaborateDocument& document, const std::filesystem::path& sourceFolder,
                        const std::filesystem::path& folder, bool replace, const BurnedPackageCheck& check,
                        std::string& error);
