#include "platform/com/ole/TextPropertyBag.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_string.h"

namespace com {

namespace {

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && iswspace(text.back())) text.remove_suffix(1);
  return text;
}

class TextPropertyBag final : public Object<TextPropertyBag, IPropertyBag> {
 public:
  explicit TextPropertyBag(std::u16string_view text) {
    while (!text.empty()) {
      const size_t end = text.find_first_of(u"\r\n");
      const std::u16string_view line = text.substr(0, end);
      text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
      const size_t equals = line.find(u'=');
      if (equals == std::u16string_view::npos) continue;
      const std::u16string_view name = Trim(line.substr(0, equals));
      if (!name.empty() && Find(name) == nullptr) entries_.emplace_back(name, line.substr(equals + 1));
    }
  }

  HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    if (name == nullptr || value == nullptr) return E_POINTER;
    const std::u16string* found = Find(name);
    if (found == nullptr) return E_INVALIDARG;
    const VARTYPE wanted = value->vt;
    Variant text{std::u16string_view(*found)};
    VariantClear(value);
    return VariantChangeType(value, &text, 0, wanted == VT_EMPTY ? VARTYPE{VT_BSTR} : wanted);
  }
  HRESULT Write(LPCOLESTR name, VARIANT* value) override {
    if (name == nullptr || value == nullptr) return E_POINTER;
    Variant text;
    if (const HRESULT hr = VariantChangeType(&text, value, VARIANT_ALPHABOOL, VT_BSTR); FAILED(hr)) return hr;
    if (std::u16string* found = Find(name)) {
      *found = BstrView(text.bstrVal);
    } else {
      entries_.emplace_back(name, BstrView(text.bstrVal));
    }
    return S_OK;
  }

 private:
  std::u16string* Find(std::u16string_view name) {
    for (auto& [key, text] : entries_) {
      if (crt16::EqualIgnoringCase(key, name)) return &text;
    }
    return nullptr;
  }

  std::vector<std::pair<std::u16string, std::u16string>> entries_;
};

}  // namespace

HRESULT CreateTextPropertyBag(std::u16string_view text, IPropertyBag** bag) {
  return CreateInstance<TextPropertyBag>(nullptr, IID_IPropertyBag, reinterpret_cast<void**>(bag), text);
}

}  // namespace com
