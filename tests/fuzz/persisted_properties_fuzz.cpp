// A control's persisted properties: any bytes are loaded into the test control as a stream
// and, read as UTF-8, as a property bag's text; what loads is saved again.
#include <cstring>
#include <string>

#include "platform/com/ole/TextPropertyBag.h"
#include "platform/kernel/utf16_path.h"
#include "server/TestControlObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto control = com::Make<TestControlObject>(nullptr);
  auto streamed = com::ComPtr<IPersistStreamInit>::QueryFrom(control.Get());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (size) {
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) == S_OK) {
    if (streamed->Load(stream) == S_OK) {
      stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
      streamed->Save(stream, TRUE);
    }
    stream->Release();
  }

  com::ComPtr<IPropertyBag> bag;
  const std::u16string text = kernel::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  if (com::CreateTextPropertyBag(text, bag.Receive()) == S_OK) {
    auto bagged = com::ComPtr<IPersistPropertyBag>::QueryFrom(control.Get());
    if (bagged->Load(bag.Get(), nullptr) == S_OK) bagged->Save(bag.Get(), TRUE, TRUE);
  }
  return 0;
}
