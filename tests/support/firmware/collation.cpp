/*
 * Implements the collation protocol with the C library's functions, for which the compared texts
 * are first turned to ASCII.
 */
#include "tests/support/firmware/collation.h"

#include <fnmatch.h>
#include <strings.h>

#include <cctype>

#include "platform/base/text.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/unicode_collation.h"

namespace fake {
namespace {

using namespace foyer;
using Collation = efi::UnicodeCollationProtocol;

template <int (*Convert)(int)>
void ChangeCase(Collation*, char16_t* text) {
  for (; *text; ++text) {
    // Characters outside ASCII stay as they are; tolower and toupper are not defined for values
    // beyond a byte.
    if (isascii(*text)) *text = static_cast<char16_t>(Convert(*text));
  }
}

Collation collation = {
    .StriColl = [](Collation*, const char16_t* first, const char16_t* second) -> intptr_t {
      return strcasecmp(ToAscii(first).c_str(), ToAscii(second).c_str());
    },
    .MetaiMatch =
        [](Collation*, const char16_t* text, const char16_t* pattern) {
          // fnmatch wants the pattern first. FNM_NOESCAPE makes a backslash in it an ordinary
          // character.
          return fnmatch(ToAscii(pattern).c_str(), ToAscii(text).c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
        },
    .StrLwr = ChangeCase<tolower>,
    .StrUpr = ChangeCase<toupper>,
    .supported_languages = "en",
};

}  // namespace

void StartCollation() { InstallProtocol(collation); }

}  // namespace fake
