// oxu-reasons: the redaction reasons file of a settings folder, as the viewer keeps it. Given
// reasons, it writes them to "Reasons.ini" of the folder in the order given; then it reads the
// file back and prints each reason on a line (an empty reason as an empty line).
#include <iostream>
#include <string>

#include "foundation/WarningList.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/customisation/options/OptionLists.h"

namespace {

constexpr const char* kProgram = "oxu-reasons";
constexpr const char* kUsage =
    "usage: oxu-reasons FOLDER [REASON...]\n"
    "  with reasons: writes them to FOLDER/Reasons.ini; then prints the reasons read back from it\n"
    "exit status: 0 done, 1 the folder or the file cannot be read or written, 2 usage\n";

OXU::DLString Text(const std::string& utf8) { return OXU::DLString(kernel::FromUtf8(utf8).c_str()); }

std::string Utf8(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

// The warnings the reading left (a file set aside names itself and why).
bool PrintWarnings() {
  bool any = false;
  for (const DLWarning& warning : GetWarningList().TakeEntries()) {
    std::cerr << kProgram << ": " << Utf8(warning.message) << "\n";
    any = true;
  }
  return any;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  if (argc < 2 || std::string(argv[1]).rfind("-", 0) == 0) return hostio::BadUsage(kProgram, kUsage);
  const std::string folder = argv[1];
  if (!kernel::CheckFolder(kProgram, folder)) return 1;
  OXU::CPersistedSettings settings(u"oxu-reasons", nullptr, false);
  if (!settings.SetSettingsFolder(Text(folder))) {
    kernel::Refuse(kProgram, folder, "cannot be used as a settings folder");
    return 1;
  }
  if (argc > 2) {
    std::vector<OXU::DLString> given;
    for (int i = 2; i < argc; ++i) given.push_back(argv[i][0] == '\0' ? OXU::DLString(u"<blank>") : Text(argv[i]));
    OXU::CRedactionOptions options;
    options.SetOption(OXU::CRedactionOptions::kSortReasons, u"false");
    options.SetOption(OXU::CRedactionOptions::kReasons, OXU::OptionLists::Join(given));
    if (!options.WriteReasonsFile(settings)) {
      kernel::Refuse(kProgram, folder + "/Reasons.ini", "cannot be written");
      return 1;
    }
  }
  OXU::CRedactionOptions read;
  read.LoadIni(settings);
  std::string printed;
  for (const OXU::DLString& reason : read.GetReasons()) printed += Utf8(reason) + "\n";
  std::cout << printed;
  return PrintWarnings() ? 1 : 0;
}
