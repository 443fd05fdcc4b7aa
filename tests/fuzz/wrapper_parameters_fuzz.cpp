// The wrapper's launch parameters as the web page hands them over: any bytes, read as UTF-16,
// parsed as name=value lines, with the module's folder set after them (the parameter text is
// written again around it), every value looked up, read as a boolean and expanded as a path,
// and the text for the log made. What the map holds must read back from the text it rebuilt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wrapper/WrapperParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  wrapper::CWrapperParameters params;
  params.SetParamString(text);
  params.SetDllPath(u"/opt/wrapper/");
  for (const auto& [name, value] : params.Map()) {
    if (params.GetParam(name) != value) std::abort();
    (void)params.GetBoolParam(name);
    std::u16string path = value;
    (void)wrapper::ExpandPathParam(path);
  }
  (void)params.GetResourceUrl();
  (void)params.GetResourceVersion();
  (void)params.GetIntegrationDllName();
  (void)params.LoggableParamString();
  if (!params.Map().empty() && params.GetDllPath() != u"/opt/wrapper/") std::abort();
  wrapper::CWrapperParameters again;
  again.SetParamString(params.GetParamString());
  if (params.GetDllPath() != again.GetDllPath()) std::abort();
  return 0;
}
