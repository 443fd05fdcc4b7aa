/*
 * Exercises the BSTR functions and the VARIANT wrapper: how texts are allocated and measured, who
 * owns them on clear and copy, and how values convert between types. Each test compares
 * com::LiveBstrCount at two points, so a leaked text shows up as a difference in the count.
 * Conversions run from a table whose rows build a source, name a target type and give the expected
 * result code and text. A successful result is converted once more to text, which lets one column
 * check results of different types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/com/Variant.h"
#include "platform/com/dispatch/Dispatch.h"

namespace {

TEST(Bstr, CountsItsLengthAndKeepsNullApartFromEmpty) {
  const long live = com::LiveBstrCount();
  BSTR text = SysAllocString(u"abc");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  EXPECT_EQ(text[3], u'\0');
  uint32_t prefix = 0;
  // The four bytes in front of the text hold its length in bytes without the terminator: 3
  // characters of 2 bytes give 6.
  std::memcpy(&prefix, reinterpret_cast<char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 6u);

  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);

  // Embedded NULs count; the text may be replaced by a part of itself.
  BSTR withNul = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(withNul), 3u);
  // The source points into the block being replaced, so its characters must be taken before the
  // old block goes. From "a\0b", offset 2 with length 1 leaves "b".
  ASSERT_TRUE(SysReAllocStringLen(&withNul, withNul + 2, 1));
  EXPECT_EQ(com::BstrView(withNul), u"b");
  ASSERT_TRUE(SysReAllocString(&text, u"longer text"));
  EXPECT_EQ(com::BstrView(text), u"longer text");

  // Three texts are live: text, empty and withNul. The two reallocations replaced a text without
  // adding one, and the null source allocated none.
  EXPECT_EQ(com::LiveBstrCount(), live + 3);
  SysFreeString(text);
  SysFreeString(empty);
  SysFreeString(withNul);
  SysFreeString(nullptr);
  EXPECT_EQ(com::LiveBstrCount(), live);
}

TEST(Variant, ClearFreesWhatItOwnsButNotWhatItPointsAt) {
  const long live = com::LiveBstrCount();
  {
    com::Variant text(std::u16string_view(u"owned"));
    BSTR callers = SysAllocString(u"caller's");
    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_BYREF | VT_BSTR;
    byRef.pbstrVal = &callers;
    // With VT_BYREF set the variant only borrows the BSTR, so clearing resets the type and leaves
    // the text to be freed by hand below.
    EXPECT_EQ(VariantClear(&byRef), S_OK);
    EXPECT_EQ(byRef.vt, VT_EMPTY);
    EXPECT_EQ(com::BstrView(callers), u"caller's");
    SysFreeString(callers);

    com::Variant copy = text;
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(com::BstrView(copy.bstrVal), u"owned");
  }
  EXPECT_EQ(com::LiveBstrCount(), live);
}

struct Conversion {
  // A function, not a finished VARIANT, so that a row's text is allocated inside the loop, after
  // the live count is taken.
  VARIANT (*make)();
  VARTYPE to;
  HRESULT expected;
  const char16_t* text;  // the result as text, when the conversion succeeds
};

VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}
VARIANT R8(double v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_R8;
  x.dblVal = v;
  return x;
}
VARIANT Text(const char16_t* t) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BSTR;
  x.bstrVal = SysAllocString(t);
  return x;
}
// Takes a raw SHORT so that a row can pass 2, which is neither VARIANT_TRUE (-1) nor VARIANT_FALSE
// (0).
VARIANT Bool(SHORT v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BOOL;
  x.boolVal = v;
  return x;
}

TEST(Variant, ConvertsBetweenTheTypesTheSystemPasses) {
  const Conversion cases[] = {
      {[] { return I4(3); }, VT_BSTR, S_OK, u"3"},
      {[] { return I4(-70000); }, VT_I2, DISP_E_OVERFLOW, nullptr},
      {[] { return I4(-32768); }, VT_I2, S_OK, u"-32768"},
      {[] { return R8(2.5); }, VT_I4, S_OK, u"2"},   // half to even
      {[] { return R8(3.5); }, VT_I4, S_OK, u"4"},
      {[] { return R8(-2.5); }, VT_I2, S_OK, u"-2"},
      {[] { return R8(1e10); }, VT_I4, DISP_E_OVERFLOW, nullptr},
      {[] { return R8(0.1); }, VT_BSTR, S_OK, u"0.1"},
      {[] { return R8(1.0 / 3); }, VT_BSTR, S_OK, u"0.333333333333333"},
      {[] { return Text(u" 42 "); }, VT_I4, S_OK, u"42"},
      {[] { return Text(u"1.5"); }, VT_R4, S_OK, u"1.5"},
      {[] { return Text(u"1,5"); }, VT_R8, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Text(u"abc"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Text(u""); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Text(u"99999999999"); }, VT_I4, DISP_E_OVERFLOW, nullptr},
      {[] { return Text(u"TRUE"); }, VT_BOOL, S_OK, u"-1"},
      {[] { return Text(u"0"); }, VT_BOOL, S_OK, u"0"},
      {[] { return Bool(VARIANT_TRUE); }, VT_I4, S_OK, u"-1"},
      {[] { return Bool(2); }, VT_I4, S_OK, u"2"},
      {[] { return Bool(VARIANT_TRUE); }, VT_BSTR, S_OK, u"-1"},
      {[] { return I4(7); }, VT_BOOL, S_OK, u"-1"},
      {[] { VARIANT e; VariantInit(&e); return e; }, VT_BSTR, S_OK, u""},
      {[] { VARIANT e; VariantInit(&e); return e; }, VT_I4, S_OK, u"0"},
      {[] { VARIANT n; VariantInit(&n); n.vt = VT_NULL; return n; }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { VARIANT e; VariantInit(&e); e.vt = VT_ERROR; e.scode = 1; return e; }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return I4(1); }, VT_CY, DISP_E_BADVARTYPE, nullptr},
  };
  const long live = com::LiveBstrCount();
  for (const Conversion& c : cases) {
    com::Variant source;
    // Assigns the plain structure, so source takes over the BSTR that make allocated and frees it
    // at the end of the pass. Nothing is lost by overwriting, as source is still empty.
    static_cast<VARIANT&>(source) = c.make();
    com::Variant result;
    const HRESULT hr = VariantChangeType(&result, &source, 0, c.to);
    EXPECT_EQ(hr, c.expected) << "to type " << c.to;
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(result.vt, c.to);
      com::Variant text;
      // For example, u"TRUE" becomes VT_BOOL and then the text "-1".
      ASSERT_EQ(VariantChangeType(&text, &result, 0, VT_BSTR), S_OK);
      EXPECT_EQ(com::BstrView(text.bstrVal), std::u16string_view(c.text)) << "to type " << c.to;
    }
  }
  EXPECT_EQ(com::LiveBstrCount(), live);
}

TEST(Variant, ConvertsInPlaceAndThroughReferences) {
  LONG number = 12;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &number;
  com::Variant text;
  ASSERT_EQ(VariantChangeType(&text, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(com::BstrView(text.bstrVal), u"12");
  // A variant converted into itself frees its old text.
  const long live = com::LiveBstrCount();
  // Source and destination are the same object, so the text must be read before it is released:
  // "12" becomes 12.0 and one BSTR fewer is live.
  ASSERT_EQ(VariantChangeType(&text, &text, 0, VT_R8), S_OK);
  EXPECT_EQ(text.dblVal, 12.0);
  EXPECT_EQ(com::LiveBstrCount(), live - 1);

  com::Variant alpha = com::Variant::Bool(false);
  // VARIANT_ALPHABOOL asks for the word; without it, the table above expects a number as text,
  // "-1" for true.
  ASSERT_EQ(VariantChangeType(&alpha, &alpha, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(com::BstrView(alpha.bstrVal), u"False");
}

}  // namespace
