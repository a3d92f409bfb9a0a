// What a package change does to the current lists. For the files of this folder only.
#pragma once

#include "engine/model/records.h"

namespace foyer {

// Parses a form set that is new under this handle.
void AddDynamicPackageList(HiiHandle handle, const ifr::Opcode& form_set);

// Takes the form set's pages away. Until the next change they wait for it to come back.
void RemoveDynamicPackageList(HiiHandle handle);

// Parses the new forms of a handle that had some before. Those with as many controls as before keep their
// pages.
void RebuildFormSet(HiiHandle handle, const ifr::Opcode& form_set);

// Lets go of the stores that a departed driver kept, so that nothing is routed to it any more.
void ReleaseOrphanedStores();

// Forgets that a removed form set may come back.
void ForgetPendingRemoval();

}  // namespace foyer
