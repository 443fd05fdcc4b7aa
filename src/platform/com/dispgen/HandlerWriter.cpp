/*
 * Turns a parsed event list into C++ source text: WriteHandlerHeader writes a class with an empty
 * virtual operation per event, and WriteHandlerCaller writes the switch that picks an operation by
 * DISPID and calls it. The two texts must compile together, so HandlerType, which chooses a
 * parameter's declared type, and ReadArgument, which chooses the expression passed for it, have to
 * sort types into the same cases. Names and types are written as the list gives them, without a
 * check here.
 */
#include "platform/com/dispgen/HandlerWriter.h"

#include <sstream>

namespace dispgen {
namespace {

// The direction is tested before the type, so `out BSTR` becomes BSTR* while `in BSTR` stays BSTR.
// The shorter integers are widened to long, which is also what LongArgument is used for in
// ReadArgument.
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

// How the caller reads parameter `index` for the handler's operation.
std::string ReadArgument(const Param& p, size_t index, size_t& output) {
  // `index` is the place in the declaration, while `output` moves on only for an answer object:
  // (BSTR a, IFoo* b, IFoo* c) gives TextArgument(params, 0), &outputs[0] and &outputs[1].
  const std::string at = "params, " + std::to_string(index);
  const std::string& t = p.type.name;
  if (p.direction != Direction::In) return (t == "BSTR" ? "TextReference(" : "LongReference(") + at + ")";
  if (t == "BSTR") return "TextArgument(" + at + ")";
  if (t == "long" || t == "bool16" || t == "short" || t == "int") return "LongArgument(" + at + ")";
  return "&outputs[" + std::to_string(output++) + "]";
}

}  // namespace

std::string WriteHandlerCaller(const MemberList& list, const std::string& className, const std::string& function,
                               int through, const std::string& include, const std::string& sourceName) {
  std::ostringstream out;
  out << "// Written by oxu-dispgen from " << sourceName << "; edit that list, not this file.\n"
      << "#pragma once\n\n#include \"" << include << "\"\n\n";
  // A qualified FUNCTION is written in its namespace, where the readers are found too.
  const size_t colons = function.rfind("::");
  // "a::b::Call" gives the namespace a::b and, below, the function name Call; a name without "::"
  // is written whole, outside a namespace block.
  const std::string space = colons == std::string::npos ? "" : function.substr(0, colons);
  if (!space.empty()) out << "namespace " << space << " {\n\n";
  out << "inline bool " << function.substr(colons == std::string::npos ? 0 : colons + 2) << "(" << className
      << "& handler, DISPID id, const DISPPARAMS& params, BSTR* outputs) {\n"
      << "  (void)outputs;\n  switch (id) {\n";
  for (const Member& m : list.members) {
    // A list from ReadMemberList holds an event DISPID once, so no case label is written twice.
    if (m.id > through) continue;
    out << "    case " << m.id << ":\n      handler." << m.name << "(";
    size_t output = 0;
    for (size_t i = 0; i < m.params.size(); ++i) out << (i ? ", " : "") << ReadArgument(m.params[i], i, output);
    out << ");\n      return true;\n";
  }
  out << "    default:\n      return false;\n  }\n}\n";
  if (!space.empty()) out << "\n}  // namespace " << space << "\n";
  return out.str();
}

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
  // `through` does not limit these: an extra event is written whatever its DISPID.
  for (const Member& m : extra) WriteHandler(out, m);
  out << "};\n";
  return out.str();
}

}  // namespace dispgen
