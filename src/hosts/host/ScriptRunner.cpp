#include "hosts/host/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/com/Runtime.h"
#include "platform/com/ole/ClassInfo.h"
#include "platform/com/ole/OleInterfaces.h"
#include "platform/com/ole/TextPropertyBag.h"
#include "platform/kernel/utf16_path.h"

namespace host {

namespace {

// The names of a member's parameters, from the control's type information.
std::vector<std::string> ParameterNames(IDispatch* object, DISPID id) {
  std::vector<std::string> names;
  com::ComPtr<ITypeInfo> info;
  if (FAILED(object->GetTypeInfo(0, 0, info.Receive()))) return names;
  BSTR got[64] = {};
  UINT count = 0;
  if (FAILED(info->GetNames(id, got, 64, &count))) return names;
  for (UINT i = 0; i < count; ++i) {
    if (i) names.push_back(kernel::ToUtf8(com::BstrView(got[i])));
    SysFreeString(got[i]);
  }
  return names;
}

}  // namespace

std::string ResultName(HRESULT hr) {
  static const std::pair<HRESULT, const char*> names[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_FAIL, "E_FAIL"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
      {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
      {CO_E_ERRORINDLL, "CO_E_ERRORINDLL"},
      {SELFREG_E_CLASS, "SELFREG_E_CLASS"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
      {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
      {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
  };
  for (const auto& [value, name] : names) {
    if (value == hr) return name;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
  return buffer;
}

ScriptRunner::~ScriptRunner() { Release(); }

void ScriptRunner::Release() {
  Sinks(0);
  events_.Reset();
  eventInfo_.Reset();
  dispatch_.Reset();
  control_.Reset();
}

bool ScriptRunner::Fail(const std::string& reason) {
  out_ << "error line " << lineNumber_ << ": " << reason << "\n";
  out_.flush();
  return false;
}

bool ScriptRunner::NeedControl() { return dispatch_ ? true : Fail("no control: create one first"); }

bool ScriptRunner::Run(const std::string& text, int number) {
  lineNumber_ = number;
  ScriptLine line;
  std::string error;
  if (!ParseScriptLine(text, line, error)) return Fail(error);
  const std::string& command = line.command;
  const auto& v = line.values;
  if (command.empty()) return true;
  if (command == "create") return Create(line);
  if (command == "bag") return Bag(line);
  if (command == "put") return Put(line);
  if (command == "get") return Get(line);
  if (command == "call") return Call(line);
  if (command == "sinks") {
    if (v.size() != 1 || v[0].kind != Value::Kind::Number || v[0].number < 0 || v[0].number > 16) {
      return Fail("sinks takes a count from 0 to 16");
    }
    return NeedControl() && Sinks(static_cast<int>(v[0].number));
  }
  if (command == "reply") return Reply(line);
  if (command == "expect") return Expect(line);
  if (command == "members") return NeedControl() && Members();
  if (command == "quit") {
    quit_ = true;
    return true;
  }
  return Fail("unknown command " + command);
}

bool ScriptRunner::Create(const ScriptLine& line) {
  if (line.values.empty() || (line.values[0].kind != Value::Kind::Word && line.values[0].kind != Value::Kind::Text)) {
    return Fail("create takes a ProgID or {CLSID}");
  }
  if (control_) return Fail("a control exists already");
  const std::u16string name = kernel::FromUtf8(line.values[0].word);
  CLSID clsid{};
  HRESULT hr = CLSIDFromString(name.c_str(), &clsid);
  if (FAILED(hr)) return Fail("create " + line.values[0].word + ": " + ResultName(REGDB_E_CLASSNOTREG));
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, control_.ReceiveVoid());
  if (FAILED(hr)) return Fail("create " + line.values[0].word + ": " + ResultName(hr));
  dispatch_ = com::ComPtr<IDispatch>::QueryFrom(control_.Get());
  if (!dispatch_) {
    Release();
    return Fail("create " + line.values[0].word + ": the object has no IDispatch");
  }
  if (auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control_.Get())) {
    com::ComPtr<IPropertyBag> bag;
    if (bagGiven_ && SUCCEEDED(com::CreateTextPropertyBag(bagText_, bag.Receive()))) persist->Load(bag.Get(), nullptr);
    else persist->InitNew();
  }
  if (auto classInfo = com::ComPtr<IProvideClassInfo2>::QueryFrom(control_.Get())) {
    GUID source{};
    com::ComPtr<ITypeInfo> info;
    HREFTYPE reference = 0;
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control_.Get());
    if (SUCCEEDED(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source)) && container &&
        SUCCEEDED(container->FindConnectionPoint(source, events_.Receive())) &&
        SUCCEEDED(classInfo->GetClassInfo(info.Receive())) && SUCCEEDED(info->GetRefTypeOfImplType(1, &reference))) {
      info->GetRefTypeInfo(reference, eventInfo_.Receive());
    }
  }
  if (events_) Sinks(1);
  out_ << "created " << line.values[0].word << "\n";
  return true;
}

bool ScriptRunner::Bag(const ScriptLine& line) {
  if (line.values.size() != 1) return Fail("bag takes a file of name=value lines");
  std::ifstream in(line.values[0].word, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return Fail(line.values[0].word + ": cannot be read");
  bagText_ = kernel::FromUtf8(text.str());
  bagGiven_ = true;
  if (!control_) return true;  // applied when the control is created
  auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control_.Get());
  com::ComPtr<IPropertyBag> bag;
  if (!persist || FAILED(com::CreateTextPropertyBag(bagText_, bag.Receive()))) return Fail("the control takes no property bag");
  const HRESULT hr = persist->Load(bag.Get(), nullptr);
  return SUCCEEDED(hr) || Fail("bag: " + ResultName(hr));
}

bool ScriptRunner::Resolve(const std::string& name, DISPID& id) {
  std::u16string wide = kernel::FromUtf8(name);
  LPOLESTR names[] = {wide.data()};
  const HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return SUCCEEDED(hr) || Fail(name + ": " + ResultName(hr));
}

bool ScriptRunner::Put(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.size() != 2) return Fail("put takes a name and a value");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  com::Variant value = line.values[1].ToVariant();
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  UINT argumentError = 0;
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                                       nullptr, &argumentError);
  return SUCCEEDED(hr) || Fail("put " + line.values[0].word + ": " + ResultName(hr));
}

bool ScriptRunner::Get(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.size() != 1) return Fail("get takes a name");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  com::Variant result;
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                                       nullptr, nullptr);
  if (FAILED(hr)) return Fail("get " + line.values[0].word + ": " + ResultName(hr));
  out_ << line.values[0].word << " = " << FormatValue(result) << "\n";
  return true;
}

bool ScriptRunner::Call(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.empty()) return Fail("call takes a name and its arguments");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  const size_t count = line.values.size() - 1;
  std::vector<com::Variant> holders(count);  // the out values
  std::vector<com::Variant> arguments(count);
  for (size_t i = 0; i < count; ++i) {
    const Value& value = line.values[i + 1];
    if (value.kind == Value::Kind::Out) {
      arguments[i].vt = VT_BYREF | VT_VARIANT;
      arguments[i].pvarVal = &holders[i];
    } else {
      arguments[i] = value.ToVariant();
    }
  }
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(count), 0};
  com::Variant result;
  UINT argumentError = 0;
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                       &params, &result, nullptr, &argumentError);
  if (FAILED(hr)) {
    std::string where;
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTOPTIONAL) {
      where = " (argument " + std::to_string(count - argumentError) + ")";
    }
    return Fail("call " + line.values[0].word + ": " + ResultName(hr) + where);
  }
  out_ << "result";
  if (result.vt != VT_EMPTY) out_ << " " << FormatValue(result);
  const std::vector<std::string> names = ParameterNames(dispatch_.Get(), id);
  for (size_t i = 0; i < count; ++i) {
    if (line.values[i + 1].kind != Value::Kind::Out) continue;
    out_ << " " << (i < names.size() ? names[i] : "arg" + std::to_string(i + 1)) << "=" << FormatValue(holders[i]);
  }
  out_ << "\n";
  return true;
}

bool ScriptRunner::Sinks(int count) {
  for (const DWORD cookie : cookies_) events_->Unadvise(cookie);
  cookies_.clear();
  if (count == 0) return true;
  if (!events_) return Fail("the control has no events");
  // Numbered once there is more than one, so each line says which sink it came from.
  for (int i = 0; i < count; ++i) {
    auto printer = com::Make<EventPrinter>(nullptr, eventInfo_.Get(), book_, out_, count > 1 ? i + 1 : 0);
    DWORD cookie = 0;
    if (!printer || FAILED(events_->Advise(printer->GetUnknown(), &cookie))) return Fail("a sink cannot be advised");
    cookies_.push_back(cookie);
  }
  return true;
}

bool ScriptRunner::Reply(const ScriptLine& line) {
  if (line.values.size() < 2) return Fail("reply takes an event and PARAM=VALUE pairs");
  std::vector<EventBook::Reply> replies;
  for (size_t i = 1; i < line.values.size(); ++i) {
    const std::string& pair = line.values[i].word;
    const size_t equals = pair.find('=');
    if (line.values[i].kind == Value::Kind::Text || equals == std::string::npos || equals == 0) {
      return Fail("reply arguments are PARAM=VALUE");
    }
    ScriptLine value;
    std::string error;
    if (!ParseScriptLine("value " + pair.substr(equals + 1), value, error) || value.values.size() != 1) {
      return Fail("reply " + pair + ": " + (error.empty() ? "one value after '='" : error));
    }
    replies.push_back({kernel::FromUtf8(pair.substr(0, equals)), value.values[0]});
  }
  book_.replies[Upper(kernel::FromUtf8(line.values[0].word))] = std::move(replies);
  return true;
}

bool ScriptRunner::Expect(const ScriptLine& line) {
  if (line.values.empty() || line.values.size() > 2) return Fail("expect takes an event and a time in ms");
  const std::u16string event = Upper(kernel::FromUtf8(line.values[0].word));
  while (!book_.fired.empty()) {
    const std::u16string next = book_.fired.front();
    book_.fired.pop_front();
    if (next == event) return true;
  }
  return Fail("expected event " + line.values[0].word + " did not fire");
}

bool ScriptRunner::Members() {
  com::ComPtr<ITypeInfo> info;
  if (FAILED(dispatch_->GetTypeInfo(0, 0, info.Receive()))) return Fail("the control describes no members");
  TYPEATTR* attributes = nullptr;
  if (FAILED(info->GetTypeAttr(&attributes))) return Fail("the control describes no members");
  const WORD functions = attributes->cFuncs;
  info->ReleaseTypeAttr(attributes);
  for (UINT f = 0; f < functions; ++f) {
    FUNCDESC* function = nullptr;
    if (FAILED(info->GetFuncDesc(f, &function))) continue;
    BSTR names[64] = {};
    UINT count = 0;
    info->GetNames(function->memid, names, 64, &count);
    const char* kind = function->invkind == INVOKE_PROPERTYGET ? "get" : function->invkind == INVOKE_PROPERTYPUT ? "put" : "method";
    out_ << "member " << function->memid << " " << kind << " " << (count ? kernel::ToUtf8(com::BstrView(names[0])) : "?") << "(";
    // Names come per DISPID, so a setter's value parameter may have none of its own.
    int shown = 0;
    for (SHORT p = 0; p < function->cParams; ++p) {
      if (function->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) continue;
      const std::string name = static_cast<UINT>(p + 1) < count ? kernel::ToUtf8(com::BstrView(names[p + 1])) : "value";
      out_ << (shown++ ? ", " : "") << name;
    }
    out_ << ")\n";
    for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
    info->ReleaseFuncDesc(function);
  }
  return true;
}

}  // namespace host
