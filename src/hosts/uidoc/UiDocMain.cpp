// oxu-uidoc: reads a customisation document (a UI adjustment, a command sequence or a query by
// example), prints its kind, version and content, and writes it back when asked.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/program_input.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/extensibility/CommandSequence.h"
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"
#include "ui/customisation/extensibility/QbeQuery.h"

namespace {

using namespace OXU;
using namespace OXU::Extensibility;

constexpr int kExitBadDocument = 1;
constexpr int kExitWriteFailed = 2;

constexpr const char* kProgram = "oxu-uidoc";
constexpr const char* kUsage =
    "usage: oxu-uidoc FILE [--write OUT]\n"
    "  reads a UI adjustment (ApplyUIAdjustment), a command sequence (cmd-sequence) or a query\n"
    "  by example (qbe-query), prints its kind, version and content, and with --write writes\n"
    "  it back to OUT\n"
    "exit codes: 0 read (and written), 1 not a document it reads, 2 usage or OUT not written\n";

std::string Utf8(const std::u16string& text) { return kernel::ToUtf8(text); }

void PrintVersion(const XmlDocumentProperties& properties) {
  std::printf("version: %s\n", Utf8(properties.schemaVersion.ToString().GetData()).c_str());
}

void PrintSet(const char* name, const LegacyUIAdjustment::ControlSet& set) {
  std::printf("%s:", name);
  for (const int32_t id : set) std::printf(" %d", id);
  std::printf("\n");
}

// Each member written as the element it is, one line each.
std::string ElementLine(IXmlLegacySerializable& member) {
  CXMLElement element;
  member.XmlWrite(&element);
  std::u16string line = element.GetName().GetData();
  for (int i = 0; i < element.GetAttributeCount(); ++i) {
    const CXMLAttribute* attribute = element.GetAttribute(i);
    line += u" " + std::u16string(attribute->GetName().GetData()) + u"=\"" +
            attribute->GetWrittenValue().GetData() + u"\"";
  }
  return Utf8(line);
}

void Print(LegacyUIAdjustment& adjustment) {
  std::printf("kind: UI adjustment\nversion: none (an adjustment carries no schema version)\n");
  PrintSet("enabled", adjustment.enabled);
  PrintSet("disabled", adjustment.disabled);
  PrintSet("shown", adjustment.shown);
  PrintSet("hidden", adjustment.hidden);
}

void Print(CommandSequence& sequence) {
  std::printf("kind: command sequence\n");
  PrintVersion(sequence.Properties());
  int number = 0;
  for (const auto& block : sequence.blocks) {
    std::printf("block %d:\n", ++number);
    for (const auto& command : block->commands)
      std::printf("  %s\n", ElementLine(*command).c_str());
  }
}

void Print(QbeQuery& query) {
  std::printf("kind: query by example\n");
  PrintVersion(query.Properties());
  int number = 0;
  for (const auto& expression : query.expressions) {
    std::printf("expression %d:\n", ++number);
    for (const auto& [name, term] : expression->terms)
      std::printf("  %s\n", ElementLine(*term).c_str());
  }
}

// The document from the tree the file was parsed into, as its Read makes it.
template <typename Document>
int ReadPrintWrite(const CXMLTree& tree, const char16_t* out) {
  Document document;
  document.Reset();
  document.XmlRead(&tree);
  Print(document);
  if (!out) return 0;
  if (!document.Write(out)) {
    std::fprintf(stderr, "oxu-uidoc: %s: the document could not be written there\n",
                 kernel::NativePath(out).c_str());
    return kExitWriteFailed;
  }
  std::printf("written: %s\n", kernel::NativePath(out).c_str());
  return 0;
}

int Run(const char16_t* path, const char16_t* out) {
  CXMLTree tree;
  ParseDocumentFile(u"oxu-uidoc", path, tree);
  const DLString& root = tree.GetName();
  if (root.EqualsNoCase(u"ApplyUIAdjustment")) return ReadPrintWrite<LegacyUIAdjustment>(tree, out);
  if (root.EqualsNoCase(u"cmd-sequence")) return ReadPrintWrite<CommandSequence>(tree, out);
  if (root.EqualsNoCase(u"qbe-query")) return ReadPrintWrite<QbeQuery>(tree, out);
  std::fprintf(stderr,
               "oxu-uidoc: %s: not a document this host reads: the root element is '%s', not "
               "ApplyUIAdjustment, cmd-sequence or qbe-query\n",
               kernel::NativePath(path).c_str(), Utf8(root.GetData()).c_str());
  return kExitBadDocument;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  if ((argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--write") == 0)) || argv[1][0] == '-')
    return hostio::BadUsage(kProgram, kUsage);
  if (!kernel::CheckInput(kProgram, argv[1])) return kExitBadDocument;
  const std::u16string path = kernel::FromUtf8(argv[1]);
  const std::u16string out = argc == 4 ? kernel::FromUtf8(argv[3]) : std::u16string();
  // The markup user interface registers the query relations before it reads a query.
  RegisterQbeRelations();
  try {
    return Run(path.c_str(), argc == 4 ? out.c_str() : nullptr);
  } catch (const System::BaseException& error) {
    std::fprintf(stderr, "oxu-uidoc: %s: %s (in %s)\n", argv[1], Utf8(error.Message()).c_str(),
                 Utf8(error.Where()).c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "oxu-uidoc: %s: not enough memory to read the document\n", argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "oxu-uidoc: %s: %s\n", argv[1], error.what());
  }
  return kExitBadDocument;
}
