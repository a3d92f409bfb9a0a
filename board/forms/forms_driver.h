#pragma once

#include "board/forms/stores.h"
#include "platform/uefi/protocols/hii_database.h"

namespace board {

// Provides the settings and publishes the form set, on a handle of its own with a device path and Config
// Access.
Status PublishForms(const efi::HiiPackageListHeader& packages);

inline HiiHandle gFormsHandle;

// Fills in one of the texts that "forms/names.h" names, in every language.
void SetLiveText(StringId id, const std::u16string& text);

}  // namespace board
