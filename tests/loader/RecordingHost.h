// A host library for loader tests: it exports DLGEN_DLInsert, keeps every record a loader sends
// (decoded by code), and answers the version query and setting queries as the test set them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#define RECORDING_HOST_EXPORT extern "C" __attribute__((visibility("default")))

namespace recording {

struct Insert {
  int code = 0;
  std::vector<float> reals;
  std::vector<int32_t> integers;
  std::vector<uint8_t> bytes;
  std::vector<std::u16string> texts;
};

struct Setting {
  std::u16string value;
  int answer = 1;
};

struct Host {
  int version = 21;
  std::map<std::u16string, Setting> settings;  // "section/key"
  std::vector<Insert> inserts;
};

}  // namespace recording

// The host the next records go to, reset to answer this version.
RECORDING_HOST_EXPORT recording::Host* RecordingHostReset(int version);
