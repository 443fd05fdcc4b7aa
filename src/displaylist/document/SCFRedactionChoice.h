// How an opener treats a secure container's unredacted view.
#pragma once

namespace OXU {

// With the redaction password handed (may be none) the unredacted view opens; without it, or
// with a wrong one, the redacted view opens, or, when reportLocked is set, the open answers that
// the unredacted view is locked, so that the user may be asked for the password.
struct SCFRedactionChoice {
  const char16_t* password = nullptr;
  bool reportLocked = false;
};

}  // namespace OXU
