#include "hosts/io/SourceCheck.h"

#include <cctype>

#include "foundation/AutoRecognize.h"
#include "generator/DLLoaderManager.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "hosts/io/FormatReasons.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "platform/kernel/utf16_path.h"

namespace hostio {
namespace {

std::string Narrow(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

OXU::DLString ExtensionOf(const std::string& path) {
  OXU::DLString extension(OXU::DLString(kernel::FromUtf8(path).c_str()).GetExtension());
  if (extension.GetAt(0) == u'.') extension.Delete(0);
  return OXU::LowerCased(extension);
}

// The kinds the document opens itself, told by their extension as the document tells them.
constexpr const char16_t* kOwnKinds[] = {u"xdl", u"dl", u"zdl", u"csf"};

bool IsOwnKind(const OXU::DLString& extension) {
  for (const char16_t* kind : kOwnKinds)
    if (extension.Compare(kind) == 0) return true;
  return false;
}

// The path of a loader named in "loader-config.xml" (".dll" is added as the registry adds it).
OXU::DLString LoaderPath(OXU::DLLoaderManager& registry, OXU::DLString name) {
  if (*OXU::DLString(name).GetExtension() == u'\0') name += u".dll";
  return OXU::Concat(registry.GetLoaderFolder(), name);
}

// The kinds of every installed loader, loader by loader; the caller holds the registry's lock.
std::vector<std::pair<std::string, std::vector<std::string>>> InstalledLoaderKinds(
    OXU::DLLoaderManager& registry, OXU::IGeneratorReport_Callback& callback) {
  registry.AddLoaderFolderToPath(&callback);
  std::vector<std::pair<std::string, std::vector<std::string>>> kinds;
  for (const auto& [loader, extensions] : registry.GetExtensionsByLoader(&callback)) {
    if (!IsLibraryFileReadable(LoaderPath(registry, loader).GetData())) continue;
    std::vector<std::string> names;
    for (const OXU::DLString& extension : extensions) names.push_back(Narrow(extension));
    kinds.emplace_back(Narrow(loader), std::move(names));
  }
  return kinds;
}

// What the system reads: its own kinds, and the extensions of every loader that is installed.
std::string FormatsRead(OXU::DLLoaderManager& registry, OXU::IGeneratorReport_Callback& callback) {
  std::string loaded;
  for (const auto& [loader, extensions] : InstalledLoaderKinds(registry, callback)) {
    for (const std::string& extension : extensions) loaded += (loaded.empty() ? "" : ", ") + extension;
  }
  std::string read = "packages (Index.xdl), page files (.dl, .zdl), secure containers (.csf)";
  return loaded.empty() ? read : read + ", and through its loaders: " + loaded;
}

}  // namespace

std::string RecognisedFormat(const std::string& path, HMODULE module) {
  CAutoRecognize recognizer(module);
  OXU::DLString format;
  // Recognised formats are named in upper case, as the test list names them.
  if (!recognizer.RecognizeFile(kernel::FromUtf8(path).c_str(), format)) return std::string();
  return Narrow(format);
}

std::string OtherFormat(const std::string& format, const std::string& expected) {
  return "is a " + format + " file, not " + expected;
}

std::string IndexProblem(const std::string& path) {
  const std::string problem = kernel::InputProblem(path);
  if (!problem.empty()) return problem;
  // An index is XML; the recognition names XML only when nothing more particular matched.
  const std::string format = RecognisedFormat(path, nullptr);
  return format.empty() || format == "XML" ? std::string() : OtherFormat(format, "a package index (Index.xdl)");
}

std::string SourceProblem(const std::string& path, OXU::IGeneratorReport_Callback& callback) {
  std::string problem = kernel::InputProblem(path);
  if (!problem.empty()) return problem;
  const OXU::DLString extension = ExtensionOf(path);
  if (IsOwnKind(extension)) return std::string();

  const std::string format = RecognisedFormat(path, callback.GetHostModule());
  const bool recognised = !format.empty();
  const OXU::DLString type = recognised ? OXU::LowerCased(OXU::DLString(kernel::FromUtf8(format).c_str())) : extension;

  OXU::DLLoaderManager& registry = OXU::GetLoaderManager();
  const OXU::ZODLoaderManagerInterface lock(registry);
  registry.AddLoaderFolderToPath(&callback);
  OXU::DLString loader;
  const bool assigned = type.GetLength() > 0 && registry.GetLoaderNameForExtension(type, &callback, loader);
  // A format nobody recognised and no loader claims is not one the system reads; a recognised
  // one goes to the default loader when no other claims it.
  if (!assigned && !recognised) return NotAReadFormat("this system", FormatsRead(registry, callback));
  if (!assigned) loader = OXU::kDefaultLoaderName;
  const OXU::DLString library = LoaderPath(registry, loader);
  if (IsLibraryFileReadable(library.GetData())) return std::string();
  std::string name = Narrow(type);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return NoLoaderInstalled(name, LibraryFilePath(library.GetData()));
}

SourceKinds KindsRead(OXU::IGeneratorReport_Callback& callback) {
  SourceKinds kinds;
  for (const char16_t* kind : kOwnKinds) kinds.own.push_back(Narrow(kind));
  OXU::DLLoaderManager& registry = OXU::GetLoaderManager();
  const OXU::ZODLoaderManagerInterface lock(registry);
  kinds.byLoader = InstalledLoaderKinds(registry, callback);
  return kinds;
}

bool CheckSource(const char* program, const std::string& path, OXU::IGeneratorReport_Callback& callback) {
  kernel::SetFileAtWork(path);
  const std::string problem = SourceProblem(path, callback);
  if (!problem.empty()) kernel::Refuse(program, path, problem);
  return problem.empty();
}

}  // namespace hostio
