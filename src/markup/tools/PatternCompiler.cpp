/*
 * Translates search patterns into regular expressions in two stages. CompilePattern cuts the
 * pattern at its separators, and a PatternReader turns each piece into element lists for the main
 * part and the context; CompilePatternElements then writes each list out as an expression. The
 * readers share the flags of the CompiledPattern and the case folding switch, so all pieces must
 * be read before the first is written. Anchors depend on their neighbours and are therefore
 * resolved only in the second stage.
 */
#include "markup/tools/PatternCompiler.h"

#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

// Characters that need a backslash to stand for themselves; "]" and "}" are not among them and go
// out bare.
constexpr std::u16string_view kMetacharacters = u".[{()\\*+?|^$";

// A number written with separators, decimal points and signs: two to a hundred of its parts.
constexpr std::u16string_view kLooseNumber =
    u"((\\d+)|((?<=\\d)(?:\\,|\\ )(?=\\d))|(((?<=\\d)\\.(?=\\d))|((?<!\\d)\\.(?=\\d))|((?<=\\d)\\.(?!\\d)))|"
    u"(((?<!\\d)(?:\\-|\\+)(?=\\d))|((?<=\\d)(?:\\-|\\+)(?!\\d)))){2,100}";

// What an anchor checks on its far side. A digit, letter or space must not be continued by its own
// kind, kBoundary uses the plain word boundary and kNone writes no anchor.
enum class Kind { kDigit, kLetter, kSpace, kBoundary, kNone };

bool IsMeta(char16_t c) { return kMetacharacters.find(c) != std::u16string_view::npos; }

Kind KindOfCharacter(char16_t c) {
  if (iswdigit(c)) return Kind::kDigit;
  if (iswalpha(c)) return Kind::kLetter;
  if (iswspace(c)) return Kind::kSpace;
  // Punctuation gets no anchor, while characters in none of the tested classes fall back to the
  // word boundary.
  if (iswpunct(c)) return Kind::kNone;
  return Kind::kBoundary;
}

// What an anchor next to the element tests the other side for.
Kind KindOf(const PatternElement& e) {
  if (!e.classElement) return KindOfCharacter(e.character);
  switch (e.character) {
    case u'#': case u'%': return Kind::kDigit;
    case u'&': case u'.': case u'a': case u'c': return Kind::kLetter;
    case u'_': case u'?': case u'n': return Kind::kSpace;
    case u'$': case u'<': case u'>': case u'{': case u'}': return Kind::kBoundary;
    case u'\\': return Kind::kNone;
    case u'\'': return KindOfCharacter(e.character);
    // A quoted character that is no class letter, such as the 7 in \'7', is judged by what it is.
    default: return e.literal ? KindOfCharacter(e.character) : Kind::kBoundary;
  }
}

// Accepts the start of the text or a preceding character of another kind, so \<\#\#\# does not
// match the 234 in 1234. The parentheses capture, so an anchor of this form also takes a group
// number.
std::u16string_view BeginAnchor(Kind kind) {
  switch (kind) {
    case Kind::kDigit: return u"(\\`|(?<=[^[:digit:]]))";
    case Kind::kLetter: return u"(\\`|(?<=[^[:alpha:]]))";
    case Kind::kSpace: return u"(\\`|(?<=[^[:space:]]))";
    case Kind::kBoundary: return u"\\b";
    case Kind::kNone: break;
  }
  return u"";
}

std::u16string_view EndAnchor(Kind kind) {
  switch (kind) {
    case Kind::kDigit: return u"(\\'|(?=[^[:digit:]]))";
    case Kind::kLetter: return u"(\\'|(?=[^[:alpha:]]))";
    case Kind::kSpace: return u"(\\'|(?=[^[:space:]]))";
    case Kind::kBoundary: return u"\\b";
    case Kind::kNone: break;
  }
  return u"";
}

void AppendCount(std::u16string& out, int32_t count) {
  for (char c : std::to_string(count)) out += static_cast<char16_t>(c);
}

void AppendQuantifier(std::u16string& out, const PatternElement& e) {
  // The optional flag outranks the star, and a star ignores the count. So \#\#\# ends in {3},
  // \+#\+# in {0,2}, \*# in *? and \*+# in a single ?.
  if (e.optional) {
    if (e.count > 1) {
      out += u"{0,";
      AppendCount(out, e.count);
      out += u'}';
    } else {
      out += u'?';
    }
  } else if (e.star) {
    out += u"*?";
  } else if (e.count > 1) {
    out += u'{';
    AppendCount(out, e.count);
    out += u'}';
  }
}

void AppendNumber(std::u16string& out, const PatternElement& e) {
  // Only a star without the optional flag selects the loose form: \%\% gives \d{2}, while \*%
  // accepts a number with separators and signs.
  if (e.optional) {
    out += u"\\d";
    AppendQuantifier(out, e);
  } else if (e.star) {
    out += kLooseNumber;
  } else {
    out += u"\\d";
    AppendQuantifier(out, e);
  }
}

std::u16string_view ClassExpression(char16_t c) {
  switch (c) {
    case u'#': return u"[[:digit:]]";
    case u'&': return u"[[:alnum:]]";
    case u'_': return u"[[:space:]]";
    case u'a': return u"[[:alpha:]]";
    case u'c': return u"[^[:space:]]";
    case u'n': return u"[\\n\\r]";
    // Serves "." itself, the character 0 left by a pattern that ends after its modifiers, and an
    // apostrophe that quotes nothing.
    default: return u".";
  }
}

void AppendPlain(std::u16string& out, char16_t c, bool caseFold) {
  if (c == 0) return;  // the element of a backslash at the very end
  const char16_t lower = towlower(c);
  const char16_t upper = towupper(c);
  // With folding on, a becomes [aA]; characters without two cases, such as digits, take the plain
  // path below.
  if (caseFold && lower != upper) {
    out += u'[';
    for (char16_t form : {lower, upper}) {
      if (IsMeta(form)) out += u'\\';
      out += form;
    }
    out += u']';
    return;
  }
  if (IsMeta(c)) out += u'\\';
  out += c;
}

// Reads one alternative into its element lists, noting the pattern's flags.
class PatternReader {
 public:
  // A reader serves one alternative only, since its lists and anchor flags are never reset. The
  // two references outlive it and collect what the readers find.
  PatternReader(CompiledPattern& pattern, bool& caseFold) : pattern_(pattern), caseFold_(caseFold) {}

  PatternAlternative Read(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\\') {
        Current().push_back(PatternElement{text[i]});
        continue;
      }
      if (i + 1 == text.size()) {
        Current().push_back(PatternElement{});
        break;
      }
      // Escape answers the index of the last character it used, and the loop's increment then
      // steps past it.
      i = Escape(text, i + 1);
    }
    // Anchors are only noted while reading and placed now, so \< counts for the start of its part
    // wherever it was written, and each anchor finds its neighbour beside it.
    if (mainBegin_) alternative_.main.insert(alternative_.main.begin(), Anchor(u'<'));
    if (mainEnd_) alternative_.main.push_back(Anchor(u'>'));
    if (contextBegin_) alternative_.context.insert(alternative_.context.begin(), Anchor(u'<'));
    if (contextEnd_) alternative_.context.push_back(Anchor(u'>'));
    return alternative_;
  }

 private:
  static PatternElement Anchor(char16_t c) {
    PatternElement e{c};
    e.classElement = true;
    return e;
  }

  std::vector<PatternElement>& Current() { return inContext_ ? alternative_.context : alternative_.main; }

  // The escape whose first character is at i; answers the index of its last character.
  size_t Escape(std::u16string_view text, size_t i) {
    switch (text[i]) {
      case u'^':
        pattern_.contextHits = true;
        [[fallthrough]];
      case u'~':
        // Nothing switches back, so everything after this escape in the alternative belongs to the
        // context.
        inContext_ = true;
        return i;
      case u'$':
        pattern_.singleLine = true;
        return i;
      case u'<':
        (inContext_ ? contextBegin_ : mainBegin_) = true;
        return i;
      case u'>':
        (inContext_ ? contextEnd_ : mainEnd_) = true;
        return i;
      case u'\\': {
        PatternElement e = Anchor(u'\\');
        e.literal = true;
        Add(e);
        return i;
      }
      default: break;
    }
    PatternElement e = Anchor(0);
    // The modifiers are recognised as star, then plus. In \+* the star is taken as the class
    // character and falls to the default, an optional any-character.
    if (i < text.size() && text[i] == u'*') {
      e.star = true;
      ++i;
    }
    if (i < text.size() && text[i] == u'+') {
      e.optional = true;
      ++i;
    }
    if (i >= text.size()) {  // the pattern ends after * or +: compiles like "."
      Add(e);
      return i;
    }
    const char16_t c = text[i];
    switch (c) {
      case u'#': case u'%': case u'&': case u'a': case u'c': case u'_': case u'n': case u'.':
        e.character = c;
        break;
      case u'?':
        // The same element as \+_ produces, so the two can be joined by Add.
        e.character = u'_';
        e.optional = true;
        break;
      case u'{':
        e.character = c;
        e.groupOpen = true;
        break;
      case u'}':
        e.character = c;
        e.groupClose = true;
        break;
      case u'\'':
        if (i + 2 < text.size() && text[i + 2] == u'\'') {
          e.character = text[i + 1];
          e.literal = true;
          // A quoted letter needs a case-sensitive search, so the unquoted letters are folded to
          // keep matching both cases: a\'B' becomes [aA][B]. If the caller already asked for match
          // case, unquoted letters stay exact and nothing is folded.
          if (!pattern_.matchCase && iswalpha(e.character)) {
            pattern_.matchCase = true;
            caseFold_ = true;
          }
          // Leaves i on the closing apostrophe, the last character of the escape.
          i += 2;
        } else {
          e.character = c;
        }
        break;
      default:
        e.character = u'.';
    }
    Add(e);
    return i;
  }

  // A class element joins an equal one before it instead of following it.
  void Add(const PatternElement& e) {
    std::vector<PatternElement>& list = Current();
    // Joining turns \#\#\# into one element with count 3, written as {3}. Group marks stay
    // separate so that each writes its own parenthesis. The literal flag must agree too, because
    // \a and \'a' carry the same character but mean any letter and the letter a.
    if (!e.groupOpen && !e.groupClose && !list.empty()) {
      PatternElement& last = list.back();
      if (last.classElement && last.character == e.character && last.optional == e.optional &&
          last.star == e.star && last.literal == e.literal && !last.groupOpen && !last.groupClose) {
        ++last.count;
        return;
      }
    }
    list.push_back(e);
  }

  CompiledPattern& pattern_;
  bool& caseFold_;
  PatternAlternative alternative_;
  bool inContext_ = false;
  bool mainBegin_ = false;
  bool mainEnd_ = false;
  bool contextBegin_ = false;
  bool contextEnd_ = false;
};

}  // namespace

bool GetPatternAlternative(std::u16string_view pattern, std::u16string& piece, int n) {
  size_t start = 0;
  int index = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'\\') continue;
    // In a\|b this finds a separator; in a\\|b the first backslash pairs with the second, so the
    // bar is ordinary text and there is only one piece.
    if (i + 1 < pattern.size() && pattern[i + 1] == u'|') {
      if (index == n) {
        piece = pattern.substr(start, i - start);
        return !piece.empty();
      }
      ++index;
      start = i + 2;
    }
    ++i;  // a backslash and the character after it are a pair
  }
  // A separator at the very end leaves no further piece, and an empty pattern has none at all.
  if (index != n || start >= pattern.size()) return false;
  piece = pattern.substr(start);
  return true;
}

void CompilePatternElements(std::u16string& out, const std::vector<PatternElement>& elements, bool caseFold) {
  // Built apart from out so that an opening parenthesis added at the end lands before this list
  // and not before text already in out.
  std::u16string expression;
  bool opens = false;
  bool closes = false;
  for (size_t i = 0; i < elements.size(); ++i) {
    const PatternElement& e = elements[i];
    if (!e.classElement) {
      AppendPlain(expression, e.character, caseFold);
      continue;
    }
    if (e.groupOpen || e.groupClose) {
      expression += e.groupOpen ? u'(' : u')';
      (e.groupOpen ? opens : closes) = true;
    } else if (e.literal) {
      // Tested ahead of the anchors and classes because a quoted character may equal one of their
      // letters: \'<' is the sign itself, not an anchor. The brackets let a quantifier follow, as
      // in [x]{2}.
      expression += u'[';
      if (IsMeta(e.character)) expression += u'\\';
      expression += e.character;
      expression += u']';
      AppendQuantifier(expression, e);
    } else if (e.character == u'<') {
      // An anchor without a neighbour writes nothing.
      if (i + 1 < elements.size()) expression += BeginAnchor(KindOf(elements[i + 1]));
    } else if (e.character == u'>') {
      if (i > 0) expression += EndAnchor(KindOf(elements[i - 1]));
    } else if (e.character == u'%') {
      AppendNumber(expression, e);
    } else {
      expression += ClassExpression(e.character);
      AppendQuantifier(expression, e);
    }
  }
  // A group opened but never closed runs to the end of the list, and one closed but never opened
  // starts at its beginning: both \{\#\# and \#\#\} give ([[:digit:]]{2}).
  if (opens && !closes) expression += u')';
  if (closes && !opens) expression.insert(expression.begin(), u'(');
  out += expression;
}

// For example, \#\#\#-\#\# compiles to [[:digit:]]{3}-[[:digit:]]{2} with an empty context.
CompiledPattern CompilePattern(std::u16string_view pattern, bool matchCase) {
  CompiledPattern compiled;
  compiled.matchCase = matchCase;
  bool caseFold = false;
  std::vector<PatternAlternative> alternatives;
  std::u16string piece;
  for (int n = 0; GetPatternAlternative(pattern, piece, n); ++n)
    alternatives.push_back(PatternReader(compiled, caseFold).Read(piece));
  // Case folding, once switched on by a quoted letter, holds for every alternative.
  for (const PatternAlternative& alternative : alternatives) {
    std::u16string expression;
    std::u16string context;
    CompilePatternElements(expression, alternative.main, caseFold);
    CompilePatternElements(context, alternative.context, caseFold);
    compiled.expressions.push_back(std::move(expression));
    // The two lists run in step: the same index belongs to the same alternative, with an empty
    // string where it has no context.
    compiled.contextExpressions.push_back(std::move(context));
  }
  return compiled;
}

}  // namespace OXU
