#include "control/automation/COxAnswers.h"

#include "platform/com/Runtime.h"

namespace OXU {

namespace {

constexpr UINT kStringAnswerScript = 102;
constexpr UINT kBoolAnswerScript = 103;
constexpr UINT kRealAnswerScript = 104;

template <class I>
com::ComPtr<I> Create(REFCLSID clsid) {
  com::ComPtr<I> answer;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, I::iid, answer.ReceiveVoid()))) answer.Reset();
  return answer;
}

}  // namespace

HRESULT COxStringAnswer::get_Answer(BSTR* result) {
  if (result == nullptr) return S_OK;
  *result = SysAllocStringLen(answer_.GetData(), static_cast<UINT>(answer_.GetLength()));
  return S_OK;
}

HRESULT COxStringAnswer::put_Answer(BSTR value) {
  WipeSecret(answer_);
  // Up to the first NUL, as the text of a string always ends there for the control.
  answer_ = DLString(value ? value : u"");
  return S_OK;
}

HRESULT COxBoolAnswer::get_Answer(VARIANT_BOOL* result) {
  if (result != nullptr) *result = answer_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT COxBoolAnswer::put_Answer(VARIANT_BOOL value) {
  answer_ = value == VARIANT_TRUE;  // 1 is not true here
  return S_OK;
}

HRESULT COxRealAnswer::get_Answer(double* result) {
  if (result != nullptr) *result = answer_;
  return S_OK;
}

HRESULT COxRealAnswer::put_Answer(double value) {
  answer_ = value;
  return S_OK;
}

com::ClassEntry StringAnswerClass() {
  return com::ClassEntry::Of<COxStringAnswer>(CLSID_OxStringAnswer, kStringAnswerScript);
}
com::ClassEntry BoolAnswerClass() { return com::ClassEntry::Of<COxBoolAnswer>(CLSID_OxBoolAnswer, kBoolAnswerScript); }
com::ClassEntry RealAnswerClass() { return com::ClassEntry::Of<COxRealAnswer>(CLSID_OxRealAnswer, kRealAnswerScript); }

com::ComPtr<IOxStringAnswer> NewStringAnswer() { return Create<IOxStringAnswer>(CLSID_OxStringAnswer); }
com::ComPtr<IOxBoolAnswer> NewBoolAnswer() { return Create<IOxBoolAnswer>(CLSID_OxBoolAnswer); }
com::ComPtr<IOxRealAnswer> NewRealAnswer() { return Create<IOxRealAnswer>(CLSID_OxRealAnswer); }

DLString ReadAnswer(IOxStringAnswer* answer) {
  BSTR text = nullptr;
  if (answer == nullptr || FAILED(answer->get_Answer(&text))) return DLString();
  DLString value(text ? text : u"");
  // The text may be a password: its copy is wiped before it goes back to the allocator.
  for (UINT i = 0; i < SysStringLen(text); ++i) const_cast<volatile OLECHAR*>(text)[i] = 0;
  SysFreeString(text);
  return value;
}

bool ReadAnswer(IOxBoolAnswer* answer) {
  VARIANT_BOOL value = VARIANT_FALSE;
  return answer != nullptr && SUCCEEDED(answer->get_Answer(&value)) && value == VARIANT_TRUE;
}

}  // namespace OXU
