#include "platform/com/dispgen/CodeWriter.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace dispgen {

namespace {

using What = MemberList::What;

std::string Banner(const std::string& sourceName) {
  return "// Written by oxu-dispgen from " + sourceName + "; edit that list, not this file.\n";
}

std::string OperationName(const Member& m) {
  switch (m.kind) {
    case Kind::Get: return "get_" + m.name;
    case Kind::Put: return "put_" + m.name;
    default: return m.name;
  }
}

bool ByReference(const Param& p) { return p.direction != Direction::In; }

std::string ParamDeclaration(const Param& p) {
  return p.type.cppType + (ByReference(p) ? "* " : " ") + p.name;
}

std::string DirectionName(Direction d) {
  switch (d) {
    case Direction::In: return "com::Direction::In";
    case Direction::Out: return "com::Direction::Out";
    case Direction::InOut: return "com::Direction::InOut";
    case Direction::RetVal: return "com::Direction::RetVal";
  }
  return "";
}

std::string KindName(Kind k) {
  switch (k) {
    case Kind::Get: return "com::MemberKind::PropertyGet";
    case Kind::Put: return "com::MemberKind::PropertyPut";
    default: return "com::MemberKind::Method";
  }
}

std::string Wide(const std::string& text) { return "u\"" + text + "\""; }

// How an event argument travels, and its type in the Fire_ operation.
struct EventPassing {
  std::string cppType;
  std::string make;
};

EventPassing EventArgument(const Param& p, bool counted) {
  const std::string& t = p.type.name;
  if (ByReference(p)) return t == "BSTR" ? EventPassing{"BSTR*", "TextRef"} : EventPassing{"LONG*", "LongRef"};
  if (t == "BSTR") return {counted ? "const OLECHAR*" : "BSTR", "Text"};
  if (t == "long") return {"LONG", "Long"};
  if (t == "bool16") return {"LONG", "Bool16"};
  if (t == "IUnknown*") return {"IUnknown*", "Unknown"};
  return {p.type.cppType, "Dispatch"};
}

void WriteInterfaceHeader(std::ostream& out, const MemberList& list) {
  out << "struct " << list.name << " : IDispatch {\n"
      << "  using Base = IDispatch;\n"
      << "  static constexpr IID iid = com::Guid(" << Wide(list.guid) << ");\n";
  for (const Member& m : list.members) {
    out << "  virtual HRESULT " << OperationName(m) << "(";
    for (size_t i = 0; i < m.params.size(); ++i) out << (i ? ", " : "") << ParamDeclaration(m.params[i]);
    out << ") = 0;\n";
  }
  out << "};\n";
}

std::string Signature(const Member& m) {
  std::string text = OperationName(m) + "(";
  for (size_t i = 0; i < m.params.size(); ++i) text += (i ? ", " : "") + ParamDeclaration(m.params[i]);
  return text + ")";
}

// A class that answers every member as one whose behaviour is not built: each out value at its
// default (0, an empty text, an empty variant; in-out values stay as given) and the failure that
// MemberNotAvailable gives, E_NOTIMPL unless the class that knows its product says more.
void WriteDefaultsHeader(std::ostream& out, const MemberList& list) {
  out << "\n// Every member of " << list.name << " failing as not built, with its out-values at their\n"
      << "// defaults; a class derives from it and overrides the members it gives behaviour to.\n"
      << "class " << list.name << "Defaults : public " << list.name << " {\n public:\n";
  for (const Member& m : list.members) out << "  HRESULT " << Signature(m) << " override;\n";
  out << "\n protected:\n"
      << "  // The answer of a member without behaviour, named as hosts name it.\n"
      << "  virtual HRESULT MemberNotAvailable(const char16_t* member) {\n"
      << "    (void)member;\n    return E_NOTIMPL;\n  }\n";
  out << "};\n";
}

void WriteDefaultsSource(std::ostream& out, const MemberList& list) {
  for (const Member& m : list.members) {
    out << "HRESULT " << list.name << "Defaults::" << OperationName(m) << "(";
    for (size_t i = 0; i < m.params.size(); ++i) {
      const Param& p = m.params[i];
      const bool written = p.direction == Direction::Out || p.direction == Direction::RetVal;
      out << (i ? ", " : "") << p.type.cppType << (ByReference(p) ? "* " : " ") << (written ? p.name : "");
    }
    out << ") {\n";
    for (const Param& p : m.params) {
      if (p.direction == Direction::Out || p.direction == Direction::RetVal) out << "  com::SetDefault(" << p.name << ");\n";
    }
    out << "  return MemberNotAvailable(" << Wide(m.name) << ");\n}\n";
  }
}

// The members taken from the mirrored interface, each handed to the same member of the target
// that Derived::Target() answers (null: none yet). A getter's null result pointer answers
// OLE_E_BLANK first; without a target every member answers S_FALSE and writes nothing.
void WriteForwarding(std::ostream& out, const MemberList& list) {
  out << "\n// " << list.name << "'s members mirrored from " << list.mirrors << ", handed on to Derived::Target().\n"
      << "template <class Derived>\nclass " << list.name << "Forwarding : public " << list.name << " {\n public:\n";
  for (const Member& m : list.members) {
    if (!m.mirrored) continue;
    out << "  HRESULT " << Signature(m) << " override {\n";
    if (m.kind == Kind::Get) out << "    if (" << m.params.back().name << " == nullptr) return OLE_E_BLANK;\n";
    out << "    " << list.mirrors << "* target = static_cast<Derived*>(this)->Target();\n"
        << "    if (target == nullptr) return S_FALSE;\n"
        << "    return target->" << OperationName(m) << "(";
    for (size_t i = 0; i < m.params.size(); ++i) out << (i ? ", " : "") << m.params[i].name;
    out << ");\n  }\n";
  }
  out << "};\n";
}

void WriteEventsHeader(std::ostream& out, const MemberList& list) {
  out << "// A dispinterface: its members are reached through IDispatch::Invoke alone.\n"
      << "struct " << list.name << " : IDispatch {\n"
      << "  using Base = IDispatch;\n"
      << "  static constexpr IID iid = com::Guid(" << Wide(list.guid) << ");\n"
      << "};\n";
}

void WriteProxy(std::ostream& out, const MemberList& list) {
  out << "\n// The firing side of " << list.name << ": its connection point and one Fire_ operation per event.\n"
      << "class " << list.proxy << " : public com::ConnectionPoint {\n"
      << " public:\n"
      << "  explicit " << list.proxy << "(IConnectionPointContainer* container)\n"
      << "      : com::ConnectionPoint(container, " << list.name << "::iid, true) {}\n";
  for (const Member& m : list.members) {
    out << "\n  void Fire_" << m.name << "(";
    for (size_t i = 0; i < m.params.size(); ++i) {
      out << (i ? ", " : "") << EventArgument(m.params[i], m.counted).cppType << " " << m.params[i].name;
    }
    out << ") {\n";
    const char* form = m.counted ? "FireCounted" : "FireDirect";
    if (m.params.empty()) {
      out << "    com::" << form << "(*this, " << m.id << ", nullptr, 0);\n";
    } else {
      out << "    const com::EventArgument arguments[] = {";
      for (size_t i = 0; i < m.params.size(); ++i) {
        out << (i ? ", " : "") << "com::EventArgument::" << EventArgument(m.params[i], m.counted).make << "("
            << m.params[i].name << ")";
      }
      out << "};\n    com::" << form << "(*this, " << m.id << ", arguments, " << m.params.size() << ");\n";
    }
    out << "  }\n";
  }
  out << "};\n";
}

void WriteParamTable(std::ostream& out, const Member& m, size_t index) {
  out << "const com::ParamInfo kParams" << index << "[] = {\n";
  for (const Param& p : m.params) {
    out << "    {" << Wide(p.name) << ", " << p.type.varType << ", " << DirectionName(p.direction) << ", "
        << (p.hasDefault ? Wide(p.defaultValue) : "nullptr") << ", "
        << (p.type.interface.empty() ? "nullptr" : "&" + p.type.interface + "::iid") << "},\n";
  }
  out << "};\n";
}

void WriteCall(std::ostream& out, const MemberList& list, const Member& m, size_t index) {
  // A member without parameters leaves the argument array unnamed: it has nothing to read there.
  out << "HRESULT Call" << index << "(void* object, com::Argument*" << (m.params.empty() ? "" : " a") << ") {\n"
      << "  return static_cast<" << list.name << "*>(object)->" << OperationName(m) << "(";
  for (size_t i = 0; i < m.params.size(); ++i) {
    const Param& p = m.params[i];
    out << (i ? ", " : "");
    if (ByReference(p) || !p.type.interface.empty()) {
      out << "static_cast<" << p.type.cppType << (ByReference(p) ? "*" : "") << ">(a[" << i << "].address)";
    } else {
      out << "a[" << i << "]." << p.type.argument;
    }
  }
  out << ");\n}\n";
}

}  // namespace

std::string WriteHeader(const MemberList& list, const std::string& sourceName) {
  std::ostringstream out;
  out << Banner(sourceName) << "#pragma once\n\n";
  if (list.what == What::CoClass) {
    out << "#include \"" << list.defaultInterface << ".h\"\n#include \"" << list.defaultSource << ".h\"\n\n"
        << "inline constexpr CLSID CLSID_" << list.name << " = com::Guid(" << Wide(list.guid) << ");\n"
        << "inline constexpr char16_t " << list.name << "_ProgID[] = " << Wide(list.progId) << ";\n"
        << "inline constexpr char16_t " << list.name << "_ThreadingModel[] = " << Wide(list.threading) << ";\n\n"
        << "// The class's type information: its default interface and its default source.\n"
        << "const com::InterfaceInfo& " << list.name << "ClassInfo();\n";
    return out.str();
  }
  if (list.what == What::Events) out << "#include \"platform/com/dispatch/ConnectionPoint.h\"\n";
  out << "#include \"platform/com/dispatch/MemberTable.h\"\n";
  for (const std::string& import : list.imports) out << "#include \"" << import << ".h\"\n";
  if (!list.mirrors.empty() && list.what == What::Interface) out << "#include \"" << list.mirrors << ".h\"\n";
  out << "\n";
  if (list.what == What::Interface) WriteInterfaceHeader(out, list);
  else WriteEventsHeader(out, list);
  if (list.defaults) WriteDefaultsHeader(out, list);
  if (!list.mirrors.empty() && list.what == What::Interface) WriteForwarding(out, list);
  out << "inline constexpr IID IID_" << list.name << " = " << list.name << "::iid;\n\n"
      << "// Names, DISPIDs, parameters" << (list.what == What::Interface ? ", calls and persisted properties" : "")
      << " of " << list.name << ".\n"
      << "const com::InterfaceInfo& InterfaceInfoOf(const " << list.name << "*);\n";
  if (list.what == What::Events) WriteProxy(out, list);
  return out.str();
}

std::string WriteSource(const MemberList& list, const std::string& sourceName) {
  std::ostringstream out;
  out << Banner(sourceName) << "#include \"" << list.name << ".h\"\n\n";
  if (list.what == What::CoClass) {
    out << "const com::InterfaceInfo& " << list.name << "ClassInfo() {\n"
        << "  static const com::InterfaceInfo info = {" << Wide(list.name) << ", CLSID_" << list.name
        << ", com::InterfaceKind::CoClass, nullptr, 0, nullptr, 0,\n"
        << "      &InterfaceInfoOf(static_cast<const " << list.defaultInterface << "*>(nullptr)),\n"
        << "      &InterfaceInfoOf(static_cast<const " << list.defaultSource << "*>(nullptr))};\n"
        << "  return info;\n}\n";
    return out.str();
  }
  const bool events = list.what == What::Events;
  out << "namespace {\n\n";
  for (size_t i = 0; i < list.members.size(); ++i) {
    const Member& m = list.members[i];
    if (!m.params.empty()) WriteParamTable(out, m, i);
    if (!events) WriteCall(out, list, m, i);
    out << "\n";
  }
  out << "const com::MemberInfo kMembers[] = {\n";
  for (size_t i = 0; i < list.members.size(); ++i) {
    const Member& m = list.members[i];
    out << "    {" << m.id << ", " << KindName(m.kind) << ", " << Wide(m.name) << ", " << m.params.size() << ", "
        << (m.params.empty() ? "nullptr" : "kParams" + std::to_string(i)) << ", "
        << (events ? "nullptr" : "Call" + std::to_string(i)) << ", " << (m.guarded ? "true" : "false") << "},\n";
  }
  out << "};\n\n";
  std::vector<const Member*> persisted;
  for (const Member& m : list.members) {
    if (m.persistIndex >= 0) persisted.push_back(&m);
  }
  std::sort(persisted.begin(), persisted.end(), [](const Member* a, const Member* b) { return a->persistIndex < b->persistIndex; });
  if (!persisted.empty()) {
    out << "const com::PersistEntry kPersisted[] = {\n";
    for (const Member* m : persisted) {
      out << "    {" << m->persistIndex << ", " << Wide(m->name) << ", " << m->id << ", " << m->persistType.varType << "},\n";
    }
    out << "};\n\n";
  }
  out << "constexpr com::InterfaceInfo kInfo = {" << Wide(list.name) << ", " << list.name << "::iid, "
      << (events ? "com::InterfaceKind::Events" : "com::InterfaceKind::Dual") << ", kMembers, " << list.members.size()
      << ", " << (persisted.empty() ? "nullptr" : "kPersisted") << ", " << persisted.size() << ", nullptr, nullptr};\n\n"
      << "}  // namespace\n\n"
      << "const com::InterfaceInfo& InterfaceInfoOf(const " << list.name << "*) { return kInfo; }\n";
  if (list.defaults) {
    out << "\n";
    WriteDefaultsSource(out, list);
  }
  return out.str();
}

}  // namespace dispgen
