/*
 * Supplies control service tests with scripted host answers, recorded requests and real packages
 * built by running the command line tools. Tests set the host fields beforehand and read the
 * recorded lists and counters afterwards. Sealing builds on the demo package, which is generated
 * on first use and shared by the whole process.
 */
#include "ControlFixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/ScratchFolder.h"

namespace OXU::testing {

bool ByteRangeSource::GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) {
  // Refused requests count too.
  ++requests;
  // Adding in 64 bits keeps a large offset from wrapping: 0xFFFFFFF0 + 0x20 would be 0x10 in 32
  // bits and pass. A range ending exactly at the last byte is allowed.
  if (uint64_t{offset} + length > bytes.size()) return false;
  std::memcpy(buffer, bytes.data() + offset, length);
  return true;
}

void RecordingControl::FireRequestInfoMessageDisplay(int code, const DLString& text, long& display) {
  // The default is recorded before the host's answer replaces it; a negative hostDisplay leaves it
  // unchanged.
  requests.push_back({code, text, display});
  if (hostDisplay >= 0) display = hostDisplay;
}

bool RecordingControl::FireRequestInfoMessageDisplayEx(int code, const DLString&, bool& answer) {
  // Without an answer object nothing is recorded and answer keeps its value.
  if (!answerObjectAvailable) return false;
  exRequests.push_back(code);
  answer = hostSuppressesEx;
  return true;
}

void RecordingControl::FireFileIsPasswordProtected(int passwordType, long& prompt) {
  passwordEvents.push_back(passwordType);
  if (hostPrompt >= 0) prompt = hostPrompt;
}

bool RecordingControl::FireRequestNetworkCSFPassword(DLString& password) {
  if (!networkAnswerAvailable) return false;
  ++networkPasswordRequests;
  password = hostNetworkPassword;
  return true;
}

const std::string& DemoPackage() {
  // Declared before index, the folder is built first and outlives it, so the package lasts until
  // the process ends.
  static testsupport::ScratchFolder folder;
  static const std::string index = [] {
    const std::string command = std::string("'") + OXU_GENERATE + "' '" + OXU_DEMO_SOURCE + "' '" +
                                folder.Native("demo") + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder.Native("demo/Index.xdl");
  }();
  return index;
}

std::string SealDemoPackage(const std::string& folder, const std::string& name, const std::string& settings,
                            const std::string& network) {
  const std::string settingsPath = folder + "/" + name + ".xml";
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the command reads them.
  std::ofstream(settingsPath) << "<CSFSecurity>" << settings << "</CSFSecurity>\n";
  const std::string out = folder + "/" + name + ".csf";
  // Values sit in single quotes for the shell, so none may contain one. The network text arrives
  // on standard input as one line.
  const std::string command = "printf '%s\\n' '" + network + "' | XDG_STATE_HOME='" + folder + "/state' '" +
                              OXU_CSF + "' seal '" + DemoPackage() + "' '" + settingsPath + "' '" + out + "'" +
                              (settings.find("<RedactionPassword") != std::string::npos
                                   ? " --unredacted '" + DemoPackage() + "'"
                                   : "");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Plain ASCII only: each byte becomes one unit, with no UTF-8 decoding.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

std::string Narrow(const DLString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out.push_back(static_cast<char>(text.GetData()[i]));
  return out;
}

}  // namespace OXU::testing
