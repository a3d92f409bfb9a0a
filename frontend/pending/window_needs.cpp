// What the front window and its popups need of screens that are built beside them, until those are linked.
#include "platform/uefi/log.h"

namespace foyer {
namespace {

[[maybe_unused]] void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

}  // namespace foyer
