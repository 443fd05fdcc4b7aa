// oxu-dispgen: writes the C++ interface and tables of each member list given.
//   oxu-dispgen -o OUTPUT_FOLDER NAME.members...
// or the handler class of an event list: its events up to DISPID THROUGH, then each EVENT
// ("DISPID NAME(PARAMS)") given.
//   oxu-dispgen --handler CLASS THROUGH OUTPUT_HEADER NAME.members [EVENT...]
// or the function that calls a handler's operations for events raised through IDispatch,
// reading their arguments with the readers INCLUDE declares.
//   oxu-dispgen --handler-caller CLASS FUNCTION THROUGH INCLUDE OUTPUT_HEADER NAME.members
// or an interface (or event interface) that mirrors another's members up to DISPID THROUGH,
// then each MEMBER given (a member or event line), with a class handing the mirrored ones on.
//   oxu-dispgen --mirror NAME {IID} THROUGH OUTPUT_FOLDER NAME.members [MEMBER...]
// Exit status 0 when every list was written, 1 when one is not a member list (the message
// names the file and line), 2 for a wrong command line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/com/dispgen/CodeWriter.h"
#include "platform/com/dispgen/HandlerWriter.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "platform/kernel/program_usage.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr const char* kProgram = "oxu-dispgen";

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Replaced whole, so a build stopped midway never compiles half a table.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  kernel::AtomicFileWriter writer(kernel::FromUtf8(path.string()).c_str());
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

bool ReadList(const std::filesystem::path& file, dispgen::MemberList& list) {
  std::string text, error;
  if (!kernel::CheckInput(kProgram, file.string())) return false;
  if (!kernel::HasTextHead(file.string())) {
    kernel::Refuse(kProgram, file.string(), "is not a member list (a text file of an interface's members)");
    return false;
  }
  if (!ReadFile(file, text)) {
    std::cerr << "oxu-dispgen: " << file.string() << ": cannot be read\n";
    return false;
  }
  if (!dispgen::ReadMemberList(text, file.string(), list, error)) {
    std::cerr << "oxu-dispgen: " << error << "\n";
    return false;
  }
  if (file.stem().string() != list.name) {
    std::cerr << "oxu-dispgen: " << file.string() << ": the file is named after its interface, " << list.name << "\n";
    return false;
  }
  return true;
}

bool ReadThrough(const char* text, int& through) {
  try {
    through = std::stoi(text);
    return true;
  } catch (const std::exception&) {
    std::cerr << "oxu-dispgen: " << text << ": THROUGH is a DISPID\n";
    return false;
  }
}

// One written header; 0, or 1 when it cannot be written.
int WriteHeaderFile(const std::filesystem::path& output, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(output.parent_path(), ignored);
  if (WriteFile(output, text)) return 0;
  std::cerr << "oxu-dispgen: " << output.string() << ": cannot be written\n";
  return 1;
}

int RunHandler(int argc, char** argv) {
  const std::string className = argv[2];
  int through = 0;
  if (!ReadThrough(argv[3], through)) return 2;
  const std::filesystem::path output = argv[4], file = argv[5];
  dispgen::MemberList list;
  if (!ReadList(file, list)) return 1;
  std::string extraText = "events " + list.name + " " + list.guid + "\n";
  for (int i = 6; i < argc; ++i) extraText += std::string(argv[i]) + " direct\n";
  dispgen::MemberList extra;
  std::string error;
  if (!dispgen::ReadMemberList(extraText, "the command line", extra, error)) {
    std::cerr << "oxu-dispgen: " << error << "\n";
    return 1;
  }
  return WriteHeaderFile(output, dispgen::WriteHandlerHeader(list, className, through, extra.members,
                                                             file.filename().string()));
}

bool WriteList(const std::filesystem::path& folder, const dispgen::MemberList& list, const std::string& source) {
  if (!WriteFile(folder / (list.name + ".h"), dispgen::WriteHeader(list, source)) ||
      !WriteFile(folder / (list.name + ".cpp"), dispgen::WriteSource(list, source))) {
    std::cerr << "oxu-dispgen: " << (folder / list.name).string() << ": cannot be written\n";
    return false;
  }
  return true;
}

int RunMirror(int argc, char** argv) {
  const std::string name = argv[2], guid = argv[3];
  int through = 0;
  if (!ReadThrough(argv[4], through)) return 2;
  const std::filesystem::path folder = argv[5], file = argv[6];
  dispgen::MemberList mirrored;
  if (!ReadList(file, mirrored)) return 1;
  const bool events = mirrored.what == dispgen::MemberList::What::Events;
  std::string text = (events ? "events " : "interface ") + name + (events ? " " : " dual ") + guid +
                     (events ? " proxy CProxy" + name : "") + "\n";
  for (const std::string& import : mirrored.imports) text += "import " + import + "\n";
  for (int i = 7; i < argc; ++i) text += std::string(argv[i]) + "\n";
  dispgen::MemberList list;
  std::string error;
  if (!dispgen::ReadMemberList(text, "the command line", list, error)) {
    std::cerr << "oxu-dispgen: " << error << "\n";
    return 1;
  }
  for (dispgen::Member member : mirrored.members) {
    if (member.id > through) continue;
    member.mirrored = true;
    list.members.push_back(member);
  }
  std::stable_sort(list.members.begin(), list.members.end(), [](const dispgen::Member& a, const dispgen::Member& b) {
    return a.id != b.id ? a.id < b.id : static_cast<int>(a.kind) < static_cast<int>(b.kind);
  });
  list.mirrors = mirrored.name;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return WriteList(folder, list, file.filename().string()) ? 0 : 1;
}

int RunHandlerCaller(char** argv) {
  int through = 0;
  if (!ReadThrough(argv[4], through)) return 2;
  const std::filesystem::path output = argv[6], file = argv[7];
  dispgen::MemberList list;
  if (!ReadList(file, list)) return 1;
  return WriteHeaderFile(output, dispgen::WriteHandlerCaller(list, argv[2], argv[3], through, argv[5],
                                                             file.filename().string()));
}

constexpr const char* kUsage =
    "usage: oxu-dispgen -o OUTPUT_FOLDER NAME.members...\n"
    "       oxu-dispgen --handler CLASS THROUGH OUTPUT_HEADER NAME.members [EVENT...]\n"
    "       oxu-dispgen --handler-caller CLASS FUNCTION THROUGH INCLUDE OUTPUT_HEADER NAME.members\n"
    "       oxu-dispgen --mirror NAME {IID} THROUGH OUTPUT_FOLDER NAME.members [MEMBER...]\n"
    "exit status: 0 written, 1 a list unreadable or wrong, 2 usage\n";

int Run(int argc, char** argv) {
  if (argc == 8 && std::string(argv[1]) == "--handler-caller") return RunHandlerCaller(argv);
  if (argc >= 6 && std::string(argv[1]) == "--handler") return RunHandler(argc, argv);
  if (argc >= 7 && std::string(argv[1]) == "--mirror") return RunMirror(argc, argv);
  if (argc < 4 || std::string(argv[1]) != "-o") return kernel::BadUsage(kProgram, kUsage);
  const std::filesystem::path folder = argv[2];
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (int i = 3; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    dispgen::MemberList list;
    if (!ReadList(file, list)) return 1;
    if (!WriteList(folder, list, file.filename().string())) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kernel::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
