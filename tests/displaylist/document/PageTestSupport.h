// Shared pieces of the page tests: temporary files and a page built the way a loader builds
// one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"

namespace OXU::testing {

// A temporary file removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& name);
  ~TempFile();
  DLString Name() const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Header (extents 0..10 by 0..20, scale 0.5, "in"), a loader comment, a string definition, a
// start attribute "Room" given the text "Area=12", its end attribute and the end record, all
// through InsertRecord.
void BuildSamplePage(ZODPage& page);

// Text as a loader places it: at `at`, every character `advance` wide along the baseline.
ZODDrawTruetypeText* InsertText(ZODPage& page, const std::u16string& text, DLPoint at, float advance = 1.0f);

// The text dump of a page file's records (what dldump prints for them); empty on failure.
std::string DumpPageFile(const DLString& path);

}  // namespace OXU::testing
