#include "wrapper/ViewerEventRelay.h"

#include <vector>

#include "IOxBoolAnswer.h"
#include "IOxStringAnswer.h"
#include "http/WideText.h"
#include "wrapper/COrlixClientXWrapperCtrl.h"
#include "wrapper/HandlerCalls.h"

namespace wrapper {

namespace {

constexpr LCID kUserDefaultLocale = 0x0400;
constexpr size_t kMostAnswers = 8;

// The answer objects of an event, in parameter order.
struct Answer {
  com::ComPtr<IOxBoolAnswer> flag;
  com::ComPtr<IOxStringAnswer> text;
};

std::vector<Answer> AnswersOf(const DISPPARAMS& params) {
  std::vector<Answer> answers;
  for (size_t i = 0; i < params.cArgs; ++i) {
    const VARIANT* v = ArgumentAt(params, i);
    IUnknown* object = v->vt == VT_DISPATCH ? static_cast<IUnknown*>(v->pdispVal) : v->vt == VT_UNKNOWN ? v->punkVal : nullptr;
    if (object == nullptr && v->vt != VT_DISPATCH && v->vt != VT_UNKNOWN) continue;
    Answer answer;
    if (object) {
      answer.flag = com::ComPtr<IOxBoolAnswer>::QueryFrom(object);
      if (!answer.flag) answer.text = com::ComPtr<IOxStringAnswer>::QueryFrom(object);
    }
    answers.push_back(std::move(answer));
  }
  return answers;
}

bool IsTrue(const Answer& answer) {
  VARIANT_BOOL value = 0;
  return answer.flag && SUCCEEDED(answer.flag->get_Answer(&value)) && value == VARIANT_TRUE;
}

void SetFlag(const Answer& answer, bool value) {
  if (answer.flag) answer.flag->put_Answer(value ? VARIANT_TRUE : VARIANT_FALSE);
}

void SetText(const Answer& answer, BSTR text) {
  if (answer.text) answer.text->put_Answer(text);
}

std::u16string Lower(BSTR text) { return http::ToLower(std::u16string(com::BstrView(text))); }

// "true" or "false" in any case sets the flag; any other output leaves it.
void BooleanRule(const Answer& answer, BSTR output) {
  const std::u16string word = Lower(output);
  if (word == u"true") SetFlag(answer, true);
  else if (word == u"false") SetFlag(answer, false);
}

// A text that is not empty becomes the answer.
void StringRule(const Answer& answer, BSTR output) {
  if (SysStringLen(output) > 0) SetText(answer, output);
}

// The handler's outputs, freed with the call.
struct Outputs {
  BSTR values[kMostAnswers] = {};
  ~Outputs() {
    for (BSTR value : values) SysFreeString(value);
  }
};

// The events whose page answer comes first: the answer that, once true, keeps the handler out.
int GateOf(DISPID id) {
  switch (id) {
    case 95:   // RequestChangemarkText: pHandled
    case 99:   // RequestMetadataHoverText: suppress
    case 102:  // RequestPageLoadForTextSearch: CancelSearch
      return 1;
    case 100:  // RequestRedactionReasonDescriptions: bHandled
      return 3;
    case 116:  // MarkupPropertyRequestedEx: Handled
    case 118:  // MarkupExtentsMismatched: bHandled
      return 0;
    default:
      return -1;
  }
}

// The value a signature string carries: the last of four or more fields between '<', '|', '>'.
std::u16string SignatureValue(const Answer& answer) {
  BSTR text = nullptr;
  if (!answer.text || FAILED(answer.text->get_Answer(&text))) return {};
  const std::u16string whole(com::BstrView(text));
  SysFreeString(text);
  std::vector<std::u16string> fields;
  size_t start = 0;
  while (start < whole.size()) {
    const size_t end = whole.find_first_of(u"<|>", start);
    const size_t stop = end == std::u16string::npos ? whole.size() : end;
    if (stop > start) fields.push_back(whole.substr(start, stop - start));
    start = stop + 1;
  }
  return fields.size() >= 4 ? fields.back() : std::u16string();
}

OXU::CIntegration::Text TextOf(const DISPPARAMS& params, size_t index) {
  return OXU::CIntegration::Text(com::BstrView(TextArgument(params, index)));
}

}  // namespace

HRESULT ViewerEventRelay::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  if (control_ == nullptr || params == nullptr || id < 1 || id > 124) return S_OK;
  switch (id) {
    case 50:   // ControlInitialized: the wrapper raises its own
    case 94:   // RequestNetworkCSFPassword
    case 105:  // RequestRasterFileForSignatureMarkup
    case 108:  // SignatureItemPNGCreated
      return S_OK;
    case 106:
      RequestSignatureStrings(*params);
      return S_OK;
    case 117:
      ReportSignatureStringsUpdate(*params);
      return S_OK;
    default:
      break;
  }
  const std::vector<Answer> answers = AnswersOf(*params);
  RaiseToPage(id, *params);
  COrlixXViewEventHandler* handler = control_ ? control_->EventHandler() : nullptr;
  const int gate = GateOf(id);
  if (gate >= 0 && static_cast<size_t>(gate) < answers.size() && IsTrue(answers[gate])) return S_OK;
  if (handler == nullptr || answers.size() > kMostAnswers) return S_OK;
  Outputs outputs;
  if (!CallHandlerOperation(*handler, id, *params, outputs.values) || answers.empty()) return S_OK;
  BSTR* out = outputs.values;
  switch (id) {
    case 95:
    case 99:
      if (SysStringLen(out[0]) > 0) {
        SetFlag(answers[1], true);
        SetText(answers[0], out[0]);
      } else {
        SetFlag(answers[1], false);
      }
      break;
    case 100:
      if (SysStringLen(out[2]) > 0) {
        SetFlag(answers[3], true);
        SetText(answers[0], out[0]);
        SetText(answers[1], out[1]);
      } else {
        SetFlag(answers[3], false);
      }
      break;
    default:
      for (size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].flag) BooleanRule(answers[i], out[i]);
        else StringRule(answers[i], out[i]);
      }
      break;
  }
  return S_OK;
}

void ViewerEventRelay::RaiseToPage(DISPID id, DISPPARAMS& params) {
  // Held for the walk: a page sink may let the control go while it is called.
  com::ComPtr<COrlixClientXWrapperCtrl> control(control_);
  com::ConnectionPoint& point = control->Events();
  for (size_t slot = 0, count = point.SlotCount(); slot < count; ++slot) {
    com::ComPtr<IUnknown> sink = point.HoldSinkAt(slot);
    auto dispatch = com::ComPtr<IDispatch>::QueryFrom(sink.Get());
    if (dispatch)
      dispatch->Invoke(id, IID_NULL, kUserDefaultLocale, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
}

void ViewerEventRelay::RequestSignatureStrings(DISPPARAMS& params) {
  const std::vector<Answer> answers = AnswersOf(params);
  if (answers.size() != 7) return;
  const Answer& handled = answers[5];
  const Answer& suppressDialog = answers[6];
  if (OXU::CIntegration* integration = control_->Integration()) {
    OXU::CIntegration::Text strings[5];
    bool suppress = false, answered = false;
    integration->Intg_RequestSignatureStrings(TextOf(params, 0), TextOf(params, 1), TextOf(params, 2), strings[0],
                                              strings[1], strings[2], strings[3], strings[4], suppress, answered);
    if (answered) {
      if (suppress) SetFlag(suppressDialog, true);
      for (int i = 0; i < 5; ++i)
        if (strings[i].Length() > 0) SetText(answers[i], strings[i].Get());
      SetFlag(handled, true);
    } else {
      SetFlag(handled, false);
    }
  }
  if (IsTrue(handled)) return;
  COrlixXViewEventHandler* handler = control_->EventHandler();
  if (handler == nullptr) return;
  Outputs outputs;
  CallHandlerOperation(*handler, 106, params, outputs.values);
  if (SysStringLen(outputs.values[5]) > 0) {
    SetFlag(handled, true);
    for (int i = 0; i < 5; ++i) SetText(answers[i], outputs.values[i]);
  } else {
    SetFlag(handled, false);
  }
}

void ViewerEventRelay::ReportSignatureStringsUpdate(DISPPARAMS& params) {
  OXU::CIntegration* integration = control_->Integration();
  const std::vector<Answer> answers = AnswersOf(params);
  if (integration == nullptr || answers.size() != 5) return;
  OXU::CIntegration::Text values[5];
  for (int i = 0; i < 5; ++i) values[i] = OXU::CIntegration::Text(SignatureValue(answers[i]));
  integration->Intg_SignatureItemsCreated(TextOf(params, 0), TextOf(params, 1), TextOf(params, 2), values[0],
                                          values[1], values[2], values[3], values[4]);
  if (COrlixXViewEventHandler* handler = control_->EventHandler()) {
    Outputs outputs;
    CallHandlerOperation(*handler, 117, params, outputs.values);
  }
}

}  // namespace wrapper
