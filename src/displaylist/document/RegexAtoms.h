// Where the escapes and classes of a search expression end, and what kind of atom each is: the
// one reading of these forms that every reader of expressions here follows.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace OXU {

struct EscapeAtom {
  enum Kind {
    kCharacter,  // one character of text: a class (\d, \s...), a control character or a code (\x41, \cA)
    kLiteral,    // an escaped character that stands for itself (\., \-, or one beyond ASCII)
    kZeroWidth,  // a word or buffer boundary (\b, \A, \<...)
  } kind;
  size_t end;  // just after the escape
};

// The escape whose backslash is text[at]; nullopt for back references, \G, \K, \Q, properties
// and the other forms that are none of the kinds, and for a cut-short escape.
std::optional<EscapeAtom> ReadEscapeAtom(std::u16string_view text, size_t at);

struct ClassAtom {
  size_t end;           // just after its closing ]
  bool collating;       // it holds a collating element ([.ch.], [=e=]), which may stand for several characters
};

// The class whose [ is text[at]; nullopt when it is not closed.
std::optional<ClassAtom> ReadClassAtom(std::u16string_view text, size_t at);

}  // namespace OXU
