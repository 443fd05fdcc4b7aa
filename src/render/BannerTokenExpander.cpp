/*
 * Expands the percent tokens of a text in one pass: NextToken cuts the input into small typed
 * pieces, and Expand runs them through a state machine that gathers the pieces of a possible token
 * in collected_. When they form a token, ResolveCollected asks the callback for its value; when
 * they don't, FlushCollected puts their text out unchanged. A piece that ends a construct without
 * belonging to it goes back through pending_ and is read again in another state.
 */
#include "render/BannerTokenExpander.h"

#include "foundation/FormatAlloc.h"
#include "platform/crt16/crt16.h"
#include "render/BannerTokenResolver.h"

namespace OXU {

namespace {

bool IsNameStart(char16_t c) { return c == u'_' || iswalpha(c); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsNamePart(char16_t c) { return IsNameStart(c) || IsDigit(c); }

// The longest run from `from` whose characters pass the test.
int RunEnd(const DLString& text, int from, bool (*test)(char16_t)) {
  int end = from;
  while (end < text.GetLength() && test(text.GetAt(end))) ++end;
  return end;
}

// Other text runs to the end of the input, a "%" or a ")".
int TextEnd(const DLString& text, int from) {
  int end = from;
  while (end < text.GetLength() && text.GetAt(end) != u'%' && text.GetAt(end) != u')') ++end;
  return end;
}

// A token of kind name, number or other text starting at `from`.
KeyedString WordToken(const DLString& text, int from, int& end) {
  const char16_t c = text.GetAt(from);
  KeyedString token;
  if (IsNameStart(c)) {
    token.key = kTokenName;
    end = RunEnd(text, from, IsNamePart);
  } else if (IsDigit(c)) {
    token.key = kTokenNumber;
    end = RunEnd(text, from, IsDigit);
  } else {
    token.key = kTokenText;
    // The first character is taken untested, so the piece is never empty, even for the ")" in
    // "%%)". A later "+", "-" or "(" stays inside the run: " a+b" is one piece.
    end = TextEnd(text, from + 1);
  }
  token.text = text.Mid(from, end - from);
  return token;
}

}  // namespace

KeyedString BannerTokenExpander::NextToken() {
  if (!pending_.empty()) {
    KeyedString token = pending_.front();
    pending_.pop_front();
    return token;
  }
  const DLString& text = *input_;
  // The end is a default KeyedString, whose key is kTokenEnd; position_ stays put, so asking again
  // gives the end again.
  if (position_ >= text.GetLength()) return KeyedString{};
  const char16_t c = text.GetAt(position_);
  KeyedString token;
  switch (c) {
    case u'%':
      // A "%%" that closes the input has no word to lead and isn't taken here: it comes as two
      // percent pieces, which, outside an argument, state 1 of Expand turns into a single "%".
      if (text.GetAt(position_ + 1) == u'%' && position_ + 2 < text.GetLength()) {
        // A doubled "%" is a literal one leading the word after it, never a token's start.
        int end = 0;
        token = WordToken(text, position_ + 2, end);
        DLString literal(u"%");
        literal += token.text;
        token.text = literal;
        position_ = end;
        return token;
      }
      token.key = kTokenPercent;
      break;
    case u'(': token.key = kTokenOpen; break;
    case u')': token.key = kTokenClose; break;
    case u'+': token.key = kTokenPlus; break;
    case u'-': token.key = kTokenMinus; break;
    default: {
      int end = 0;
      token = WordToken(text, position_, end);
      position_ = end;
      return token;
    }
  }
  token.text = text.Mid(position_, 1);
  ++position_;
  return token;
}

void BannerTokenExpander::FlushCollected(DLString& output) {
  for (const KeyedString& token : collected_) output += token.text;
  collected_.clear();
}

void BannerTokenExpander::ResolveCollected(DLString& output) {
  if (collected_.size() >= 2 && callback_ != nullptr) {
    const DLString& name = collected_[1].text;
    DLString argument;
    int number = 0;
    // Piece 0 is the "%", 1 the name, 2 the "(" or the sign, and the argument starts at 3; the
    // closing ")" is not collected. "%Date-7" passes the argument "7" and the number -7, so the
    // sign reaches the callback only in the number.
    if (collected_.size() >= 4) {
      for (size_t i = 3; i < collected_.size(); ++i) argument += collected_[i].text;
      number = _wtoi(argument.GetData()) * (collected_[2].key == kTokenMinus ? -1 : 1);
    }
    char16_t buffer[1024] = {0};
    callback_->ResolveBannerToken(name.GetData(), argument.GetLength() > 0 ? argument.GetData() : nullptr, number,
                                  buffer, 1024);
    // Ends the text in the last element even if the callback filled the whole buffer without a
    // terminator.
    buffer[1023] = 0;
    output += buffer;
  }
  collected_.clear();
}

void BannerTokenExpander::Expand(DLString& output, const DLString& input) {
  // Only the text as written is traced: resolved values may be personal (user, login, host).
  DebugTrace(u"%s\n", input.GetData());
  // NextToken reads through this pointer, so the input has to stay unchanged until the loop ends.
  input_ = &input;
  position_ = 0;
  pending_.clear();
  collected_.clear();
  // States: 0 plain text, 1 after "%", 2 after the name, 3 after a sign, 4 just after "(", 5
  // inside the argument, 6 after a finished token.
  int state = 0;
  for (;;) {
    KeyedString token = NextToken();
    const int kind = token.key;
    bool givenBack = false;
    auto collect = [&] { collected_.push_back(token); };
    auto giveBack = [&] {
      pending_.push_front(token);
      givenBack = true;
    };
    // What was collected goes out as written with this token; back to plain text.
    auto copyThrough = [&] {
      collect();
      FlushCollected(output);
      state = 0;
    };
    // A "%" starts a token: what was collected before it goes out as written.
    auto openToken = [&] {
      FlushCollected(output);
      collect();
      state = 1;
    };
    // Every kind but ")" and the end counts as argument, so "%Name(a%b)" passes "a%b" and no token
    // inside it is expanded.
    const bool inArgument = kind == kTokenName || kind == kTokenNumber || kind == kTokenText || kind == kTokenOpen ||
                            kind == kTokenPercent || kind == kTokenPlus || kind == kTokenMinus;
    switch (state) {
      case 0:
        if (kind == kTokenPercent)
          openToken();
        else
          copyThrough();
        break;
      case 1:
        if (kind == kTokenName) {
          collect();
          state = 2;
        } else if (kind == kTokenPercent) {
          FlushCollected(output);
          state = 0;
        } else {
          copyThrough();
        }
        break;
      case 2:
        if (kind == kTokenOpen) {
          collect();
          state = 4;
        } else if (kind == kTokenPlus || kind == kTokenMinus) {
          collect();
          state = 3;
        } else if (kind == kTokenPercent) {
          // In "%Page%User" the second "%" both ends Page and starts the next token, so it may be
          // collected only after ResolveCollected has cleared the list.
          ResolveCollected(output);
          collect();
          state = 1;
        } else {
          ResolveCollected(output);
          giveBack();
          state = 6;
        }
        break;
      case 3:
        if (kind == kTokenNumber) {
          collect();
          ResolveCollected(output);
          state = 6;
        } else {
          // Without a number after the sign nothing is resolved: "%Page+x" puts out "%Page+", and
          // "x" is read again as plain text.
          FlushCollected(output);
          giveBack();
          state = 0;
        }
        break;
      case 4:
      case 5:
        if (kind == kTokenClose) {
          ResolveCollected(output);
          state = 6;
        } else if (inArgument) {
          collect();
          state = 5;
        } else if (state == 4) {  // the end: the unfinished token is copied as written
          FlushCollected(output);
          giveBack();
          state = 0;
        } else {
          // Just the end gets here; its text is empty, so "%Name(abc" is copied as written.
          copyThrough();
        }
        break;
      case 6:
        if (kind == kTokenPercent) {
          openToken();
        } else {
          giveBack();
          state = 0;
        }
        break;
    }
    // An end given back comes round again: after "%Page" it passes states 2, 6 and 0 before the
    // loop stops.
    if (kind == kTokenEnd && !givenBack) break;
  }
  input_ = nullptr;
}

DLString ExpandBannerTokens(const DLString& text, BannerTokenResolver* callback) {
  DLString output;
  BannerTokenExpander(callback).Expand(output, text);
  return output;
}

}  // namespace OXU
