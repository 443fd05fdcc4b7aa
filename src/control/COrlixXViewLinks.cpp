// Opening links: in a window of the page that holds the control, or through the shell. Only web
// and mail links leave the control; files, programs and other schemes are refused and only
// reported, whatever a document or a host names.
#include <array>
#include <string_view>

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/kernel/debug_output.h"
#include "platform/shell/shell.h"
#include "platform/win/Win.h"

namespace OXU {

namespace {

// The page window a link opens in, by the parameter `hyperlinklaunch`.
DLString PageTargetName(const DLString& setting) {
  if (setting.EqualsNoCase(u"one")) return DLString(u"_oxutarget");
  if (setting.EqualsNoCase(u"self")) return DLString(u"_self");
  if (setting.EqualsNoCase(u"top")) return DLString(u"_top");
  return DLString(u"_blank");
}

// Whether the text begins with a URL scheme: a letter, then letters, digits, '+', '-' or '.',
// then ':'. A drive letter ("C:") counts as none.
bool HasScheme(std::u16string_view link) {
  const auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  if (link.empty() || !letter(link[0])) return false;
  for (size_t i = 1; i < link.size(); ++i) {
    const char16_t c = link[i];
    if (c == u':') return i > 1;
    if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.') return false;
  }
  return false;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && DLString(std::u16string(text.substr(0, prefix.size())).c_str())
                                              .EqualsNoCase(std::u16string(prefix).c_str());
}

// A link of the document as the page opens it: without a scheme it is an address of the web,
// unless it is relative to the page (it begins with ".").
DLString PageAddress(const DLString& link) {
  const std::u16string_view text(link.GetData(), static_cast<size_t>(link.GetLength()));
  static constexpr std::array<std::u16string_view, 6> kKnown{u"http://", u"https://", u"ftp://",
                                                             u"file://", u"mailto:", u"."};
  if (HasScheme(text)) return link;
  for (std::u16string_view prefix : kKnown)
    if (StartsWithNoCase(text, prefix)) return link;
  DLString address(u"http://");
  address += link;
  return address;
}

void ReportRefusedLink(const DLString& link) {
  DLString line(u"Viewer: a link that is neither a web nor a mail address was not opened: ");
  line += link;
  line += u"\n";
  OutputDebugStringW(line.GetData());
}

}  // namespace

bool COrlixXView::LaunchHyperlink(const DLString& link, bool fromDocument) {
  if (fromDocument && inHtmlPage && htmlDocument && parameters) {
    const DLString address = PageAddress(link);
    // Links relative to the page stay on the page's own site; anything else must be a web or
    // mail address.
    if (!address.StartsWith(u".") && !oxu::shell::IsAllowedLink(address.GetData())) {
      ReportRefusedLink(link);
      return false;
    }
    const DLString target = PageTargetName(parameters->GetValue(DLString(u"hyperlinklaunch")).text);
    const com::Variant name(std::u16string_view(target.GetData(), static_cast<size_t>(target.GetLength())));
    const com::Variant features(std::u16string_view(u""));
    const com::Variant replace(LONG{0});
    const com::Bstr url(std::u16string_view(address.GetData(), static_cast<size_t>(address.GetLength())));
    IDispatch* window = nullptr;
    const HRESULT opened = htmlDocument->open(url.Get(), name, features, replace, &window);
    if (window != nullptr) window->Release();
    return SUCCEEDED(opened) && window != nullptr;
  }
  if (!oxu::shell::IsAllowedLink(link.GetData())) {
    ReportRefusedLink(link);
    return false;
  }
  const HINSTANCE started = ShellExecuteW(Window(), u"open", link.GetData(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<intptr_t>(started) > 32;
}

}  // namespace OXU
