/*
 * Turns each event the control fires into a printed line and, where the script left replies, into
 * answers written back through the event's arguments. Invoke is the entry: it asks the type
 * information for the names, prints the event, records it in the shared book, then lets Apply
 * store each matching reply. A second Print shows the answered arguments as they stand afterwards.
 * Replies are looked up by upper-case event name, so the book's keys must be upper-case too.
 */
#include "hosts/host/EventPrinter.h"

#include <algorithm>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"

namespace host {

HRESULT EventPrinter::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return S_OK;
}

HRESULT EventPrinter::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT EventPrinter::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT EventPrinter::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (params == nullptr) return E_INVALIDARG;
  BSTR names[64] = {};
  UINT count = 0;
  std::vector<std::u16string> text;
  if (events_ && SUCCEEDED(events_->GetNames(id, names, 64, &count))) {
    for (UINT i = 0; i < count; ++i) {
      text.emplace_back(com::BstrView(names[i]));
      // GetNames hands over strings the caller must free; the text is copied first.
      SysFreeString(names[i]);
    }
  }
  // Without a name the event prints as its number, such as "#7" for id 7, so text[0] exists for
  // everything below.
  if (text.empty()) text.push_back(u"#" + kernel::FromUtf8(std::to_string(id)));
  Print("event", text, params, {});
  const std::u16string event = Upper(text[0]);
  book_.Fired(event);
  const auto replies = book_.replies.find(event);
  if (replies == book_.replies.end()) return S_OK;
  std::vector<size_t> answered;
  for (const EventBook::Reply& reply : replies->second) {
    // Names start with the event itself, so parameter 1 is text[1]. DISPPARAMS stores arguments
    // last to first: with three arguments, parameter 1 is rgvarg[2].
    for (size_t p = 1; p < text.size() && p <= params->cArgs; ++p) {
      if (!crt16::EqualIgnoringCase(text[p], reply.parameter)) continue;
      if (Apply(reply, params->rgvarg[params->cArgs - p])) answered.push_back(p);
      else out_ << "error reply " << kernel::ToUtf8(text[0]) << " " << kernel::ToUtf8(reply.parameter)
                << ": the argument cannot be answered\n";
    }
  }
  // An empty list would make Print show every argument, hence the check.
  if (!answered.empty()) Print("reply", text, params, answered);
  return S_OK;
}

void EventPrinter::Print(const char* what, const std::vector<std::u16string>& names, DISPPARAMS* params,
                         const std::vector<size_t>& only) {
  out_ << what << " " << kernel::ToUtf8(names[0]);
  for (UINT a = 0; a < params->cArgs; ++a) {
    const size_t position = a + 1;
    if (!only.empty() && std::find(only.begin(), only.end(), position) == only.end()) continue;
    const std::string name = position < names.size() ? kernel::ToUtf8(names[position]) : "arg" + std::to_string(position);
    out_ << " " << name << "=" << FormatValue(params->rgvarg[params->cArgs - 1 - a]);
  }
  if (sink_) out_ << " (sink " << sink_ << ")";
  out_ << "\n";
  out_.flush();
}

bool EventPrinter::Apply(const EventBook::Reply& reply, VARIANT& argument) {
  com::Variant value = reply.value.ToVariant();
  // An answer object, handed as itself or as IUnknown: its Answer property takes the reply.
  com::ComPtr<IDispatch> answer;
  if (argument.vt == VT_DISPATCH && argument.pdispVal) answer = com::ComPtr<IDispatch>::QueryFrom(argument.pdispVal);
  if (argument.vt == VT_UNKNOWN && argument.punkVal) answer = com::ComPtr<IDispatch>::QueryFrom(argument.punkVal);
  if (answer) {
    LPOLESTR name[] = {const_cast<LPOLESTR>(u"Answer")};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(answer->GetIDsOfNames(IID_NULL, name, 1, 0, &id))) return false;
    // A property put must pass its new value as an argument named DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    return SUCCEEDED(answer->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));
  }
  if ((argument.vt & VT_BYREF) == 0 || argument.byref == nullptr) return false;
  const VARTYPE type = argument.vt & ~VT_BYREF;
  // A by-reference VARIANT takes the reply with its own type; the other targets need it converted
  // first.
  if (type == VT_VARIANT) return SUCCEEDED(VariantCopy(argument.pvarVal, &value));
  com::Variant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, type))) return false;
  switch (type) {
    case VT_I4: *argument.plVal = converted.lVal; return true;
    case VT_I2: *argument.piVal = converted.iVal; return true;
    case VT_BOOL: *argument.pboolVal = converted.boolVal; return true;
    case VT_R8: *argument.pdblVal = converted.dblVal; return true;
    case VT_BSTR:
      // The old string is the firing code's to give up: it is replaced, as a page does.
      SysFreeString(*argument.pbstrVal);
      *argument.pbstrVal = converted.bstrVal;
      // The argument now owns the string; marking the variant empty keeps it from freeing that
      // string as well.
      converted.vt = VT_EMPTY;
      return true;
    default: return false;
  }
}

}  // namespace host
