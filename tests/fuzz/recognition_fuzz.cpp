// Recognition of source formats by content: any bytes, as a buffer and as a file.
#include "FuzzInput.h"
#include "foundation/AutoRecognize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"bin");
  CAutoRecognize recognizer(nullptr);
  OXU::DLString format;
  recognizer.RecognizeBuffer(data, size, format);
  format.Empty();
  recognizer.RecognizeFile(input.Name(), format);
  return 0;
}
