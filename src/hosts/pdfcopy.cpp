// oxu-pdfcopy IN OUT [--rewrite] [--update] [--linearize] [--password-file PATH] [--encrypt 40|128|aes --user-file PATH --owner-file PATH]
// Rewrites every object of the PDF file IN into a new file OUT: objects from object streams
// become plain objects, stream data is copied as stored (decrypted), and a classic
// cross-reference table is written. With --rewrite every page's content is read by the
// interpreter and written anew by the content writer. With --update OUT is instead IN's bytes
// followed by an incremental update (in the form of IN's latest cross-reference section) that
// renews the modification date and the second half of the identifier, and with --rewrite holds
// the new contents; an encrypted or damaged IN cannot be updated. With --encrypt the copy is encrypted with the standard
// handler: 40-bit RC4 (R 2), 128-bit RC4 (R 3) or AES-128 (R 4). With --linearize (alone) OUT is
// IN rewritten for fast web view: the first page first, after its hint tables; an encrypted
// IN (opened with --password-file) stays encrypted alike. Passwords come from files,
// their first line ("-": one line of standard input each, in the order given); they are never
// taken from the command line. OUT is replaced only when the copy is complete. Exit status 0
// on success, 1 when IN cannot be read, 2 for a wrong or missing password or wrong arguments,
// 3 when a password file cannot be read, 4 when OUT cannot be written, 10 when OUT is written but the engine left part of IN
// out (the warnings say what).
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "hosts/HostSecrets.h"
#include "hosts/PdfEncryption.h"
#include "hosts/EngineWarnings.h"
#include "hosts/PdfHost.h"
#include "hosts/io/HostUsage.h"
#include "hosts/io/HostOutput.h"
#include "pdfengine/pdfupd/pdfcopy.h"
#include "pdfengine/pdfupd/pdflinear.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfcopy";

const std::string kUsage = std::string("usage: oxu-pdfcopy IN OUT [--rewrite] [--update] [--linearize] [--password-file PATH] [--encrypt 40|128|aes --user-file PATH --owner-file PATH]\n"
    "exit status: 0 copied, 1 input unreadable, 2 usage or wrong password, 3 password file, 4 not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// Status 0 written, 1 when IN cannot be linearized, 4 when OUT cannot be written.
int Linearize(PdfDoc* source, const std::string& in, hostio::OutputFile& output) {
  rt_ErrorValues error;
  PdfLinearizer* linearizer = PdfLinearizer::New(source);
  const bool written = rt_Protect(error, [&] {
    linearizer->Prepare();
    linearizer->Write(output.Path().c_str());
  });
  linearizer->Release();
  source->Release();
  pdfhost::EndEngine();
  if (!written) {
    const bool target = error.Message() && std::strcmp(error.Message(), "Can't create file") == 0;
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, target ? output.Target().c_str() : in.c_str(),
                 pdfhost::ErrorText(error).c_str());
    return target ? 4 : 1;
  }
  if (!output.Commit()) {
    kernel::Refuse(kProgram, output.Target(), output.Problem().empty() ? "cannot be written" : output.Problem());
    return 4;
  }
  return 0;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string in, out, passwordFile, userFile, ownerFile, encrypt;
  bool rewrite = false, update = false, linearize = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--password-file" && value) passwordFile = args[++i];
    else if (args[i] == "--user-file" && value) userFile = args[++i];
    else if (args[i] == "--owner-file" && value) ownerFile = args[++i];
    else if (args[i] == "--encrypt" && value) encrypt = args[++i];
    else if (args[i] == "--rewrite") rewrite = true;
    else if (args[i] == "--update") update = true;
    else if (args[i] == "--linearize") linearize = true;
    else if (!args[i].empty() && args[i][0] == '-') return Usage();
    else if (in.empty()) in = args[i];
    else if (out.empty()) out = args[i];
    else return Usage();
  }
  const int32_t encryption = encrypt.empty() ? 0 : pdfhost::EncryptionVersion(encrypt);
  if (in.empty() || out.empty() || (!encrypt.empty() && !encryption) || (encryption && (userFile.empty() || ownerFile.empty())) ||
      (!encryption && (!userFile.empty() || !ownerFile.empty())) || (update && encryption) ||
      (linearize && (update || rewrite || encryption))) {
    return Usage();
  }
  std::string password, user, owner;
  if (!pdfhost::ReadSecrets(kProgram, {{&passwordFile, &password}, {&userFile, &user}, {&ownerFile, &owner}})) return 3;
  pdfhost::StartEngine();
  pdfhost::PrintEngineWarnings(kProgram, in.c_str());
  PdfDoc* source = nullptr;
  std::string why;
  const pdfhost::OpenStatus status =
      pdfhost::OpenDocument(in.c_str(), passwordFile.empty() ? nullptr : &password, &source, &why);
  OXU::WipeSecret(password);
  if (status != pdfhost::kOpened) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, in.c_str(), why.c_str());
    return status == pdfhost::kWrongPassword ? 2 : 1;
  }
  hostio::OutputFile output(out);
  if (!output.IsReady()) {
    source->Release();
    kernel::Refuse(kProgram, out, output.Problem());
    return 4;
  }
  if (linearize) return Linearize(source, in, output);
  const int32_t version = std::max(std::max(source->HeaderVersion(), encryption), 0x104);
  PdfUpd* target =
      update ? PdfUpd::Open(in.c_str(), output.Path().c_str()) : PdfUpd::Create(output.Path().c_str(), version);
  if (!target) {
    source->Release();
    if (update) {
      std::fprintf(stderr, "%s: %s: cannot be updated (encrypted, damaged, or a path over 255 characters)\n", kProgram,
                   in.c_str());
      return 1;
    }
    kernel::Refuse(kProgram, out, "path longer than 255 characters");
    return 4;
  }
  rt_ErrorValues error;
  const PdfCopyEncryption settings{encryption, owner.c_str(), user.c_str(), -4};
  const bool copied = rt_Protect(error, [&] {
    if (!update) PdfCopy_Document(source, target, encryption ? &settings : nullptr);
    if (rewrite) PdfCopy_RewritePages(source, target);
    if (update) target->MakeFileId();
  });
  bool written = false;
  if (copied) rt_Protect(error, [&] { written = target->Finish(); });
  OXU::WipeSecret(user);
  OXU::WipeSecret(owner);
  target->Release();
  source->Release();
  pdfhost::EndEngine();
  if (!copied) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, in.c_str(), pdfhost::ErrorText(error).c_str());
    return 1;
  }
  if (!written || !output.Commit()) {
    kernel::Refuse(kProgram, out, output.Problem().empty() ? "cannot be written" : output.Problem());
    return 4;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
