/*
 * Puts pages together by handing loader-style insert structs to ZODPage::InsertRecord, and turns
 * written page files back into text that tests can search. Paths travel as std::filesystem paths
 * for raw byte access and as DLString for the page file calls.
 */
#include "PageTestSupport.h"

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/BinaryFile.h"

namespace OXU::testing {

// Only forms the path; no file is created here. The process id keeps parallel test processes
// apart, but equal names within one process share a path.
TempFile::TempFile(const std::string& name)
    : path_(std::filesystem::temp_directory_path() /
            ("oxu_pages_" + std::to_string(::getpid()) + "_" + name)) {}

TempFile::~TempFile() {
  // The error_code overload reports failure instead of throwing, which a destructor must not do; a
  // file never written is no error.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

DLString TempFile::Name() const {
  const std::string narrow = path_.string();
  DLString name;
  name.AppendMultiByte(narrow.c_str(), static_cast<int>(narrow.size()), DLString::EncUTF8);
  return name;
}

// A file that can't be opened yields an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void BuildSamplePage(ZODPage& page) {
  const float corners[4] = {0, 0, 10, 20};
  DLInsertHeader header{corners, 0.5f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
  page.InsertRecord(TypeCode::kHeader, &header);
  // String records take the address of the pointer, not the pointer itself.
  const char16_t* comment = u"Loader Version Info: Sample Loader 1.2.3.4";
  page.InsertRecord(TypeCode::kLoaderComment, &comment);
  const char16_t* text = u"Straße 7";
  page.InsertRecord(TypeCode::kDefineString, &text);
  DLInsertStartAttrib start{u"Room"};
  page.InsertRecord(TypeCode::kStartAttrib, &start);
  const char16_t* attribute = u"Area=12";
  page.InsertRecord(0x1010, &attribute);
  page.InsertRecord(TypeCode::kEndAttrib, &start);
  page.InsertRecord(TypeCode::kEnd, &comment);
}

// The text must not be empty: such a record never reaches the page, so GetLast would not return
// this run. Advances go in per character and come back as running ends: "abcd" at 1 passes {1, 1,
// 1, 1} with length 4 and reads back {1, 2, 3, 4}.
ZODDrawTruetypeText* InsertText(ZODPage& page, const std::u16string& text, DLPoint at, float advance) {
  const std::vector<float> advances(text.size(), advance);
  DLInsertTruetypeText insert{static_cast<int32_t>(text.size()), text.c_str(), at.x, at.y,
                              advance * static_cast<float>(text.size()), 0, {0, 0, 0}, 1, advances.data()};
  page.InsertRecord(TypeCode::kTruetypeText, &insert);
  return static_cast<ZODDrawTruetypeText*>(page.GetDisplayList().GetLast());
}

std::string DumpPageFile(const DLString& path) {
  DLBinaryInFile file(path.GetData(), true);
  CDLIOIn in(file);
  ZODDumpList dump;
  ZODPage page;
  // The header comes first because both reads share one stream; || skips the records if it fails.
  if (!ReadPageFileHeader(file, in, path) || !ReadPageRecords(in, page, &dump)) return {};
  DLString text = dump.ToText();
  return text.ToMultiByte(false, DLString::EncUTF8, false);
}

}  // namespace OXU::testing
