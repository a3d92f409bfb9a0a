// What the exits call of screens that come with later features: the front window's panel order, the
// favourites, the summary page and the overclocking settings. Until they are linked
// each only says so in the log.
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

void SaveFpLayoutOrder() { Missing(__func__); }
void SaveFavourites() { Missing(__func__); }
void ApplyKzTuningMode() { Missing(__func__); }
void StoreKzBootOrder() { Missing(__func__); }
void ReloadKzPage() { Missing(__func__); }
void RememberOcSettings() { Missing(__func__); }

}  // namespace foyer
