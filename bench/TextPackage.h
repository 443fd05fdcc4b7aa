// Packages of text pages for the redaction and first-page benchmarks: each page 40 lines of
// Arial, every fourth of them holding a social security number, so that a page carries ten.
// Published by oxu-generate through the test loader, as a user makes a package.
#pragma once

#include <filesystem>
#include <string>

namespace benchsupport {

constexpr int kNumbersPerPage = 10;
constexpr int kPackageLinesPerPage = 40;

// Line `line` of page `page` (from 0): where a page's lines stand is in PublishTextPackage.
std::string PackageLineText(int page, int line);

// The query oxu-redact and oxu-find take for the numbers.
inline const char* NumberPattern() { return "oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#"; }

// Publishes `pages` pages into `folder` (made empty first) with the oxu-generate at
// `generatePath`; the package's index path, empty when it could not be made.
std::filesystem::path PublishTextPackage(const std::string& generatePath, const std::filesystem::path& folder,
                                         int pages);

// The package's first `pages` pages as PDF, for peers that read PDF: its lines at its places
// (8.5 x 11 inches, 14.4-point Liberation Sans), written with cairo. False when it cannot be.
bool WriteTextPackagePdf(const std::string& path, int pages);

// The hits oxu-find (at `findPath`) prints for the numbers in the package, -1 when it fails.
long CountNumberHits(const std::string& findPath, const std::filesystem::path& index);

// Whether the two folders hold the same files (names and bytes) and nothing else.
bool SameFolderContents(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace benchsupport
