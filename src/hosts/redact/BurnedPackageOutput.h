// Writing a burned package into its folder. Every file is made in the hosts' private output
// folder from the burned pages: the package (index, page files, rasters, text index), the page
// texts, and the page sizes and thumbnails the source package had. Those files then take the
// place of the package files the folder held, and the folder's other package files go, so that
// no file written from the unburned pages stays there, whether the folder is the source
// package's own or an earlier output.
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

// Every page is let go once written: the pages the redactions burned beforehand are held until
// then, the others are loaded, written and let go one at a time. False with the reason in `error` when the package cannot be written or the
// check refuses it (the folder's files are then as they were), or it cannot be put in place.
bool WriteBurnedPackage(OXU::ZODElaborateDocument& document, const std::filesystem::path& sourceFolder,
                        const std::filesystem::path& folder, const BurnedPackageCheck& check, std::string& error);
