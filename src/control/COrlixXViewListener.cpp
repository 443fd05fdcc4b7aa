// What the control reports of the viewer's events: a request to the host's listener address, and
// in integration mode the FileIOIntegrationEvent with the same facts. The values carried are
// percent-encoded, so a document id or a markup name cannot add parameters of its own.
#include <array>

#include "control/COrlixXView.h"
#include "control/ListenerRequests.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "platform/kernel/utf16_path.h"
#include "ui/shell/CTaskbarCtrl.h"

namespace OXU {

namespace {

// A kind is the index into this table, so the order is part of the contract: kind 1 is sent as
// DOC_LOADED. An entry added or moved in the middle renames the events after it.
constexpr std::array<const char16_t*, 13> kListenerEventNames = {
    u"DOC_CLOSED",
    u"DOC_LOADED",
    u"MARKUP_CLOSE_TOOL",
    u"MARKUP_OPEN_COMPLETE",
    u"MARKUP_OPEN_FOR_REVIEW_COMPLETE",
    u"MARKUP_SAVE_COMPLETE",
    u"MARKUP_SAVE_AS_COMPLETE",
    u"VIEWER_CLOSED",
    u"DOC_SENT_TO_PRINTER",
    u"MARKUPSTAMPTEMPLATE_CLOSE_TOOL",
    u"MARKUPSTAMPTEMPLATE_OPEN_COMPLETE",
    u"MARKUPSTAMPTEMPLATE_SAVE_COMPLETE",
    u"MARKUPSTAMPTEMPLATE_SAVE_AS_COMPLETE",
};

// For these kinds NotifyListener skips the markup name lookup and sends the document id as the
// data.
bool IsDocumentEvent(int kind) {
  return kind == kListenerDocClosed || kind == kListenerDocLoaded || kind == kListenerViewerClosed ||
         kind == kListenerDocSentToPrinter;
}

// The UTF-8 bytes of the text, all but the unreserved ones as "%XX".
DLString PercentEncoded(const DLString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string encoded;
  for (const char c : kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())))) {
    // Where char is signed, a byte above 0x7F would be negative and would index kHex out of range,
    // hence the cast. U+00E9 is the bytes C3 A9 and becomes "%C3%A9"; a space becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += static_cast<char16_t>(byte);
    } else {
      encoded += {u'%', static_cast<char16_t>(kHex[byte >> 4]), static_cast<char16_t>(kHex[byte & 15])};
    }
  }
  return DLString(encoded.c_str());
}

// The host's extra query text, joined with "&" unless it begins with one.
DLString CustomParameters(const CControlParameters& parameters) {
  const DLString custom = parameters.GetValue(u"notificationlistenercustomparams").text;
  // Empty text stays empty, so no stray "&" is added and GetAt(0) below has a character to read.
  // "a=1" becomes "&a=1". The text is not percent-encoded, so it may hold several parameters.
  if (custom.GetLength() == 0) return custom;
  DLString joined;
  if (custom.GetAt(0) != u'&') joined = u"&";
  joined += custom;
  return joined;
}

}  // namespace

DLString COrlixXView::IntegrationMarkupName(const DLString& file) {
  DLString name;
  ZODIntegrationManager* integration = fileIO ? fileIO->GetIntegrationManager() : nullptr;
  // A failed lookup may have left text in the name; callers take an empty result as no markup
  // name.
  if (integration == nullptr || !integration->GetMarkupNameForFile(file, name)) name.Empty();
  return name;
}

// The taskbar indicator is armed for every kind, even without parameters. The integration event
// does not depend on the request: it is still tried when no listener address is set or the kind
// lies outside the name table.
void COrlixXView::NotifyListener(int32_t kind, const DLString& data) {
  if (taskBar) taskBar->ArmMarkupIndicator(displayMarkupExistIcon);
  if (!parameters) return;
  const DLString listener = parameters->GetValue(u"notificationlistener").text;
  const DLString docId = parameters->GetValue(kKeyDocId).text;
  if (listener.GetLength() > 0 && fileIO && kind >= 0 && kind < static_cast<int>(kListenerEventNames.size())) {
    DLString value = IsDocumentEvent(kind) ? DLString() : IntegrationMarkupName(data);
    // A markup event whose file has no known markup name also falls back to the document id.
    if (value.GetLength() == 0) value = docId;
    DLString address = listener;
    address += u"?Event=";
    address += kListenerEventNames[kind];
    address += u"&Data=";
    address += PercentEncoded(value);
    address += u"&User=";
    address += PercentEncoded(GetUserName());
    address += CustomParameters(*parameters);
    if (!listenerRequests) listenerRequests = std::make_unique<ListenerRequests>();
    listenerRequests->Send(address);
  }
  NotifyIntegrationListener(kind, data);
}

// Unlike the listener request, this passes the kind as a number without a range check, and
// MarkupInfo stays empty when no name is found, as the document id has its own parameter.
void COrlixXView::NotifyIntegrationListener(int32_t kind, const DLString& data) {
  if (!integrationMode || !parameters) return;
  DLString text(u"&DocID=");
  text += PercentEncoded(parameters->GetValue(kKeyDocId).text);
  text += u"&MarkupInfo=";
  text += PercentEncoded(IntegrationMarkupName(data));
  text += u"&User=";
  text += PercentEncoded(GetUserName());
  text += CustomParameters(*parameters);
  viewEvents.Fire_FileIOIntegrationEvent(kind, com::Bstr(std::u16string_view(text.GetData(), text.GetLength())).Get());
}

}  // namespace OXU
