// oxu-pdffilter [--encode] NAME[,NAME...] [KEY=VALUE...] < IN > OUT
// oxu-pdffilter --md5 | --sha256 < IN
// Runs standard input through a chain of the PDF engine's stream filters as /Filter and
// /DecodeParms make it: decoding by default, encoding with --encode (the output then decodes
// with the same names). KEY=VALUE pairs are the parameters of every filter of the chain and the
// stream dictionary's entries (Predictor=12 Columns=5, K=-1, ColorSpace=/DeviceRGB): integers,
// true or false, or names. --md5 and --sha256 print the digest of standard input. Exit status
// 0 on success, 1 when the input cannot be filtered, 2 when the output cannot be written or
// for wrong arguments, 10 when the output is written but a filter stopped short of the input's
// end (damage it met; the warnings say what).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hosts/EngineWarnings.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffschain.h"
#include "pdfengine/ffs/md5.h"
#include "pdfengine/ffs/sha256.h"
#include "pdfengine/gco/errmgr.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdffilter";

const std::string kUsage = std::string("usage: oxu-pdffilter [--encode] NAME[,NAME...] [KEY=VALUE...] < IN > OUT\n"
    "       oxu-pdffilter --md5 | --sha256 < IN\n"
    "exit status: 0 done, 1 input not filtered, 2 usage or output not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// The command line's KEY=VALUE pairs, answering as a PDF dictionary would.
class ArgumentParams : public FFsFilterParams {
 public:
  bool Add(const std::string& pair) {
    const size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    std::string key = pair.substr(0, equals);
    if (key[0] == '/') key.erase(0, 1);
    fValues[key] = pair.substr(equals + 1);
    return true;
  }
  bool Empty() const { return fValues.empty(); }

  bool Integer(const char* key, int32_t* out) const override {
    const std::string* value = Find(key);
    if (!value || value->empty()) return false;
    char* end = nullptr;
    const long number = std::strtol(value->c_str(), &end, 10);
    if (*end || number < INT32_MIN || number > INT32_MAX) return false;
    *out = static_cast<int32_t>(number);
    return true;
  }
  bool Boolean(const char* key, bool* out) const override {
    const std::string* value = Find(key);
    if (!value || (*value != "true" && *value != "false")) return false;
    *out = *value == "true";
    return true;
  }
  const char* Name(const char* key) const override {
    const std::string* value = Find(key);
    if (!value || value->empty()) return nullptr;
    return value->c_str() + ((*value)[0] == '/' ? 1 : 0);
  }

 private:
  const std::string* Find(const char* key) const {
    auto it = fValues.find(key);
    return it == fValues.end() ? nullptr : &it->second;
  }
  std::map<std::string, std::string> fValues;
};

// Standard output as the bottom of an encoding chain.
class StandardOutput : public FFs {
  GCO_CLASS(StandardOutput)

 public:
  static StandardOutput* New() {
    auto* s = static_cast<StandardOutput*>(FFs::New(&gClass, nullptr, 1 << 16));
    s->Flags = FFS_WRITE;
    return s;
  }
  int Fill() override {
    ReadPtr = nullptr;
    return 0;
  }
  int FlushBuffer() override {
    const size_t n = static_cast<size_t>(WritePtr - Buffer);
    if (std::fwrite(Buffer, 1, n, stdout) != n) RaiseError<FFsError>(FFsError::DiskFull);
    WritePtr = Buffer;
    return 1;
  }
};
GCO_DEFINE_CLASS(StandardOutput, FFs);

std::string ReadStandardInput() {
  std::string data;
  char chunk[1 << 16];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) data.append(chunk, n);
  return data;
}

std::vector<std::string> Split(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma; (comma = names.find(',', start)) != std::string::npos; start = comma + 1) {
    out.push_back(names.substr(start, comma - start));
  }
  out.push_back(names.substr(start));
  return out;
}

int PrintDigest(bool sha256) {
  const std::string data = ReadStandardInput();
  uint8_t digest[32];
  size_t length = 16;
  if (sha256) {
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, data.data(), static_cast<uint32_t>(data.size()));
    SHA256_Final(digest, &context);
    length = 32;
  } else {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, data.data(), static_cast<uint32_t>(data.size()));
    MD5Final(digest, &context);
  }
  for (size_t i = 0; i < length; ++i) std::printf("%02x", digest[i]);
  std::printf("\n");
  return std::fflush(stdout) == 0 ? 0 : 2;
}

// Decodes standard input to standard output through the chain.
void Decode(const std::vector<std::string>& names, const ArgumentParams& params, const std::string& input) {
  FFs* chain = FFsBuf::New(input.data(), static_cast<int32_t>(input.size()));
  for (const std::string& name : names) {
    chain = FFs_AddFilter(chain, name.c_str(), params.Empty() ? nullptr : &params, params, FFS_READ);
  }
  try {
    char chunk[1 << 16];
    for (int32_t n; (n = chain->Read(chunk, sizeof chunk)) > 0;) {
      if (std::fwrite(chunk, 1, static_cast<size_t>(n), stdout) != static_cast<size_t>(n)) {
        RaiseError<FFsError>(FFsError::DiskFull);
      }
    }
  } catch (...) {
    chain->Release();
    throw;
  }
  chain->Release();
}

// Encodes standard input through the chain into standard output.
void Encode(const std::vector<std::string>& names, const ArgumentParams& params, const std::string& input) {
  StandardOutput* output = StandardOutput::New();
  output->AddRef();
  FFs* chain = output;
  try {
    for (const std::string& name : names) {
      chain = FFs_AddFilter(chain, name.c_str(), params.Empty() ? nullptr : &params, params, FFS_WRITE);
    }
    chain->Write(input.data(), static_cast<int32_t>(input.size()));
    FFs* done = chain;
    chain = nullptr;
    done->Release();
    output->Flush();
  } catch (...) {
    gco_Release(chain);
    output->Release();
    throw;
  }
  output->Release();
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--md5" || arguments[0] == "--sha256")) {
    return PrintDigest(arguments[0] == "--sha256");
  }
  bool encode = false;
  size_t at = 0;
  if (at < arguments.size() && arguments[at] == "--encode") {
    encode = true;
    ++at;
  }
  if (at >= arguments.size() || arguments[at].empty() || arguments[at][0] == '-') return Usage();
  const std::vector<std::string> names = Split(arguments[at++]);
  for (const std::string& name : names) {
    if (!FFs_FilterNamed(name.c_str())) {
      return hostio::BadUsage(kProgram, kUsage, ("unknown filter " + name).c_str());
    }
  }
  ArgumentParams params;
  for (; at < arguments.size(); ++at) {
    if (!params.Add(arguments[at])) {
      return hostio::BadUsage(kProgram, kUsage, (arguments[at] + " is not KEY=VALUE").c_str());
    }
  }
  rt_FatalHook = [](const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s: internal error: %s (%s:%d)\n", kProgram, message ? message : "", file ? file : "", line);
  };
  pdfhost::PrintEngineWarnings(kProgram, nullptr);
  gco_Initialize(1);
  const std::string input = ReadStandardInput();
  int status = 0;
  try {
    if (encode) Encode(names, params, input);
    else Decode(names, params, input);
    if (std::fflush(stdout) != 0) status = 2;
  } catch (const EngineException& error) {
    const bool output = error.Name() == ErrorCode<FFsError>(FFsError::DiskFull);
    std::fprintf(stderr, "%s: %s %s: %s\n", kProgram, output ? "cannot write" : encode ? "cannot encode" : "cannot decode",
                 output ? "standard output" : "standard input", rt_ErrorText(error.Name(), error.Message()).c_str());
    status = output ? 2 : 1;
  }
  gco_Initialize(0);
  if (status == 2) std::fprintf(stderr, "%s: cannot write standard output\n", kProgram);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
