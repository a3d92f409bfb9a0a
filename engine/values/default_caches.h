// Building the standard and manufacturing defaults, and keeping all caches in step with the model.
#pragma once

#include <optional>
#include <string>

#include "engine/model/records.h"
#include "engine/values/value_cache.h"

namespace foyer {

// The stored language when setup started or last saved. A discard goes back to it.
inline Bytes gLanguageAtLoad;

// Builds both default caches in three layers: the stored values, the controls' own defaults, and the board's
// StdDefaults and MfgDefaults images. The passwords stay those that are stored.
void LoadDefaultImages();

enum class DefaultKind : uint8_t { Standard, Manufacturing };

// The stored values, overlaid with the controls' own defaults in every variable that a driver keeps.
ValueCache BuildDefaultsFromControls(DefaultKind kind);

// LoadDefaultImages, then the default orders, then HookDefaultImagesLoaded.
void LoadDefaultCaches();

// What starting setup does to the engine: parses the form sets, tells their drivers that the forms open,
// loads the defaults and the working values, and lets the drivers revise them.
Status LoadSetupValues();

// LoadSetupValues, after which a password variable that is stored too short is stored anew.
Status ReloadSetupVariables();

// Gives the caches that exist an empty value for each variable that the model has gained.
void GrowValueCaches();

// The page that was on screen when its package list was removed.
struct RemovedPage {
  HiiHandle hii_handle = nullptr;
  uint16_t form_id = 0;
};
inline std::optional<RemovedPage> gRemovedShownPage;

// After a package list came or went: loads the variables from `previous_count` on, gives the list's pages
// their parent, rows and defaults, and replaces a removed page on screen.
void RegrowValueCaches(HiiHandle handle, size_t previous_count);

}  // namespace foyer
