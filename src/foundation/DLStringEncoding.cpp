// Narrow copies, narrow appends, byte-order marks and encoding guesses of DLString.
#include <algorithm>
#include <cstring>

#include "foundation/DLString.h"
#include "foundation/TextEncodings.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

bool IsAscii(const char16_t* text, int n) {
  for (int i = 0; i < n; ++i) {
    if (text[i] >= 128) return false;
  }
  return true;
}

}  // namespace

// Path mode gives the name the file system knows: UTF-8 with '/' separators (names of the
// virtual file layer are ASCII and come out unchanged).
const char* DLString::ToMultiByte(bool pathMode, Encoding encoding, bool mark) {
  if (pathMode != narrowPathMode_ || encoding != narrowEncoding_ || mark != narrowMark_) {
    FreeMultiByteCache();
    narrowPathMode_ = pathMode;
    narrowEncoding_ = encoding;
    narrowMark_ = mark;
  }
  if (narrow_) return narrow_;
  if (length_ == 0) {
    narrowSize_ = 1;
    narrow_ = new char[1]();
    return narrow_;
  }
  Encoding target = pathMode ? EncUTF8 : encoding;
  bool withMark = !pathMode && encoding == EncUTF8 && mark;
  if (target == EncUTF8 && !withMark && IsAscii(buffer_, length_)) {
    narrowSize_ = static_cast<uint32_t>(length_) + 1;
    narrow_ = new char[narrowSize_]();
    for (int i = 0; i < length_; ++i) narrow_[i] = static_cast<char>(buffer_[i]);
  } else {
    int needed = TextEncodings::WideToNarrow(nullptr, 0, buffer_, length_, target);
    int markBytes = withMark ? 3 : 0;
    narrowSize_ = static_cast<uint32_t>(needed + 1 + markBytes);
    narrow_ = new char[narrowSize_]();
    if (needed > 0) {
      std::memcpy(narrow_, kUtf8Mark, static_cast<size_t>(markBytes));
      if (TextEncodings::WideToNarrow(narrow_ + markBytes, needed, buffer_, length_, target) <= 0)
        narrow_[0] = 0;  // unconvertible text converts to nothing
    }
  }
  if (pathMode) {
    for (char* p = narrow_; *p; ++p) {
      if (*p == '\\') *p = '/';
    }
  }
  return narrow_;
}

void DLString::AppendMultiByte(const char* bytes, int len, Encoding encoding) {
  // Well-formed UTF-8, nearly all of it, is decoded in one pass straight behind the text.
  if (encoding == EncUTF8 && bytes != nullptr && len > 0) {
    const int decoded = TextEncodings::DecodeWellFormedUtf8(Extend(len), bytes, len);
    DeleteRight(len - std::max(decoded, 0));
    if (decoded >= 0) return;
  }
  int n = TextEncodings::NarrowToWide(nullptr, 0, bytes, len, encoding);
  if (n <= 0) {
    GetData();
    return;
  }
  AppendGrown(nullptr, n, true);
  char16_t* target = buffer_ + length_ - n;
  int written = TextEncodings::NarrowToWide(target, n + 1, bytes, len, encoding);
  if (written != n) {  // cannot happen for a converter that answered n; keep the text sound
    int keep = written > 0 ? written : 0;
    spare_ += n - keep;
    length_ -= n - keep;
    buffer_[length_] = 0;
  }
}

void DLString::AppendEncodedText(const unsigned char* bytes) {
  if (!bytes) return;
  int markLength = 0;
  Encoding encoding = DetectByteOrderMark(bytes, 4, &markLength);
  if (encoding == EncNone) encoding = EncANSI;
  const unsigned char* text = bytes + markLength;
  int width = (encoding == EncUTF16LE || encoding == EncUTF16BE)   ? 2
              : (encoding == EncUTF32LE || encoding == EncUTF32BE) ? 4
                                                                   : 1;
  int count = 0;
  for (;; ++count) {
    const unsigned char* unit = text + count * width;
    bool zero = true;
    for (int i = 0; i < width && zero; ++i) zero = unit[i] == 0;
    if (zero) break;
  }
  AppendMultiByte(reinterpret_cast<const char*>(text), count, encoding);
}

const char16_t* DLString::ToUTF16WithBOM() {
  FreeCaches();
  if (length_ == 0) return nullptr;
  ReserveScratch(length_ + 1);
  scratch_[0] = 0xFEFF;
  std::copy_n(buffer_, length_, scratch_ + 1);
  scratch_[length_ + 1] = 0;
  return scratch_;
}

const char16_t* DLString::ToUTF16BEWithBOM() {
  if (!ToUTF16WithBOM()) return nullptr;
  for (int i = 0; i <= length_; ++i) {
    char16_t c = scratch_[i];
    scratch_[i] = static_cast<char16_t>((c >> 8) | (c << 8));
  }
  return scratch_;
}

// The marks are compared byte by byte, so nothing past a mismatch is read; the 4-byte marks
// come first (FF FE 00 00 is UTF-32LE, not UTF-16LE).
DLString::Encoding DetectByteOrderMark(const unsigned char* bytes, int available,
                                       int* markLength) {
  if (available < 0) available = 4;
  struct Mark {
    unsigned char bytes[4];
    int length;
    DLString::Encoding encoding;
  };
  static const Mark kMarks[] = {
      {{0xFF, 0xFE, 0x00, 0x00}, 4, DLString::EncUTF32LE},
      {{0x00, 0x00, 0xFE, 0xFF}, 4, DLString::EncUTF32BE},
      {{0xFF, 0xFE}, 2, DLString::EncUTF16LE},
      {{0xFE, 0xFF}, 2, DLString::EncUTF16BE},
      {{0xEF, 0xBB, 0xBF}, 3, DLString::EncUTF8},
  };
  auto starts = [&](const Mark& mark) {
    if (available < mark.length) return false;
    for (int i = 0; i < mark.length; ++i) {
      if (bytes[i] != mark.bytes[i]) return false;
    }
    return true;
  };
  int length = 0;
  DLString::Encoding found = DLString::EncNone;
  if (bytes) {
    for (const Mark& mark : kMarks) {
      if (starts(mark)) {
        length = mark.length;
        found = mark.encoding;
        break;
      }
    }
  }
  if (markLength) *markLength = length;
  return found;
}

namespace {

// Whether the bytes before n - 4 form valid UTF-8 sequences (the walk never reads past n).
bool LooksLikeUtf8(const unsigned char* bytes, int n) {
  auto continuation = [&](int i) { return (bytes[i] & 0xC0) == 0x80; };
  for (int i = 0; i < n - 4;) {
    unsigned char b = bytes[i];
    int follow = 0;
    if (b >= 0xC0 && b <= 0xDF) {
      follow = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      follow = 2;
    } else if (b >= 0xF0 && b <= 0xF7) {
      follow = 3;
    } else if (continuation(i)) {
      return false;
    }
    for (int k = 1; k <= follow; ++k) {
      if (!continuation(i + k)) return false;
    }
    i += 1 + follow;
  }
  return true;
}

}  // namespace

DLString::Encoding GuessTextEncoding(const unsigned char* bytes, int n) {
  if (!bytes || n <= 0) return DLString::EncANSI;
  int zeroMod4[4] = {0, 0, 0, 0};
  int zeroEven = 0, zeroOdd = 0, leads = 0, high = 0;
  for (int i = 0; i < n; ++i) {
    unsigned char b = bytes[i];
    if (b == 0) {
      ++zeroMod4[i % 4];
      ++(i % 2 ? zeroOdd : zeroEven);
    } else if ((b & 0xC0) == 0xC0) {
      ++leads;
    }
    if (b >= 0x80) ++high;
  }
  const int t4 = static_cast<int>(n * 0.1 * 0.25);
  const int t2 = static_cast<int>(n * 0.1 * 0.5);
  if (zeroMod4[0] > t4 && zeroMod4[1] > t4 && zeroMod4[2] > t4 && zeroMod4[3] <= 1)
    return DLString::EncUTF32BE;
  // UTF-32LE text has its zeros in the three high bytes of each unit, so the low byte (position 0
  // of 4) is the one that holds almost none.
  if (zeroMod4[0] <= 1 && zeroMod4[1] > t4 && zeroMod4[2] > t4 && zeroMod4[3] > t4)
    return DLString::EncUTF32LE;
  if (zeroEven > t2 && zeroOdd <= 1) return DLString::EncUTF16BE;
  if (zeroEven > 1) return DLString::EncNone;
  if (zeroOdd > t2) return DLString::EncUTF16LE;
  if (zeroOdd > 1) return DLString::EncNone;
  if (leads > 0 && (n <= 4 || LooksLikeUtf8(bytes, n))) return DLString::EncUTF8;
  return high <= static_cast<int>(n * 0.5) ? DLString::EncANSI : DLString::EncNone;
}

}  // namespace OXU
