/*
 * Supplies the shared behaviour of the host callback: it finds and caches referenced files, fills
 * in stamp tokens, formats times, shrinks markup images and gives neutral answers for optional
 * operations. The host's own part is reached through virtual calls such as FindReferencedFile and
 * ResolveBannerToken, whose results come back in caller-sized buffers. Container mode and the
 * pass-on flag must be set before a file is resolved, because both steer that lookup.
 */
#include "displaylist/elements/CDLUICallback.h"

#include <algorithm>
#include <ctime>
#include <string_view>

#include "foundation/PlainFileName.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"
#include "platform/crt16/wide_time.h"

namespace OXU {
namespace {

constexpr int kEventStateChanged = 34;
constexpr int kAccessRead = 4;
constexpr int kImageKindMarkup = 3;
constexpr float kLargestMarkupImageSide = 60.0f;

}  // namespace

void CopyTruncated(const DLString& text, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1) return;
  // One place is kept for the terminator: with capacity 4, "table" becomes "tab". A capacity of 1
  // gives an empty text.
  const int n = std::min(text.GetLength(), capacity - 1);
  std::copy_n(text.GetData(), n, buffer);
  buffer[n] = u'\0';
}

void CDLUICallback::NotifyStateChanged() { NotifyEvent(kEventStateChanged, 0); }

bool CDLUICallback::ResolveReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer,
                                          int capacity) {
  const DLString documentPath(document != nullptr ? document : u"");
  const DLString referenced(name != nullptr ? name : u"");
  // Creates an empty inner map on the first question about a document. The reference stays valid
  // while host code runs below, since inserting into a std::map does not move its other elements.
  std::map<DLString, DLString>& resolved = referenceCache_[documentPath];
  const auto cached = resolved.find(referenced);
  // A file that went away since it was found is looked for again; container entries stay.
  if (cached != resolved.end() &&
      (containerMode_ || VFileAccess(cached->second.GetData(), kAccessRead) == 0)) {
    CopyTruncated(cached->second, buffer, capacity);
    return true;
  }
  if (containerMode_) {
    // The entry name is a plain name of the container: anything else could name another
    // container or a file on disk once joined.
    if (!IsPlainFileName(std::u16string_view(referenced.GetData(), referenced.GetLength()))) return false;
    // Checked before anything is built, because CopyTruncated would cut the entry silently and the
    // shortened name would point elsewhere. A 40-character document with a 10-character name needs
    // a capacity of at least 60.
    if (documentPath.GetLength() + referenced.GetLength() + 9 >= capacity) return false;
    DLString entry(vfile::kContainerPrefix);
    entry += documentPath;
    entry += u"|";
    entry += referenced;
    CopyTruncated(entry, buffer, capacity);
    resolved[referenced] = entry;
    return true;
  }
  const bool found = FindReferencedFile(document, name, buffer, capacity, passOnFlag_);
  if (found && buffer != nullptr && capacity > 0) {
    // The host may have filled the buffer to its end, and the DLString below reads up to a
    // terminator. Only successes are cached, so a name that was not found is asked for again next
    // time.
    buffer[capacity - 1] = u'\0';
    resolved[referenced] = DLString(buffer);
  }
  return found;
}

void CDLUICallback::NotifyDocumentReference(const char16_t* path, int a, int b, int c, int d) {
  const DLString text(path != nullptr ? path : u"");
  // Secure containers refer to themselves; only a name longer than ".csf" with some title is one.
  if (text.GetLength() > 8 && text.EndsWith(u".csf") != nullptr) return;
  HandleDocumentReference(path, a, b, c, d);
}

bool CDLUICallback::FindReferencedFileDirect(const char16_t* document, const char16_t* name, char16_t* buffer,
                                             int capacity) {
  return FindReferencedFile(document, name, buffer, capacity, passOnFlag_);
}

bool CDLUICallback::ResolveStampTokens(std::vector<StampToken>& tokens, const uint8_t*) {
  for (StampToken& token : tokens) {
    // Cleared anew for each token: a resolver that does not know the token and leaves the buffer
    // alone then yields an empty value, not the text of the token before it.
    char16_t buffer[kTokenBufferCapacity] = {};
    ResolveBannerToken(token.name.GetData(), token.parameter.GetData(), token.number, buffer, kTokenBufferCapacity);
    buffer[kTokenBufferCapacity - 1] = u'\0';
    token.value = buffer;
  }
  return true;
}

bool CDLUICallback::RefreshStampTokens(std::vector<StampToken>& tokens, const uint8_t* elementId) {
  // The qualified name bypasses virtual dispatch, so a host that overrides ResolveStampTokens does
  // not change refreshing unless it overrides this method too. The tokens themselves still reach
  // the host's ResolveBannerToken.
  return CDLUICallback::ResolveStampTokens(tokens, elementId);
}

bool CDLUICallback::ReportChangemarkCopyProgress(int, int) { return false; }
bool CDLUICallback::EditMarkupText(int, const uint8_t*) { return false; }
// The image getters answer false without touching their arguments, so data and sizes may be used
// only after an answer of true.
bool CDLUICallback::GetOverlayImages(const void*[3], uint32_t[3]) { return false; }
void CDLUICallback::ReservedNotifyA(const void* const[3], const uint32_t[3]) {}
bool CDLUICallback::GetBusyImages(const void*[4], uint32_t[4]) { return false; }
void CDLUICallback::ReservedNotifyB(const void* const[4], const uint32_t[4]) {}
bool CDLUICallback::GetImageSetB(const void*[4], uint32_t[4]) { return false; }
void CDLUICallback::ReservedNotifyC(const void* const[4], const uint32_t[4]) {}
bool CDLUICallback::GetSingleImage(const void*&, uint32_t&) { return false; }
void CDLUICallback::ReservedNotifyD(const void*, uint32_t) {}
void CDLUICallback::NotifyTextCompare(int, int, int) {}

bool CDLUICallback::FormatTime(int64_t time, char16_t* buffer, int capacity, bool longForm) {
  if (buffer == nullptr || capacity < 1) return false;
  // Emptied first, so that a time that cannot be converted leaves an empty text behind.
  buffer[0] = u'\0';
  struct tm local {};
  if (_localtime64_s(&local, &time) != 0) return false;
  // The runtime's long forms in its fixed "C" locale: the same text on every machine.
  return wcsftime(buffer, static_cast<size_t>(capacity), longForm ? u"%#c" : u"%#x", &local) > 0;
}

bool CDLUICallback::FitImageSize(int kind, int, int, float& width, float& height) {
  if (kind != kImageKindMarkup || (width <= kLargestMarkupImageSide && height <= kLargestMarkupImageSide)) return false;
  // At least one side exceeds 60 here. The smaller factor fits both sides and keeps the
  // proportions: 120 x 30 gives min(0.5, 2) = 0.5 and becomes 60 x 15.
  const float factor = std::min(kLargestMarkupImageSide / width, kLargestMarkupImageSide / height);
  width *= factor;
  height *= factor;
  return true;
}

}  // namespace OXU
