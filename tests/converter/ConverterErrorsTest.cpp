// The converter class's error codes, each from the call that raises it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "converter/CPagewright.h"
#include "support/ScratchFolder.h"

namespace {

using Pagewright::CPagewright;
using testsupport::ScratchFolder;

// Runs the converter through short sequences of calls and compares the code each one ends with. A
// row of kCases holds a name, the expected code and the steps; the parameterised test gives it a
// new Setting, and Thrown gives it a new converter and turns the exception into a number. The
// format cases ask AutoRecognize directly, with no document started. Wide copies byte by byte, so
// it suits plain ASCII paths only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The code the steps threw; 0 when they ran through.
int Thrown(const std::function<void(CPagewright&)>& steps) {
  // The converter lives inside this function, so its destructor has run by the time the caller
  // looks at the current directory again.
  CPagewright converter(nullptr);
  try {
    steps(converter);
    return 0;
  } catch (Pagewright::ExceptionCode code) {
    return code;
  }
}

struct Setting {
  // Must stay the first member: the initialiser of folder below reads its path.
  ScratchFolder scratch;
  std::u16string folder = Wide(scratch.path().string());
  std::u16string source = Wide(OXU_DEMO_SOURCE);
  std::u16string At(const std::string& leaf) const { return Wide(scratch.Native(leaf)); }
  void Touch(const std::string& leaf, mode_t mode) const {
    // The file is written before its mode is set, because one that is already read-only could not
    // be opened for writing.
    std::ofstream(scratch.Native(leaf)) << "x";
    ::chmod(scratch.Native(leaf).c_str(), mode);
  }
};

struct ErrorCase {
  const char* name;
  int code;
  std::function<void(Setting&, CPagewright&)> steps;
};

const ErrorCase kCases[] = {
    {"empty output folder", 1, [](Setting&, CPagewright& c) { c.StartDocument(u"", u""); }},
    {"missing output folder", 2,
     [](Setting& s, CPagewright& c) { c.StartDocument(s.At("missing").c_str(), u""); }},
    {"a file as output folder", 2,
     [](Setting& s, CPagewright& c) {
       s.Touch("plain", 0644);
       c.StartDocument(s.At("plain").c_str(), u"");
     }},
    {"output name without a folder part", 2,
     [](Setting& s, CPagewright& c) { c.StartDocument(s.folder.c_str(), u"Index.xdl"); }},
    {"output folder without the owner's write bit", 2,
     [](Setting& s, CPagewright& c) {
       std::filesystem::create_directory(s.scratch.path() / "locked");
       ::chmod(s.scratch.Native("locked").c_str(), 0555);
       c.StartDocument(s.At("locked").c_str(), u"");
     }},
    {"read-only output file", 5,
     [](Setting& s, CPagewright& c) {
       s.Touch("Index.xdl", 0444);
       // The folder is usable here and only the file is not, hence 5 and not the 2 of the folder
       // cases.
       c.StartDocument(s.folder.c_str(), s.At("Index.xdl").c_str());
     }},
    {"a folder as source", 5,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       c.OpenSourceFile(s.folder.c_str(), 0);
     }},
    {"an unknown kind", 6,
     [](Setting& s, CPagewright& c) {
       // The name has no extension and the content is a single x, so neither gives a format and
       // the source is refused with 6.
       s.Touch("mystery", 0644);
       c.StartDocument(s.folder.c_str(), u"");
       c.OpenSourceFile(s.At("mystery").c_str(), 0);
     }},
    {"page count as single page", 11,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       c.OpenSourceFile(s.source.c_str(), 0);
       // Pages count from 0, so the page count itself is the first number past the end. The source
       // has to be open before the count is asked for.
       c.ConvertSinglePage(c.GetTotalPageCount());
     }},
    {"page -1 as single page", 11,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       c.OpenSourceFile(s.source.c_str(), 0);
       c.ConvertSinglePage(-1);
     }},
    {"the last page as single page", 0,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       c.OpenSourceFile(s.source.c_str(), 0);
       c.ConvertSinglePage(c.GetTotalPageCount() - 1);
       // The steps go on to the end of the document, so the expected 0 covers closing and
       // finishing as well.
       c.CloseSourceFile();
       c.FinishDocument();
     }},
    {"closing in state 1", 12,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       // A document is started but no source is open, so there is nothing to close. Starting a
       // second time gives the same code 12.
       c.CloseSourceFile();
     }},
    {"starting twice", 12,
     [](Setting& s, CPagewright& c) {
       c.StartDocument(s.folder.c_str(), u"");
       c.StartDocument(s.folder.c_str(), u"");
     }},
    {"a text dump before any source", 6, [](Setting&, CPagewright& c) { c.CreateTextDump(true); }},
    {"an option before any document", 14, [](Setting&, CPagewright& c) { c.CompressDLFiles(true); }},
};

class ConverterErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ConverterErrors, RaiseTheirCode) {
  Setting setting;
  const ErrorCase& error = GetParam();
  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_EQ(Thrown([&](CPagewright& c) { error.steps(setting, c); }), error.code);
  // However the conversion ended, the current directory is the caller's again once the
  // converter is gone.
  EXPECT_EQ(std::filesystem::current_path(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, ConverterErrors, testing::ValuesIn(kCases), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, so "page -1 as single
  // page" becomes page__1_as_single_page. Names must still differ after the replacement.
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// What format a source is taken as: given formats switch recognition off, and recognition
// goes by content before the extension.
TEST(ConverterFormat, GivenFormatWithOrWithoutPointAndRecognitionByContent) {
  ScratchFolder scratch;
  for (const char16_t* given : {u"PDF", u".pdf"}) {
    CPagewright converter(nullptr);
    // Both spellings come out as pdf, in lower case and without the point, whereas recognition by
    // content below answers PDF in capitals.
    converter.SetFileFormat(given);
    char16_t out[32] = {};
    // The file's own extension is not consulted.
    ASSERT_TRUE(converter.AutoRecognize(Wide(OXU_DEMO_SOURCE).c_str(), out, 32));
    EXPECT_EQ(std::u16string(out), u"pdf");
  }
  // A PDF under another name is recognised as a PDF.
  const std::string disguised = scratch.Native("letter.txt");
  std::ofstream(disguised) << "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  CPagewright converter(nullptr);
  char16_t out[32] = {};
  ASSERT_TRUE(converter.AutoRecognize(Wide(disguised).c_str(), out, 32));
  EXPECT_EQ(std::u16string(out), u"PDF");
}

}  // namespace
