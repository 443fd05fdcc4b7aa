/*
 * Tests the engine's text helpers: its printf-style formatter, number readers and writers, bounded
 * string functions and the conversions between UTF-8 and UTF-16. Much of the expected output
 * differs from the C library's, and the tables pin down those differences. Destinations have fixed
 * sizes, so many cases check what is stored, what is cut and what is returned when room runs out.
 * Sizes are given in bytes by some functions and in characters or units by others, which matters
 * most for 16-bit text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gco/rt_utils.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using TextTest = testsupport::EngineFixture;
using namespace std::string_literals;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-overflow"
// The buffer has room for the longest result in the table, the 303 characters of 1e300.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[512];
  rt_snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

TEST_F(TextTest, FormatterConversions) {
  // Halves round away from zero, so 2.5 gives 3 and -1.25 gives -1.3. %g and %e print like %f, and
  // no more than 16 decimals are written. A null string prints nothing on its own but "<NULL>"
  // once a width or precision is given, even when the precision then cuts it. %c ignores its
  // width, and unknown conversions vanish. 70000 as a short is 70000 - 65536 = 4464.
  struct Case {
    std::string got;
    std::string expected;
  } cases[] = {
      {Format("%5.1f", -1.25), " -1.3"},
      {Format("%g", 0.5), "0.500000"},
      {Format("%e", 12345.0), "12345.000000"},
      {Format("%05d", -42), "-0042"},
      {Format("%-4d|", 7), "7   |"},
      {Format("%+d % d", 5, 5), "+5  5"},
      {Format("%.3d", 7), "007"},
      {Format("%s|", static_cast<const char*>(nullptr)), "|"},
      {Format("%8s|", static_cast<const char*>(nullptr)), "  <NULL>|"},
      {Format("%.3s|", static_cast<const char*>(nullptr)), "<NU|"},
      {Format("%.2s", "abc"), "ab"},
      {Format("%x %X %o %u", 255u, 255u, 8u, 4000000000u), "ff FF 10 4000000000"},
      {Format("%lld", -9223372036854775807LL - 1), "-9223372036854775808"},
      {Format("%llu", 18446744073709551615ULL), "18446744073709551615"},
      {Format("%llo", 18446744073709551615ULL), "1777777777777777777777"},
      {Format("%hd", 70000), "4464"},
      {Format("%3c|", 'q'), "q|"},
      {Format("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |"},
      {Format("%.*f", 2, 3.14159), "3.14"},
      {Format("%.0f|%5.0f|", 2.5, 3.0), "3|   3|"},
      {Format("%.2f", 0.999), "1.00"},
      {Format("%f", 1e20), "100000000000000000000.000000"},
      {Format("%.1f", 1e300).size() == 303 ? std::string("bounded") : std::string("overrun"), "bounded"},
      {Format("%f %f", 1.0 / 0.0, -(0.0 / 0.0)), "inf nan"},
      {Format("%%|%w|%q|"), "%||"},
      {Format("%.20f", 0.5), "0.5000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}
#pragma GCC diagnostic pop

TEST_F(TextTest, FormatterCountsWhatItCannotStore) {
  // Without a buffer the formatter still counts, so a caller can measure a text first and then
  // allocate for it.
  EXPECT_EQ(rt_snprintf(nullptr, 0, "%d", 12345), 5);
  char small[3] = {'x', 'x', 'x'};
  // The return value is the full length of 5, not what was stored. Three bytes hold two digits and
  // the terminator.
  EXPECT_EQ(rt_snprintf(small, 3, "%d", 12345), 5);
  EXPECT_STREQ(small, "12");
  int count = 0;
  char buffer[16];
  rt_snprintf(buffer, sizeof buffer, "abc%n", &count);
  EXPECT_EQ(count, 3);
}

TEST_F(TextTest, RealsToText) {
  // Zeros at the end of the decimals are dropped, along with a bare point. The sign survives when
  // the value rounds to zero, so -0.00001 gives "-0". 1e10 is written with six decimals whatever
  // number was asked for, while 999999999 still follows the short form.
  struct Case {
    int decimals;
    double value;
    const char* text;
  } cases[] = {
      {4, 2.5, "2.5"},       {4, 1e10, "10000000000.000000"}, {4, -0.00001, "-0"}, {3, 1.23456, "1.235"},
      {0, 2.5, "3"},         {4, 7.0, "7"},                   {2, -3.104, "-3.1"},  {4, 999999999.0, "999999999"},
      {4, 1e200, ""},  // checked for its length below
  };
  for (const Case& c : cases) {
    char text[400];
    rt_ftoa(c.decimals, text, c.value, sizeof text);
    // An empty expected text marks the case that is checked by length: 200 digits, the point and
    // six decimals.
    if (*c.text) {
      EXPECT_STREQ(text, c.text) << c.value;
    } else {
      EXPECT_EQ(std::string(text).size(), 200u + 7u);  // every digit of the double below 1e200
    }
  }
  char cut[6];
  // The text is cut to five characters and a terminator, even inside the integer part.
  rt_ftoa(4, cut, 123456.25, sizeof cut);
  EXPECT_STREQ(cut, "12345");
}

TEST_F(TextTest, NumbersAreReadWithoutTheLocale) {
  testsupport::ScratchFolder folder;
  // Builds a German locale in the scratch folder, so the test does not depend on one being
  // installed. LOCPATH points setlocale there and is removed again straight after the call.
  std::string command = "localedef -i de_DE -f UTF-8 " + folder.Native("de_DE.UTF-8") + " 2>&1";
  testsupport::CommandOutput(command);
  setenv("LOCPATH", folder.path().c_str(), 1);
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  unsetenv("LOCPATH");
  if (!german) GTEST_SKIP() << "no de_DE locale could be made (localedef and the locales package)";
  double value = 0;
  // German writes a decimal comma, so strtod would stop at the point in "1.5" and printf would
  // write "2,3". The results are gathered under that locale and checked once it has been put back.
  bool read = rt_scandouble("1.5", &value);
  char text[16];
  rt_snprintf(text, sizeof text, "%.1f", 2.25);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(read);
  EXPECT_EQ(value, 1.5);
  EXPECT_STREQ(text, "2.3");
}

TEST_F(TextTest, NumberReaders) {
  int32_t integer = 0;
  // Leading blanks are skipped, and reading stops at the first character that is no digit. A text
  // that starts with such a character fails, and so does a number beyond 32 bits.
  EXPECT_TRUE(rt_scanint("  -17x", &integer));
  EXPECT_EQ(integer, -17);
  EXPECT_FALSE(rt_scanint("x1", &integer));
  EXPECT_FALSE(rt_scanint("99999999999", &integer));
  double real = 0;
  EXPECT_TRUE(rt_scandouble(" +2.5e1 ", &real));
  EXPECT_EQ(real, 25);
  EXPECT_TRUE(rt_scandouble(".5", &real));
  EXPECT_EQ(real, 0.5);
  uint32_t hex = 0;
  // The "0x" is optional, as the short reader below shows, and the digits may mix upper and lower
  // case.
  EXPECT_TRUE(rt_scanhex("0xFFfe", &hex));
  EXPECT_EQ(hex, 0xFFFEu);
  uint16_t shortHex = 0;
  EXPECT_TRUE(rt_scanhexshort("1234", &shortHex));
  EXPECT_EQ(shortHex, 0x1234);
  int16_t shortValue = 0;
  EXPECT_TRUE(rt_scanshort("-300", &shortValue));
  EXPECT_EQ(shortValue, -300);
}

TEST_F(TextTest, BoundedConcatenation) {
  char room[8] = "abcd";
  rt_strcatz(room, sizeof room, "efghij");
  EXPECT_STREQ(room, "abcdefg");  // 3 characters had room
  // No terminator lies within the four bytes. The function reports this instead of searching on
  // past the end of the array.
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(FatalOf([&] { rt_strcatz(full, sizeof full, "x"); }), "rt_strcatz destination already overflowed");
  char counted[8] = "ab";
  // The last argument limits how many characters of the source are taken, apart from the room in
  // the destination.
  rt_strncatz(counted, sizeof counted, "cdef", 2);
  EXPECT_STREQ(counted, "abcd");
  char16_t wide[4] = u"ab";
  // The size counts 16-bit units, not bytes: four hold "ab", one more character and the
  // terminator.
  rt_wstrcatz(wide, 4, u"cd");
  EXPECT_EQ(std::u16string(wide), u"abc");
}

TEST_F(TextTest, TextHelpers) {
  char padded[] = "  word  \t";
  EXPECT_STREQ(rt_strtrim(padded), "word");
  char words[] = " one two\tthree ";
  char* parts[2];
  // The array has room for two parts, so "three" is not stored and the result is 2.
  EXPECT_EQ(rt_strsplit(words, parts, 2), 2);
  EXPECT_STREQ(parts[1], "two");
  char list[] = "a, b\tc";
  // The cursor carries the position between calls, and null as the text means to go on from there.
  // The comma and blank after "a" together separate once, without an empty token between them.
  char* cursor = nullptr;
  EXPECT_STREQ(rt_strtok(list, &cursor), "a");
  EXPECT_STREQ(rt_strtok(nullptr, &cursor), "b");
  EXPECT_STREQ(rt_strtok(nullptr, &cursor), "c");
  EXPECT_EQ(rt_strtok(nullptr, &cursor), nullptr);
  EXPECT_EQ(rt_stricmp("Arial", "ARIAL"), 0);
  EXPECT_LT(rt_strnicmp("abc", "abd", 3), 0);
  EXPECT_EQ(rt_strnicmp("abc", "abd", 2), 0);
  const uint8_t bytes[] = "xxEIyyEIzz";
  EXPECT_EQ(rt_memfind(bytes, 10, "EI"), bytes + 2);
  EXPECT_EQ(rt_memrfind(bytes, 10, "EI"), bytes + 6);
  // The first three bytes are "xxE", so a match that begins inside the range but ends beyond it
  // does not count.
  EXPECT_EQ(rt_memfind(bytes, 3, "EI"), nullptr);
  char removed[] = "a-b-c";
  EXPECT_EQ(rt_strdelchars(removed, "-"), 2);
  EXPECT_STREQ(removed, "abc");
  char zeros[8] = "42";
  // The 3 is the number of zeros put in front, not the final width. The result takes 6 bytes with
  // its terminator, so the array must have that room.
  rt_zeropad(zeros, 3);
  EXPECT_STREQ(zeros, "00042");
  // The search halves the range, so the names must be in order.
  const char* sorted[] = {"Bold", "Italic", "Regular"};
  EXPECT_EQ(rt_strbsearch("Italic", sorted, 3), 1);
  EXPECT_EQ(rt_strbsearch("Oblique", sorted, 3), -1);
  char* copy = rt_strdupz("abc");
  // The copy ends in two zero bytes, one more than an ordinary string.
  EXPECT_EQ(copy[3], 0);
  EXPECT_EQ(copy[4], 0);
  rt_free(copy);
}

TEST_F(TextTest, Utf8ToUtf16StaysInsideItsDestination) {
  struct Case {
    std::vector<uint8_t> text;
    // In bytes, so 6 means three units. The terminator needs room beyond the text.
    int32_t destinationBytes;
    int result;
    std::u16string written;  // the destination's units afterwards; "#" was never written
  } cases[] = {
      {{0xC3, 0xA9}, 6, 1, u"\u00E9\u0000#"s},
      {{0xF0, 0x9F, 0x98, 0x80}, 6, 1, u"\xD83D\xDE00\u0000"s},
      {{0xC3, 0xA9}, 2, 1, std::u16string(1, u'\0')},   // exactly the text's size: the character is lost
      {{0xF0, 0x9F, 0x98, 0x80}, 4, 1, u"##"},          // the pair does not fit: no terminator
      {{'a', 0xED, 0xA0, 0x80, 'b'}, 8, 1, u"a###"},    // no UTF-16 form: the text ends there
      {{0xFF, 'a'}, 6, 1, u"\u00FF\u0000#"s},  // a bad lead byte is its own value
      {{0xC3, 0x28}, 6, 1, u"\u0003\u0000#"s},  // the value read before the fault
      {{'a', 'b'}, 0, -1, u""},
  };
  for (const Case& c : cases) {
    char16_t destination[8];
    // Fills the whole array with a marker, so that units never written can be told from written
    // zeros.
    std::fill(std::begin(destination), std::end(destination), u'#');
    EXPECT_EQ(rt_utf8_to_utf16(c.text.data(), static_cast<int32_t>(c.text.size()), destination, c.destinationBytes), c.result)
        << c.destinationBytes;
    // Built with an explicit length, because the expected texts hold zeros in the middle.
    EXPECT_EQ(std::u16string(destination, c.written.size()), c.written) << c.destinationBytes;
    // Checks the first unit behind both the allowed room and the expected text. For 6 bytes that
    // is index 3.
    EXPECT_EQ(destination[std::max<int32_t>(c.destinationBytes / 2, static_cast<int32_t>(c.written.size()))], u'#');
  }
}

TEST_F(TextTest, Utf8AndUtf16) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro, an emoji
  auto bytes = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  // One unit each for "a", the accented letter and the euro sign, and a surrogate pair for the
  // emoji. The terminator is not counted.
  EXPECT_EQ(rt_utf8_utf16size(bytes, length), 2 + 2 + 2 + 4);
  char16_t wide[8];
  EXPECT_EQ(rt_utf8_to_utf16(bytes, length, wide, sizeof wide), 1);
  EXPECT_EQ(std::u16string(wide), u"a\u00E9\u20AC\U0001F600");
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(rt_utf8_to_utf16(bytes, length, wide, 6), -1);  // room for two units and the terminator
  EXPECT_EQ(std::u16string(wide, 4), u"a\u00E9\u0000#"s);

  int32_t count = 0;
  // The room is given in units here, where rt_utf8_to_utf16 takes bytes. No surrogate pair is
  // written, so the emoji becomes a single "?".
  EXPECT_EQ(CharMap_Utf8ToUtf16(bytes, length, wide, 8, &count), -1);  // the emoji became "?"
  EXPECT_EQ(std::u16string(wide, count), u"a\u00E9\u20AC?");
  EXPECT_EQ(CharMap_Utf8ToUtf16(bytes, length, wide, 2, &count), 1);
  // With room for two units it stops after two and returns 1, so the count, not the result, tells
  // how much was written.
  EXPECT_EQ(count, 2);
  // A malformed sequence gives "?" and -1. A surrogate value or an overlong form is complete
  // enough to decode and gives 0: 0xC0 0x81 carries the bits of 1.
  struct Broken {
    std::vector<uint8_t> text;
    std::u16string units;
    int result;
  } broken[] = {
      {{'x', 0xC3, 'y'}, u"x?", -1},              // the lead byte swallows the "y"
      {{0xC3, 0x28, 'z'}, u"?z", -1},
      {{'a', 0x80, 'b'}, u"a?b", -1},             // a stray continuation byte
      {{'a', 0xE2, 0x82}, u"a?", -1},             // a three-byte lead with one byte after it
      {{0xF0, 0x9F, 0x98, 0x80, 'c'}, u"?c", -1},  // a four-byte sequence is one "?"
      {{0xED, 0xA0, 0x80}, u"?", 0},              // a surrogate value
      {{0xC0, 0x81}, u"\u0001", 0},               // overlong forms are read
  };
  for (const Broken& b : broken) {
    EXPECT_EQ(CharMap_Utf8ToUtf16(b.text.data(), static_cast<int32_t>(b.text.size()), wide, 8, &count), b.result);
    EXPECT_EQ(std::u16string(wide, count), b.units);
  }

  uint8_t marked[] = {0xFE, 0xFF, 0x00, 'h', 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00};
  // The leading 1 is for the terminator. The byte-order mark adds nothing, "h" takes 1 byte, the
  // euro sign 3 and the emoji 4.
  EXPECT_EQ(rt_utf16_utf8size(marked, sizeof marked), 1 + 1 + 3 + 4);
  uint8_t out[16];
  // Converting also swaps the bytes of the input where they lie, which is why the array cannot be
  // constant. The calls below depend on this order, since each starts from what the one before
  // left behind.
  EXPECT_EQ(rt_utf16_to_utf8(marked, sizeof marked, out, sizeof out), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), "h\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(marked[0], 0xFF);  // now little-endian
  // "h" and the euro sign already fill the four bytes, so neither the emoji nor a terminator has
  // room.
  EXPECT_EQ(rt_utf16_to_utf8(marked, sizeof marked, out, 4), -1);
  // Returns -1 when it had to swap the bytes and 1 when they were already big-endian.
  EXPECT_EQ(rt_utf16_tobe(marked, sizeof marked), -1);
  EXPECT_EQ(marked[0], 0xFE);
  EXPECT_EQ(rt_utf16_tobe(marked, sizeof marked), 1);

  uint8_t encoded[4];
  // Surrogate values have no UTF-8 form and are refused even with enough room. The euro sign needs
  // three bytes and fails for lack of room.
  EXPECT_EQ(rt_utf8_encode(encoded, encoded + 4, 0xD800), nullptr);
  EXPECT_EQ(rt_utf8_encode(encoded, encoded + 2, 0x20AC), nullptr);
  // A continuation byte answers -1 and 0xF8, which starts no valid sequence, answers 0. A loop
  // that steps by this length must handle both, or it would move backwards or stand still.
  EXPECT_EQ(rt_utf8_len(reinterpret_cast<const uint8_t*>("\x80")), -1);
  EXPECT_EQ(rt_utf8_len(reinterpret_cast<const uint8_t*>("\xF8")), 0);
}

}  // namespace
}  // namespace pdfengine
