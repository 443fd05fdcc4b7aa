// The test control's persisted properties through a property bag and a stream.
#include <gtest/gtest.h>

#include "platform/com/ole/TextPropertyBag.h"
#include "server/TestControlObject.h"

namespace {

TEST(Persistence, ABagAppliesTheNamesItHoldsInTheirPersistedTypes) {
  auto control = com::Make<TestControlObject>(nullptr);
  auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control.Get());
  ASSERT_TRUE(persist);
  CLSID clsid{};
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_TestControl);

  // Count is a long persisted as a Boolean: any true value arrives as VARIANT_TRUE.
  com::ComPtr<IPropertyBag> bag;
  // Four cases in one bag: a name in another case, a value that needs conversion, an extent given
  // only by its width, and a line without an equals sign, which must not make the load fail.
  ASSERT_EQ(com::CreateTextPropertyBag(u"caption=From the page\nCount=5\n_cx=5000\nbroken line\n", bag.Receive()), S_OK);
  ASSERT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
  com::Bstr caption;
  control->get_Caption(caption.Receive());
  EXPECT_EQ(caption.View(), u"From the page");
  LONG count = 0;
  control->get_Count(&count);
  // The text 5 is true as a Boolean, and VARIANT_TRUE is -1, so the 5 itself does not survive.
  EXPECT_EQ(count, -1);
  EXPECT_EQ(control->Extent().cx, 5000);
  // The bag holds no height, so the control keeps the one it had.
  EXPECT_EQ(control->Extent().cy, 2540);

  // Saved in the persisted types, then read back by another control.
  com::ComPtr<IPropertyBag> saved;
  ASSERT_EQ(com::CreateTextPropertyBag(u"", saved.Receive()), S_OK);
  // The second TRUE asks for all properties, including those still at their defaults.
  ASSERT_EQ(persist->Save(saved.Get(), TRUE, TRUE), S_OK);
  com::Variant count16;
  // An empty type lets the bag answer in its own type, here a string. Naming a type would ask for
  // a conversion and hide how the value was stored.
  count16.vt = VT_EMPTY;
  ASSERT_EQ(saved->Read(u"COUNT", &count16, nullptr), S_OK);
  EXPECT_EQ(com::BstrView(count16.bstrVal), u"True");
}

TEST(Persistence, AStreamCarriesTheExtentAndTheProperties) {
  auto control = com::Make<TestControlObject>(nullptr);
  control->put_Caption(com::Bstr(u"Streamed").Get());
  control->put_Count(0);
  control->Extent() = SIZEL{1234, 567};
  auto persist = com::ComPtr<IPersistStreamInit>::QueryFrom(control.Get());
  IStream* stream = nullptr;
  // TRUE makes the stream free its memory block with its last release.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ASSERT_EQ(persist->Save(stream, TRUE), S_OK);

  auto other = com::Make<TestControlObject>(nullptr);
  // Saving leaves the position behind the last byte written, so loading must start with a seek to
  // the front.
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(com::ComPtr<IPersistStreamInit>::QueryFrom(other.Get())->Load(stream), S_OK);
  com::Bstr caption;
  other->get_Caption(caption.Receive());
  EXPECT_EQ(caption.View(), u"Streamed");
  EXPECT_EQ(other->Extent().cx, 1234);
  EXPECT_EQ(other->Extent().cy, 567);

  // A stream cut short is refused.
  ULARGE_INTEGER size{};
  stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_END, &size);
  // Three bytes fewer leaves the last item incomplete, so the load fails at the end of the data,
  // after earlier parts could be read.
  stream->SetSize(ULARGE_INTEGER{size.QuadPart - 3});
  stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(com::ComPtr<IPersistStreamInit>::QueryFrom(other.Get())->Load(stream), STG_E_READFAULT);
  stream->Release();
}

}  // namespace
