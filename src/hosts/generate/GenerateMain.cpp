// oxu-generate SOURCE OUTDIR: turns a source document into a display-list package through the
// loader that "loader-config.xml" assigns to its type. Runs the generator's page loop (open the
// source, read each page, dump its text, read the bookmarks) and writes the package (Index.xdl,
// page files, Text.idx) with the package writer, page texts beside it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/DLString.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/ZODClientGenerator.h"
#include "hosts/HostWarnings.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Messages of the generator and the loaders go to the standard error stream, with the source.
class ConsoleReport final : public OXU::CGeneratorDoNothingCallback {
 public:
  ConsoleReport(HMODULE host, std::string source) : CGeneratorDoNothingCallback(host), source_(std::move(source)) {}

  bool ReportMessage(const OXU::DLMessageRecord* message) override {
    if (!message) return false;
    std::fprintf(stderr, "oxu-generate: %s: message %d: %s\n", source_.c_str(), message->code,
                 kernel::ToUtf8(message->text ? message->text : u"").c_str());
    return true;
  }

 private:
  std::string source_;
};

OXU::DLString Wide(const std::string& text) { return OXU::DLString(kernel::FromUtf8(text).c_str()); }

std::string Narrow(const OXU::DLString& text) { return kernel::ToUtf8(std::u16string_view(text.GetData(), text.GetLength())); }

HMODULE ThisProgram() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&DLGEN_DLInsert), &self);
  return self;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: oxu-generate SOURCE OUTDIR\n");
    return kExitUsage;
  }
  std::error_code error;
  // The loaders run in their own folder: the source is named by its full path.
  const std::filesystem::path source = std::filesystem::absolute(argv[1], error);
  const std::filesystem::path folder = std::filesystem::absolute(argv[2], error);
  if (!std::filesystem::is_regular_file(source, error)) {
    std::fprintf(stderr, "oxu-generate: %s: no such file\n", argv[1]);
    return kExitFailed;
  }
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "oxu-generate: cannot make %s: %s\n", argv[2], error.message().c_str());
    return kExitFailed;
  }

  ConsoleReport report(ThisProgram(), source.string());
  OXU::ZODElaborateDocument document;
  document.SetReportCallback(&report);
  document.SetFileName(Wide(source.string()));
  OXU::ZODClientGenerator generator;
  generator.SetDocument(&document);
  generator.SetOutputFolder(Wide((folder / "").string()));

  OXU::DLString key;
  int pageCount = 0;
  bool hasPageNames = false;
  {
    OXU::ZODClientGenerator::WorkingFolderScope scope(generator);
    generator.OpenSourceFile(key, nullptr, Wide(source.string()), OXU::DLString(), &pageCount, &hasPageNames);
  }
  if (key.GetLength() == 0) {
    PrintHostWarnings("oxu-generate");
    std::fprintf(stderr, "oxu-generate: %s: no loader could open it\n", argv[1]);
    return kExitFailed;
  }

  int result = 0;
  for (int page = 0; page < pageCount && result == 0; ++page) {
    char16_t name[OXU::kPageNameCapacity] = {};
    if (hasPageNames) generator.GetPageName(page, key, name);
    document.CreatePage(OXU::DLString(name), Wide(source.string()), page);
    OXU::ZODPage* content = document.GetPage(page);
    bool read = false;
    {
      OXU::ZODClientGenerator::WorkingFolderScope scope(generator);
      read = generator.ReadPage(content, key, page, page);
    }
    if (!read) {
      std::fprintf(stderr, "oxu-generate: %s: page %d could not be read\n", argv[1], page + 1);
      result = kExitFailed;
      break;
    }
    generator.SetCurrentPage(content);
    generator.ProcessPage();
    generator.ReportPageDone(page, OXU::DLString(name));
    generator.SetCurrentPage(nullptr);
  }
  if (result == 0) generator.LoadBookMarks(key);
  generator.ReleaseLoaderForDocument(key);
  if (result == 0) {
    const OXU::DLString index = Wide((folder / "Index.xdl").string());
    OXU::DLString scratch;
    if (document.ExportPackage(index, scratch, nullptr, nullptr, 2, 0, 0, false, 0) != 0) {
      std::fprintf(stderr, "oxu-generate: cannot write the package %s: %s\n", Narrow(index).c_str(),
                   Narrow(scratch).c_str());
      result = kExitFailed;
    } else {
      std::printf("%s: %d pages written to %s\n", argv[1], pageCount, Narrow(index).c_str());
    }
  }
  PrintHostWarnings("oxu-generate");
  return result;
}
