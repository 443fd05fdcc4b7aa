// oxu-csf seals a written package into a CSF and tells what a CSF holds.
//
//   oxu-csf seal INDEX.xdl SECURITY.xml OUT.csf [--unredacted ORIGINAL/Index.xdl]
//       Seals the package of INDEX.xdl under the rights, dates and passwords of the
//       security-settings file. The package's files stay where they are. When the settings give
//       a redaction password, INDEX.xdl is the redacted package and ORIGINAL/Index.xdl the
//       unredacted one, which only that password opens; one without the other is refused.
//   oxu-csf info FILE.csf [--password-file PATH]
//       Opens the CSF with the password that is the first line of PATH ("-": a line of standard
//       input) and prints its rights, dates, documents and entries.
//
// When a CSF or a settings file asks for a network password, it is read as one line from
// standard input (after the open password's line when that comes from there too). Passwords
// never come from the command line, where other users of the machine could see them.
// Exit status: 0 done; for info the open result (1 password, 2 expired, 3 damaged or not a
// container, 5 not yet viewable, 7 clock adjusted, 9 network password, 4 3D content only); 1 when
// sealing failed; 2 also for wrong arguments; 66 when the password file cannot be read. Every failure
// is one line on standard error naming the file and the reason.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "displaylist/document/SCFCrypto.h"
#include "export/XDL2CSFManager.h"
#include "hosts/HostSecrets.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/ContainerReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostOutput.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr const char* kProgram = "oxu-csf";
constexpr int kUnreadablePasswordFile = 66;

std::u16string Argument(const char* text) { return kernel::FromUtf8(text); }

// The network password from standard input; the line is wiped once handed over.
class StandardInputNetworkPassword : public OXU::CSCFNetworkPasswordProvider {
 public:
  bool GetNetworkPassword(char16_t* buffer, size_t capacity) override {
    std::fprintf(stderr, "Network password: ");
    std::basic_string<char, std::char_traits<char>, OXU::scf::WipingAllocator<char>> line;
    line.reserve(4 * kMaxLength);
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
      line.push_back(static_cast<char>(c));
    }
    std::fprintf(stderr, "\n");
    if (line.empty()) {
      return false;
    }
    std::u16string wide = kernel::FromUtf8(std::string_view(line.data(), line.size()));
    const size_t length = std::min(wide.size(), capacity - 1);
    std::char_traits<char16_t>::copy(buffer, wide.data(), length);
    buffer[length] = u'\0';
    OXU::scf::WipeMemory(wide.data(), wide.size() * sizeof(char16_t));
    return true;
  }
};

int Seal(const char* index, const char* settings, const char* output, const char* unredacted) {
  // The security record holds the container's passwords.
  OXU::KeepSecretsOutOfCoreDumps();
  if (!kernel::CheckInput(kProgram, settings) || !kernel::CheckInput(kProgram, index) ||
      (unredacted != nullptr && !kernel::CheckInput(kProgram, unredacted)))
    return 1;
  hostio::OutputFile out(output);
  if (!out.IsReady()) {
    kernel::Refuse(kProgram, output, out.Problem());
    return 1;
  }
  StandardInputNetworkPassword networkPassword;
  OXU::CXDL2CSFManager manager;
  manager.SetNetworkPasswordProvider(&networkPassword);
  std::shared_ptr<OXU::CSCFDataSecurity> record;
  OXU::CSFBannerText bannerText;
  if (!manager.ReadSecurityFile(Argument(settings).c_str(), record, bannerText)) {
    kernel::Refuse(kProgram, settings, "is not a security-settings file this system can take");
    PrintHostWarnings(kProgram);
    return 1;
  }
  if (record->GetRedactionPassword().empty() != (unredacted == nullptr)) {
    std::fprintf(stderr, unredacted == nullptr
                             ? "oxu-csf: %s gives a redaction password: the unredacted package is needed "
                               "(--unredacted ORIGINAL/Index.xdl)\n"
                             : "oxu-csf: %s gives no redaction password to lock the unredacted package with\n",
                 settings);
    return 1;
  }
  const std::u16string original = unredacted != nullptr ? Argument(unredacted) : std::u16string();
  const bool sealed =
      manager.WritePackage(record, &bannerText, Argument(index).c_str(), Argument(out.Path().c_str()).c_str(), false, nullptr,
                           nullptr, unredacted != nullptr ? original.c_str() : nullptr);
  if (!sealed) {
    kernel::Refuse(kProgram, index, std::string("was not sealed into ") + output);
    PrintHostWarnings(kProgram);
    return 1;
  }
  PrintHostWarnings(kProgram);
  if (!out.Commit()) {
    kernel::Refuse(kProgram, output, out.Problem());
    return 1;
  }
  return 0;
}

std::string DateText(int64_t seconds) {
  if (seconds == 0) {
    return "none";
  }
  const time_t at = static_cast<time_t>(seconds);
  std::tm calendar{};
  gmtime_r(&at, &calendar);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &calendar);
  return text;
}

void PrintRights(uint32_t rights) {
  static const struct {
    uint32_t bit;
    const char* name;
  } kRights[] = {
      {OXU::kSCFRightPrinting, "Printing"},
      {OXU::kSCFRightReviewMarkups, "ReviewMarkups"},
      {OXU::kSCFRightMeasurement, "Measurement"},
      {OXU::kSCFRightCopyToClipboard, "CopyToClipboard"},
      {OXU::kSCFRightChangeLayers, "ChangeLayers"},
      {OXU::kSCFRightAuthorAndReviewMarkups, "AuthorAndReviewMarkups"},
      {OXU::kSCFRightExpires, "Expires"},
      {OXU::kSCFRightOpenPassword, "Password"},
      {OXU::kSCFRightBurnInMarkups, "BurnInMarkups"},
      {OXU::kSCFRightSaveAs, "SaveAs"},
      {OXU::kSCFRightNetworkPassword, "NetworkPassword"},
      {OXU::kSCFRightOnlineForExpireCheck, "OnlineForExpireCheck"},
  };
  std::printf("Rights: 0x%04X", rights);
  for (const auto& right : kRights) {
    if (rights & right.bit) {
      std::printf(" %s", right.name);
    }
  }
  std::printf("\n");
}

// A container starts with its tag; anything else is another kind of file.
bool HasContainerTag(const char* path) {
  char tag[5] = {};
  FILE* file = std::fopen(path, "rb");
  const bool read = file != nullptr && std::fread(tag, 1, sizeof tag, file) == sizeof tag;
  if (file != nullptr) std::fclose(file);
  return read && std::string(tag, sizeof tag) == "OXSCF";
}

int Info(const char* path, const char* passwordFile) {
  if (!kernel::CheckInput(kProgram, path)) return OXU::kSCFDamaged;
  if (!HasContainerTag(path)) {
    kernel::Refuse(kProgram, path, "is not a secure container (.csf)");
    return OXU::kSCFDamaged;
  }
  std::optional<std::string> password;
  if (passwordFile != nullptr) {
    std::string error;
    password = OXU::ReadSecretFile(passwordFile, error);
    if (!password) {
      std::fprintf(stderr, "%s: cannot read the password: %s\n", kProgram, error.c_str());
      return kUnreadablePasswordFile;
    }
  }
  StandardInputNetworkPassword networkPassword;
  OXU::COXUSCFManager manager;
  manager.SetNetworkPasswordProvider(&networkPassword);
  std::u16string wide = password ? Argument(password->c_str()) : std::u16string();
  if (password) OXU::WipeSecret(*password);
  const OXU::SCFOpenResult result =
      manager.Open(Argument(path).c_str(), password ? wide.c_str() : nullptr, nullptr);
  OXU::scf::WipeMemory(wide.data(), wide.size() * sizeof(char16_t));
  if (result != OXU::kSCFOpened) {
    kernel::Refuse(kProgram, path, hostio::ContainerOpenFailure(result, password.has_value()));
    PrintHostWarnings(kProgram);
    return static_cast<int>(result);
  }
  PrintHostWarnings(kProgram);
  const OXU::CSCFDataSecurity& security = manager.GetSecurity();
  PrintRights(security.GetRightFlags());
  std::printf("Start: %s\n", DateText(security.GetStartTime()).c_str());
  std::printf("Expires: %s\n", DateText(security.GetExpirationTime()).c_str());
  for (const std::u16string& document : manager.GetDocuments()) {
    std::printf("Document: %s\n", kernel::ToUtf8(document).c_str());
  }
  if (manager.HasUnredactedView()) {
    std::printf("Unredacted view: locked by a redaction password\n");
  }
  for (const OXU::scf::EntryRecord& entry : manager.GetEntries()) {
    std::printf("Entry: kind %u, %u bytes, %s\n", entry.kind, entry.size, kernel::ToUtf8(entry.name).c_str());
  }
  return 0;
}

constexpr const char* kUsage =
    "usage: oxu-csf seal INDEX.xdl SECURITY.xml OUT.csf [--unredacted ORIGINAL/Index.xdl]\n"
    "       oxu-csf info FILE.csf [--password-file PATH]\n"
    "exit status: 0 done; 2 usage; info: 1 password, 2 expired, 3 damaged or not a container, 4 3D only,\n"
    "5 not yet viewable, 7 clock set back, 9 network password; seal: 1 failed; 66 password file\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

int Run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "seal" && argc == 5) {
    return Seal(argv[2], argv[3], argv[4], nullptr);
  }
  if (command == "seal" && argc == 7 && std::string(argv[5]) == "--unredacted") {
    return Seal(argv[2], argv[3], argv[4], argv[6]);
  }
  if (command == "info" && argc == 3) {
    return Info(argv[2], nullptr);
  }
  if (command == "info" && argc == 5 && std::string(argv[3]) == "--password-file") {
    return Info(argv[2], argv[4]);
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
