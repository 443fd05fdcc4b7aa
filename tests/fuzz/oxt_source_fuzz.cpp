// libFuzzer target for the test loader's source format: any bytes are parsed, and every record
// of a source that parses is laid out in memory and described back. Nothing may crash, hang or
// leak.
#include <cstdint>
#include <string_view>

#include "hosts/testloader/OxtRecord.h"
#include "hosts/testloader/OxtSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  oxt::Source source;
  std::string error;
  if (!oxt::ParseSource(std::string_view(reinterpret_cast<const char*>(data), size), source, error)) return 0;
  const oxt::Variables variables{{"x", 7}};
  for (const oxt::Page& page : source.pages) {
    for (const oxt::Step& step : page.steps) {
      if (step.kind != oxt::Step::kRecord) continue;
      oxt::MadeRecord made(step.record.fields, variables);
      made.Describe();
    }
  }
  return 0;
}
