#include "platform/com/dispgen/HandlerWriter.h"

#include <sstream>

namespace dispgen {
namespace {

std::string HandlerType(const Param& p) {
  const std::string& t = p.type.name;
  if (p.direction != Direction::In) return t == "BSTR" ? "BSTR*" : "long*";
  if (t == "BSTR") return "BSTR";
  if (t == "long" || t == "bool16" || t == "short" || t == "int") return "long";
  // An answer object (or an unnamed one): the caller reads a text back.
  return "BSTR*";
}

void WriteHandler(std::ostream& out, const Member& m) {
  out << "  // " << m.id << "\n  virtual void " << m.name << "(";
  for (size_t i = 0; i < m.params.size(); ++i)
    out << (i ? ", " : "") << HandlerType(m.params[i]) << " /*" << m.params[i].name << "*/";
  out << ") {}\n";
}

}  // namespace

std::string WriteHandlerHeader(const MemberList& list, const std::string& className, int through,
                               const std::vector<Member>& extra, const std::string& sourceName) {
  std::ostringstream out;
  out << "// Written by oxu-dispgen from " << sourceName << "; edit that list, not this file.\n"
      << "#pragma once\n\n#include <map>\n#include <string>\n\n"
      << "#include \"platform/com/Bstr.h\"\n#include \"platform/com/Unknown.h\"\n\n"
      << "class " << className << " {\n public:\n"
      << "  virtual ~" << className << "() = default;\n"
      << "  virtual bool SetViewerInterface(IUnknown* viewer) = 0;\n"
      << "  virtual void SetParams(const std::map<std::u16string, std::u16string>& params) = 0;\n"
      << "  virtual void SetParam(std::u16string name, std::u16string value) = 0;\n";
  for (const Member& m : list.members)
    if (m.id <= through) WriteHandler(out, m);
  for (const Member& m : extra) WriteHandler(out, m);
  out << "};\n";
  return out.str();
}

}  // namespace dispgen
