/*
 * Loads the CUPS library once and fills a table of its calls, handing out null unless every one is
 * bound.
 */
#include "platform/print/Libcups.h"

#include "platform/kernel/modules.h"

namespace oxu::print {
namespace {

// The soname of the libcups the headers describe.
constexpr char16_t kLibraryName[] = u"libcups.so.2";

}  // namespace

const Libcups* Cups() {
  static const Libcups* const bound = []() -> const Libcups* {
    HMODULE library = LoadLibraryW(kLibraryName);
    if (library == nullptr) return nullptr;
    static Libcups calls;
    bool all = true;
// The bind stands before the &&, so later names are still tried after a miss.
#define OXU_CUPS_BIND(call) all = BindProcAddress(library, #call, calls.call) && all;
    OXU_CUPS_CALLS(OXU_CUPS_BIND)
#undef OXU_CUPS_BIND
    return all ? &calls : nullptr;
  }();
  return bound;
}

}  // namespace oxu::print
