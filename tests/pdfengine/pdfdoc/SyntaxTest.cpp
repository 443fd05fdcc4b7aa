// The PDF object syntax: what the lexer and parser make of texts, and what the writer writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

// Round trips a text through the parser and the writer: Parsed makes an item and hands it to
// Written, and the written form shows what the lexer understood. Failures go through ErrorOf,
// which turns an EngineException into its name. Numbers, strings, names and containers are written
// with a space after them, so the expected texts end in one.
class SyntaxTest : public testsupport::EngineFixture {
 protected:
  // The engine error a call raised ("" when none).
  template <class Call>
  static std::string ErrorOf(Call&& call) {
    // The callable's result is dropped, so an item handed back instead of an error is not released
    // here; use this for calls expected to raise.
    try {
      call();
    } catch (const EngineException& e) {
      return e.Name();
    }
    return "";
  }
  // What the item writes where it is used.
  static std::string Written(PdfItem* item) {
    FFsBuf* out = FFsBuf::NewOwnedWriter();
    item->Write(out);
    int32_t length = 0;
    const uint8_t* data = out->GetBuffer(&length, nullptr);
    // Copied before the Release below, because data belongs to the writer's buffer. The explicit
    // length keeps zero bytes in the text.
    std::string text(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    out->Release();
    return text;
  }
  // Needs a text that yields an item: a null result, such as "(unterminated" gives, would be
  // dereferenced in Written.
  static std::string Parsed(const char* text) {
    PdfItem* item = PdfItem_ParseText(nullptr, text);
    const std::string out = Written(item);
    item->Release();
    return out;
  }
};

TEST_F(SyntaxTest, NumbersReadAsTheLexerCollectsThem) {
  // A misplaced sign or second point is skipped and the digits run on, so "5-3" is 53 and "1.2.3"
  // is 1.23. An exponent is dropped with its digits, a lone "-" counts as 0, and an integer beyond
  // 32 bits stops at 2147483647.
  const struct {
    const char* text;
    const char* written;
  } kCases[] = {
      {"1e5", "1 "},  {"1.2.3", "1.23 "}, {"--5", "-5 "},  {"-", "0 "},
      {"+7", "7 "},   {"5-3", "53 "},     {"-.5", "-0.5 "}, {"3000000000", "2147483647 "},
  };
  for (const auto& c : kCases) EXPECT_EQ(Parsed(c.text), c.written) << c.text;
  // One exponent is tolerated, but a second one is an error, as are letters directly after the
  // digits.
  EXPECT_EQ(ErrorOf([] { PdfItem_ParseText(nullptr, "1e2e3"); }), "SyntaxError");
  EXPECT_EQ(ErrorOf([] { PdfItem_ParseText(nullptr, "12ab"); }), "SyntaxError");
}

TEST_F(SyntaxTest, StringsNamesAndContainers) {
  // An odd last hex digit is padded with 0, so 4 becomes 40. An octal escape takes at most three
  // digits: \0612 is \061, the character 1, followed by a plain 2. Unknown words in an array are
  // left out, null entries vanish from a dictionary, and keys come out sorted.
  const struct {
    const char* text;
    const char* written;
  } kCases[] = {
      {"<41 42 4>", "<414240> "},
      {"(a(b)c)", "(a\\(b\\)c) "},
      {"(ab\\\ncd)", "(abcd) "},
      {"(\\101\\0612)", "(A12) "},
      {"/A#20B", "/A#20B "},
      {"[1 2 Tc 3]", "[ 1 3 ] "},
      {"[Tc]", "[ ] "},
      {"<< /A null /B 2 >>", "<<\n/B 2 \n>> "},
      {"<< /b 1 /A 2 /a 3 >>", "<<\n/A 2 \n/a 3 \n/b 1 \n>> "},
      {"1.23456", "1.23456 "},
      {"0.00004", "0.00004 "},
      {"100.00128", "100.00128 "},
      {"2.0", "2 "},
  };
  for (const auto& c : kCases) EXPECT_EQ(Parsed(c.text), c.written) << c.text;
  // A number the engine makes, or a read one it sets anew, is written to four decimals.
  PdfDecimal* made = PdfDecimal::New(nullptr, 1.23456);
  EXPECT_EQ(Written(made), "1.2346 ");
  made->Release();
  PdfDecimal* set = PdfItem_ParseText(nullptr, "0.00581")->AsDecimal();
  // Setting a value gives up the digits that were read: 2.000001 rounds to 2.0000 and loses its
  // trailing zeros.
  set->Set(2.000001);
  EXPECT_EQ(Written(set), "2 ");
  set->Release();

  PdfItem* name = PdfItem_ParseText(nullptr, "/A#20B");
  // The text in memory keeps the slash and holds the decoded space; the #20 form exists only in
  // the file syntax.
  EXPECT_STREQ(name->AsName()->GetText(), "/A B");
  name->Release();
  PdfItem* text = PdfItem_ParseText(nullptr, "(a(b)c)");
  int32_t length = 0;
  text->AsString()->GetData(&length);
  EXPECT_EQ(length, 5);
  text->Release();
  EXPECT_EQ(ErrorOf([] { PdfItem_ParseText(nullptr, "/A#2G"); }), "SyntaxError");
  EXPECT_EQ(ErrorOf([] { PdfItem_ParseText(nullptr, "<41 4G>"); }), "SyntaxError");
  // An unclosed hex string raises EOFError, whereas the unclosed literal string below gives null
  // without an error.
  EXPECT_EQ(ErrorOf([] { PdfItem_ParseText(nullptr, "<41"); }), "EOFError");
  EXPECT_EQ(PdfItem_ParseText(nullptr, "(unterminated"), nullptr);
}

TEST_F(SyntaxTest, ReferencesAreNotRecognisedInText) {
  // "1 0 R" from a text: the integer 1, the integer 0, then R is no object.
  FFsBuf* in = FFsBuf::New("1 0 R", 5);
  // Both calls and the failing third one share one stream, each going on where the one before
  // stopped.
  PdfItem* first = PdfItem_Parse(nullptr, nullptr, in);
  PdfItem* second = PdfItem_Parse(nullptr, nullptr, in);
  ASSERT_TRUE(first && first->AsInteger() && second && second->AsInteger());
  EXPECT_EQ(first->AsInteger()->Get(), 1);
  EXPECT_EQ(second->AsInteger()->Get(), 0);
  EXPECT_EQ(ErrorOf([&] { PdfItem_Parse(nullptr, nullptr, in); }), "SyntaxError");
  first->Release();
  second->Release();
  in->Release();
}

TEST_F(SyntaxTest, NestingIsBoundedAt128) {
  const std::string deep128 = std::string(127, '[') + std::string(127, ']');
  const std::string deep129 = std::string(129, '[') + std::string(129, ']');
  PdfItem* ok = PdfItem_ParseText(nullptr, deep128.c_str());
  ASSERT_NE(ok, nullptr);
  ok->Release();
  EXPECT_EQ(ErrorOf([&] { PdfItem_ParseText(nullptr, deep129.c_str()); }), "SyntaxError");
  // The count is put right after the error: the next text parses.
  PdfItem* again = PdfItem_ParseText(nullptr, deep128.c_str());
  ASSERT_NE(again, nullptr);
  again->Release();
}

TEST_F(SyntaxTest, WriterEscapesAndBreaksLongStrings) {
  PdfString* s = PdfString::New(nullptr, "a\tb(c)\\", 0);
  EXPECT_EQ(Written(s), "(a\\tb\\(c\\)\\\\) ");
  s->Release();
  const std::string seventy(70, 'x');
  PdfString* longer = PdfString::New(nullptr, seventy.data(), 70);
  // The break after 64 characters is a backslash and a line feed, which the parser drops again, as
  // "(ab\\\ncd)" reading as abcd shows, so the value is unchanged.
  EXPECT_EQ(Written(longer), "(" + std::string(64, 'x') + "\\\n" + std::string(6, 'x') + ") ");
  longer->Release();
  PdfName* name = PdfName::New(nullptr, "A B");
  EXPECT_EQ(Written(name), "/A#20B ");
  name->Release();
}

TEST_F(SyntaxTest, DictionaryGettersAndPaths) {
  PdfItem* item = PdfItem_ParseText(
      nullptr, "<< /Kids [ << /Type /Page >> ] /N 2.5 /M -0.5 /Box [10 20 0 0] /Odd [32768 0 -32768 0] >>");
  PdfDictionary* d = item->AsDictionary();
  // A path steps through dictionaries by key and through arrays by index. An index past the end
  // raises RangeCheck, while a step into a number just gives null.
  EXPECT_STREQ(d->GetName("Kids/0/Type"), "/Page");
  EXPECT_EQ(ErrorOf([&] { d->Get("Kids/1/Type"); }), "RangeCheck");
  EXPECT_EQ(d->Get("N/Type"), nullptr);
  // Halves round upwards: 2.5 gives 3 and -0.5 gives 0. The second result is not the default 7,
  // because the key is there.
  EXPECT_EQ(d->GetInt("N", 0), 3);
  EXPECT_EQ(d->GetInt("M", 7), 0);
  double matrix[6];
  // Without a /Matrix the call answers 0 but still fills in the array, whose first value is then
  // 1.
  EXPECT_EQ(d->GetMatrix(matrix, nullptr), 0);
  EXPECT_EQ(matrix[0], 1);
  PdfArray* box = d->GetArray("Box");
  double values[4];
  box->GetReals(values, 4);
  PdfDictionary* holder = PdfDictionary::New(nullptr);
  holder->PutReals("/BBox", values, 4);
  double normal[4];
  // The corners are put in order on reading: 10 20 0 0 comes back as 0 0 10 20.
  ASSERT_EQ(holder->GetBBox(normal), 1);
  EXPECT_EQ(normal[0], 0);
  EXPECT_EQ(normal[1], 0);
  EXPECT_EQ(normal[2], 10);
  EXPECT_EQ(normal[3], 20);
  holder->Release();
  item->Release();
}

}  // namespace
