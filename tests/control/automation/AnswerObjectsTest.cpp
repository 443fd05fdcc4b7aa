// The answer objects: their values and conversions, what they answer to null pointers, their
// safety, their dispatch interface, and their making through the runtime by class.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AnswerClassesFixture.h"
#include "control/automation/COxAnswers.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// Objects come into being in two ways here: com::Make builds them directly and needs no registered
// class, while the New helpers go through the runtime and give an empty pointer when the class
// cannot be found. The last two tests cover that second way, first without registration and then
// on the fixture that registers the classes. Text copies a BSTR and does not free it, so each test
// still frees the strings that get_Answer hands out.
std::u16string Text(BSTR text) { return std::u16string(com::BstrView(text)); }

TEST(AnswerObjects, BooleansAreTrueOnlyForVariantTrue) {
  auto answer = com::Make<COxBoolAnswer>(nullptr);
  VARIANT_BOOL value = VARIANT_TRUE;
  ASSERT_EQ(answer->get_Answer(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE) << "a fresh answer is false";
  // Each pair is the value put and the value read back. VARIANT_TRUE is -1, so 1 and 2, which C++
  // would count as true, both read back as VARIANT_FALSE.
  const std::pair<VARIANT_BOOL, VARIANT_BOOL> cases[] = {
      {1, VARIANT_FALSE}, {VARIANT_TRUE, VARIANT_TRUE}, {2, VARIANT_FALSE}, {0, VARIANT_FALSE}};
  for (const auto& [put, read] : cases) {
    EXPECT_EQ(answer->put_Answer(put), S_OK);
    EXPECT_EQ(answer->get_Answer(&value), S_OK);
    EXPECT_EQ(value, read) << put;
  }
}

TEST(AnswerObjects, TextsAreNeverNullAndEndAtTheirFirstNul) {
  auto answer = com::Make<COxStringAnswer>(nullptr);
  BSTR text = nullptr;
  ASSERT_EQ(answer->get_Answer(&text), S_OK);
  ASSERT_NE(text, nullptr) << "a fresh answer gives an empty string, not null";
  EXPECT_EQ(SysStringLen(text), 0u);
  SysFreeString(text);

  // Six letters, the NUL and five letters make 12 characters. SysAllocStringLen takes that length
  // and keeps the inner NUL, so the cut down to "before" happens inside the answer object.
  const char16_t cut[] = u"before\0after";
  BSTR withNul = SysAllocStringLen(cut, 12);
  EXPECT_EQ(answer->put_Answer(withNul), S_OK);
  SysFreeString(withNul);
  ASSERT_EQ(answer->get_Answer(&text), S_OK);
  EXPECT_EQ(Text(text), u"before");
  SysFreeString(text);

  // Putting null replaces the stored "before" with an empty text, and the getter still hands out a
  // real BSTR that has to be freed.
  EXPECT_EQ(answer->put_Answer(nullptr), S_OK);
  ASSERT_EQ(answer->get_Answer(&text), S_OK);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Text(text), u"");
  SysFreeString(text);
}

TEST(AnswerObjects, NullOutPointersAreAnsweredWithSuccess) {
  auto text = com::Make<COxStringAnswer>(nullptr);
  auto flag = com::Make<COxBoolAnswer>(nullptr);
  auto real = com::Make<COxRealAnswer>(nullptr);
  // The count is taken once the objects exist, so only a string made by the getters below could
  // change it.
  const long strings = com::LiveBstrCount();
  EXPECT_EQ(text->get_Answer(nullptr), S_OK);
  EXPECT_EQ(flag->get_Answer(nullptr), S_OK);
  EXPECT_EQ(real->get_Answer(nullptr), S_OK);
  EXPECT_EQ(com::LiveBstrCount(), strings) << "nothing was made for nobody";
  EXPECT_EQ(real->put_Answer(-2.5), S_OK);
  double value = 0;
  EXPECT_EQ(real->get_Answer(&value), S_OK);
  EXPECT_EQ(value, -2.5);
}

TEST(AnswerObjects, AreSafeForUntrustedCallersAndReachableByName) {
  auto answer = com::Make<COxStringAnswer>(nullptr);
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(answer.Get());
  ASSERT_TRUE(safety);
  DWORD supported = 0, enabled = 0;
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  // 3 is INTERFACESAFE_FOR_UNTRUSTED_CALLER (1) together with INTERFACESAFE_FOR_UNTRUSTED_DATA
  // (2).
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 3u);

  // A page script writes and reads "answer" by name.
  auto dispatch = com::ComPtr<IDispatch>::QueryFrom(answer.Get());
  LPOLESTR name[] = {const_cast<LPOLESTR>(u"answer")};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  com::Variant value(std::u16string_view(u"from the page"));
  // IDispatch expects the new value of a property put as an argument named DISPID_PROPERTYPUT,
  // hence one argument and one name in put.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  com::Variant got;
  ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr), S_OK);
  ASSERT_EQ(got.vt, VT_BSTR);
  EXPECT_EQ(Text(got.bstrVal), u"from the page");
}

TEST(AnswerObjects, CannotBeMadeWhileTheirClassesAreNotRegistered) {
  testsupport::ScratchFolder empty;
  ::setenv("OXU_REGISTRY_DIR", empty.Native("registry").c_str(), 1);
  EXPECT_FALSE(NewStringAnswer());
  EXPECT_FALSE(NewBoolAnswer());
  EXPECT_FALSE(NewRealAnswer());
  ::unsetenv("OXU_REGISTRY_DIR");
}

using AnswerClasses = AnswerClassesRegistered;

TEST_F(AnswerClasses, AreMadeThroughTheRuntimeByClassWhileRegistered) {
  auto answer = NewRealAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->put_Answer(0.25), S_OK);
  EXPECT_TRUE(NewStringAnswer());
  // The object is released before its class is revoked. The fixture's destructor calls Unregister
  // again and then finds the cookie list empty.
  answer.Reset();
  Unregister();
  EXPECT_FALSE(NewBoolAnswer());
}

}  // namespace
}  // namespace OXU::testing
