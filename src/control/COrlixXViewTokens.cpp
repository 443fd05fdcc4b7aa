// The texts of banner, watermark and stamp tokens. The engine asks for one token at a time; a
// stamp's whole list is resolved later, from the control's own message, because its tokens may
// ask the user and the host.
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "control/BannerTokenTexts.h"
#include "render/ZODIsoBanners.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/StampTokenSet.h"
#include "control/services/CControlParameters.h"
#include "control/services/CPromptDlg.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/RedlineXmlValues.h"
#include "platform/com/Bstr.h"
#include "platform/win/Win.h"
#include "view/ZODController.h"

namespace OXU {

namespace {

// Token texts are made on two paths. ResolveBannerToken writes one token into the caller's buffer,
// from the clock, the document, the integration or the host. For a stamp, ResolveStampTokens and
// RefreshStampTokens only post its identifier; OnResolveStampTokens later finds the stamp, has
// ResolveStampTokenList fill the values and applies them to its elements. That list is worked in a
// fixed order: user prompts, integration, the single-token path for values still empty, then the
// host's update event. The maps of custom values and database strings are keyed by the exact text.
std::u16string Key(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

// The tokens of the list with the name, in order.
std::vector<StampToken> TokensNamed(const std::vector<StampToken>& tokens, const char16_t* name) {
  std::vector<StampToken> named;
  for (const StampToken& token : tokens)
    if (IsTokenName(token.name, name)) named.push_back(token);
  return named;
}

}  // namespace

void COrlixXView::ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number, char16_t* buffer,
                                     int capacity) {
  const ZODController* controller = triadManager ? triadManager->GetController() : nullptr;
  // These returns leave the buffer unwritten, so a caller must have initialised it.
  if (controller == nullptr || token == nullptr || buffer == nullptr || capacity <= 0) return;
  const time_t now = time(nullptr);
  const DLString name(token);
  const DLString argument(parameter != nullptr ? parameter : u"");
  // The controller counts pages from 0, the texts from 1: current page 0 reads as 1.
  const int page = controller->GetCurrentPage() + 1;
  struct Timed {
    const char16_t* name;
    const char16_t* format;
    bool withDays;
  };
  static constexpr Timed kTimed[] = {
      {u"time", u"%I:%M %p", false}, {u"t", u"%I:%M %p", false},  {u"miltime", u"%H:%M", false},
      {u"date", u"%x", true},        {u"sysdateplusdays", u"%x", true}, {u"daydate", u"%A %x", true},
      {u"d", u"%d/%m/%Y", true},     {u"D", u"%m/%d/%Y", true},
  };
  for (const Timed& timed : kTimed) {
    if (!IsTokenName(name, timed.name)) continue;
    // The number counts only for the entries marked withDays: with 30, sysdateplusdays passes 30
    // and time passes 0.
    FormatTokenTime(timed.format, now, timed.withDays ? number : 0, buffer, capacity);
    return;
  }
  // Stays empty for a prompt token, which has its own branch so that it never reaches the host
  // events; its answer can come only from ResolvePromptTokens.
  DLString text;
  if (IsTokenName(name, u"page")) {
    text += page;
  } else if (IsTokenName(name, u"batespgno") && parameter != nullptr) {
    // Without a parameter a batespgno token fails this test and ends in the last branch, where the
    // host is asked.
    text = BatesNumberText(argument, number, page);
  } else if (IsTokenName(name, u"totalpages")) {
    text += controller->GetPageCount();
  } else if (IsTokenName(name, u"user") || IsTokenName(name, u"login")) {
    text = GetUserName();
    if (text.GetLength() == 0) text = u"Unknown";
  } else if (IsTokenName(name, u"title")) {
    text = GetDocumentTitle(false);
  } else if (IsTokenName(name, u"dbstring") || IsTokenName(name, u"DBSTRING")) {
    text = DatabaseString(argument);
  } else if (IsTokenName(name, u"prompt")) {
  } else if (IsTokenName(name, u"dbupdatestring")) {
    text = u"<no value>";
  } else if (IsTokenName(name, u"hostname")) {
    char host[256] = {};
    // One byte less than the array is offered, so the zero at the end survives even a name that
    // fills the rest.
    if (gethostname(host, sizeof host - 1) == 0) text = DLString(host);
  } else if (IsTokenName(name, u"ipaddress")) {
    if (parameters) text = parameters->GetMachineIpAddress();
  } else {
    text = HostTokenText(name, argument);
  }
  CopyTruncated(text, buffer, capacity);
}

DLString COrlixXView::DatabaseString(const DLString& parameter) {
  if (!fileIO) return DLString();
  const auto cached = dbStringCache.find(Key(parameter));
  if (cached != dbStringCache.end()) return cached->second;
  DLString value;
  // A failure is not cached, so the same parameter is asked again next time. A successful empty
  // value is cached like any other.
  if (!fileIO->ResolveIntegrationToken(parameter, value)) return DLString();
  dbStringCache[Key(parameter)] = value;
  return value;
}

// Tries three sources in turn: the custom values, the first event, then the Ex event with an
// answer object.
DLString COrlixXView::HostTokenText(const DLString& name, const DLString& parameter) {
  const auto custom = customBannerValues.find(Key(name));
  if (custom != customBannerValues.end()) return custom->second;
  const com::Bstr token(Key(name));
  const com::Bstr argument(Key(parameter));
  // The text goes in as the token's name and may be replaced by the handler. Whatever it holds
  // afterwards is freed here.
  BSTR result = SysAllocString(name.GetData());
  viewEvents.Fire_ResolveISOBannerString(token.Get(), argument.Get(), &result);
  DLString text = result != nullptr ? FromBstr(result) : DLString();
  SysFreeString(result);
  // An unchanged name counts as no answer. For a token "site", the reply "Plant 2" is returned at
  // once, while "site" leads to the second event. An empty reply differs from the name and is
  // returned as it is.
  if (Key(text) != Key(name)) return text;
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  if (!answer) return name;
  // Preset with the name, so a host that sets nothing leaves the token showing its own name.
  answer->put_Answer(token.Get());
  viewEvents.Fire_ResolveISOBannerStringEx(name.GetData(), parameter.GetData(), answer.Get());
  return ReadAnswer(answer.Get());
}

// The list passed in is left untouched, since the values are found only when the posted message is
// handled; hence the false.
bool COrlixXView::ResolveStampTokens(std::vector<StampToken>&, const uint8_t* elementId) {
  PostStampTokens(elementId, false);
  return false;
}

bool COrlixXView::RefreshStampTokens(std::vector<StampToken>&, const uint8_t* elementId) {
  PostStampTokens(elementId, true);
  return false;
}

// Looks only in the active markup layer. Null covers no open document, no layer, an unknown
// identifier and an element that is not a stamp.
CRedlineStampElement* COrlixXView::FindStamp(const GUID& id) {
  if (!documentOpen) return nullptr;
  IRedlineableDocument* layer = GetActiveMarkupLayer();
  CRedlineElement* element = layer != nullptr ? layer->FindElementByGuid(&id) : nullptr;
  if (element == nullptr || element->GetTypeId() != kRedlineStamp) return nullptr;
  return dynamic_cast<CRedlineStampElement*>(element);
}

void COrlixXView::PostStampTokens(const uint8_t* elementId, bool refresh) {
  if (elementId == nullptr) return;
  // The message carries a copy of the identifier, not the stamp: the stamp is looked up again
  // when the message arrives, in case it went in the meantime.
  GUID id;
  // Copied bytewise because a byte pointer promises no alignment for a GUID. The caller must
  // supply sizeof(GUID) bytes.
  std::memcpy(&id, elementId, sizeof(GUID));
  if (FindStamp(id) != nullptr) PostElementId(kResolveStampTokensMessage, refresh ? 1 : 0, &id);
}

LRESULT COrlixXView::OnResolveStampTokens(WPARAM refresh, LPARAM parameter) {
  // Taken over before any return, so the posted identifier is released on every path.
  const std::unique_ptr<GUID> id = TakePostedElementId(parameter);
  CRedlineStampElement* stamp = id ? FindStamp(*id) : nullptr;
  if (stamp == nullptr || !stamp->IsEditable() || stamp->GetTokens().empty()) return 0;
  if (!ResolveStampTokenList(RedlineXml::GuidText(*id), stamp->GetTokens(), refresh != 0)) return 0;
  stamp->GetElements().ApplyTokens(stamp->GetTokens(), false);
  InvalidateRect(Window(), nullptr, TRUE);
  if (documentDrawingWnd) documentDrawingWnd->Redraw();
  return 0;
}

// Returns whether the stamp has to be applied and redrawn. A first resolution always says yes. A
// refresh touches only prompt and dbupdatestring tokens, so a stamp with just a date and a page
// number keeps its old values and gives false.
bool COrlixXView::ResolveStampTokenList(const DLString& elementIdText, std::vector<StampToken>& tokens, bool refresh) {
  const bool prompted = ResolvePromptTokens(tokens);
  if (!refresh) {
    ResolveTokensByIntegration(tokens);
    // Must follow the integration, whose values it keeps, and precede the update event: a
    // dbupdatestring token still empty becomes "<no value>" here and goes to the host with that
    // text.
    ResolveEmptyTokens(tokens);
    ResolveDatabaseUpdateTokens(elementIdText, tokens);
    return true;
  }
  // These are copies, so their new values reach the stamp only through the merge below.
  std::vector<StampToken> updates = TokensNamed(tokens, u"dbupdatestring");
  if (updates.empty()) return prompted;
  ResolveTokensByIntegration(updates);
  ResolveEmptyTokens(updates);
  ResolveDatabaseUpdateTokens(elementIdText, updates);
  MergeTokenValues(updates, tokens);
  return true;
}

bool COrlixXView::ResolvePromptTokens(std::vector<StampToken>& tokens) {
  bool answered = false;
  for (StampToken& token : tokens) {
    if (!IsTokenName(token.name, u"prompt")) continue;
    CPromptDlg prompt(this, token.parameter, token.value);
    // A cancelled prompt keeps its value, and the remaining prompts are still shown.
    if (prompt.DoModal(Window()) != IDOK) continue;
    token.value = prompt.GetAnswer();
    answered = true;
    if (documentDrawingWnd) InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, TRUE);
  }
  return answered;
}

void COrlixXView::ResolveTokensByIntegration(std::vector<StampToken>& tokens) {
  ZODIntegrationManager* integration = fileIO ? fileIO->GetIntegrationManager() : nullptr;
  if (integration == nullptr || !fileIO->IsIntegrationRouting() || !fileIO->IsIntegrationReady()) return;
  std::vector<StampToken> asked;
  // Prompt tokens are held back so that the integration cannot replace what the user typed.
  for (const StampToken& token : tokens)
    if (!IsTokenName(token.name, u"prompt")) asked.push_back(token);
  // The integration works on copies; when it reports failure they are dropped and no partial
  // result is merged.
  if (asked.empty() || !integration->ResolveStampTokens(asked)) return;
  MergeTokenValues(asked, tokens);
}

void COrlixXView::ResolveEmptyTokens(std::vector<StampToken>& tokens) {
  for (StampToken& token : tokens) {
    if (token.value.GetLength() > 0) continue;
    // A fresh zeroed buffer for each token: if ResolveBannerToken returns without writing, the
    // value becomes empty rather than the previous token's text.
    std::vector<char16_t> buffer(kTokenBufferCapacity, u'\0');
    ResolveBannerToken(token.name.GetData(), token.parameter.GetData(), token.number, buffer.data(),
                       kTokenBufferCapacity);
    token.value = DLString(buffer.data());
  }
}

void COrlixXView::ResolveDatabaseUpdateTokens(const DLString& elementIdText, std::vector<StampToken>& tokens) {
  const std::vector<StampToken> updates = TokensNamed(tokens, u"dbupdatestring");
  if (updates.empty()) return;
  DLString document;
  BuildTokenXml(updates, document);
  const com::Bstr id(Key(elementIdText));
  BSTR answer = SysAllocString(document.GetData());
  viewEvents.Fire_ResolveStampEntityTokenSet(id.Get(), &answer);
  // If the handler leaves the string alone, this is the request itself, and merging it puts back
  // the same values.
  const DLString answered = answer != nullptr ? FromBstr(answer) : DLString();
  SysFreeString(answer);
  std::vector<StampToken> parsed;
  ParseTokenXml(answered, parsed);
  // Other tokens in the host's reply are ignored, so the event can change only dbupdatestring
  // values.
  MergeTokenValues(TokensNamed(parsed, u"dbupdatestring"), tokens);
}

HRESULT COrlixXView::GetCustomBannerValue(BSTR key, BSTR* value) {
  const auto found = customBannerValues.find(std::u16string(com::BstrView(key)));
  // An unknown key and a key set to an empty value give the same empty answer.
  return Answer(found != customBannerValues.end() ? found->second : DLString(), value);
}

HRESULT COrlixXView::SetCustomBannerValue(BSTR key, BSTR value) {
  const std::u16string name(com::BstrView(key));
  if (name.empty()) return S_OK;
  // An empty value still makes an entry, so HostTokenText returns it and fires no event. Only
  // ClearCustomBannerValues removes entries.
  customBannerValues[name] = FromBstr(value);
  RefreshBannerDisplay();
  return S_OK;
}

HRESULT COrlixXView::ClearCustomBannerValues() {
  customBannerValues.clear();
  RefreshBanners();
  return S_OK;
}

void COrlixXView::RefreshBanners() {
  if (documentDrawingWnd) documentDrawingWnd->Redraw();
}

void COrlixXView::RefreshBannerDisplay() {
  // Marked before the redraw is requested, so that the banners already count as changed by then.
  if (ZODIsoBanners* banners = ApplicationBanners()) banners->changed = true;
  RefreshBanners();
  if (bannerBar) UpdateControlVisibility();
}

}  // namespace OXU
