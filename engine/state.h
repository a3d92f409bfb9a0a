// The state by which the engine, the POST flow and the front end tell each other what is going on. There is
// one thread: no locks, but drivers and notifications call back in while the engine works, and these say what
// they may do then.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/uefi/types.h"

namespace foyer {

// How far the machine has come. Other drivers may read it, so the values are fixed.
enum class PostStatus : uint64_t {
  Loaded = 0,
  TextScreen = 1,
  LogoShown = 2,
  Post = 3,
  EnteringSetup = 4,
  InSetup = 5,
  BootMenu = 6,
  Booting = 7,
};

inline PostStatus gPostStatus = PostStatus::Loaded;

// What the password given at POST allows.
enum class AccessLevel : uint8_t { None = 0, User = 1, Full = 2 };
inline AccessLevel gSystemAccessLevel = AccessLevel::None;

// The LogoMode of this POST; 0 once the user has left the logo.
inline uint8_t gQuietBootLogo = 0;

// A number that no boot option, or no driver option, has. In a working order it stands for a disabled slot.
inline uint16_t gBootDisabledMarker = 0xFFFF;
inline uint16_t gDriverDisabledMarker = 0xFFFF;

// Carries the protocols that the entry point installs.
inline efi::Handle gEngineHandle = nullptr;

// The graphical setup is running; SendForm refuses.
inline bool gInSetup = false;

// A question was written since the values were loaded.
inline bool gValuesModified = false;

// The machine must be reset when setup ends.
inline bool gResetPending = false;

// Something asked for a reset during SendForm, whose caller is told instead.
inline bool gBrowserResetRequest = false;

// Values were stored in this run of setup, so a reset that they need must follow even when the user then
// leaves without saving. The exits of setup clear it.
inline bool gSavedInRun = false;

// What the engine is doing, as far as a driver that calls back into the browser can tell. BrowserCallback
// answers in every mode but Idle. The modes nest: an EngineModeScope raises the mode for its span, never
// lowers it, and puts back the mode that it found.
enum class EngineMode : uint8_t {
  Idle,
  // A pass over every driver: loading defaults, or calling the callbacks of all pages
  // (gBrowserCallbackAllowed).
  AllDrivers,
  // One driver is being called: its Config Access callback, or configuration routed to it
  // (gInDriverCallback). A pass over every driver is in this mode while it calls each one.
  DriverCall,
};

inline EngineMode gEngineMode = EngineMode::Idle;

// gInDriverCallback and gBrowserCallbackAllowed, as the two questions that the mode answers.
inline bool InDriverCallback() { return gEngineMode == EngineMode::DriverCall; }
inline bool BrowserCallbackAllowed() { return gEngineMode != EngineMode::Idle; }

// Counts the starts and ends of calls into drivers: what the engine read of a driver's package before or
// during a call may have been changed by it.
inline uint32_t gDriverCallEdges = 0;

class [[nodiscard]] EngineModeScope {
 public:
  explicit EngineModeScope(EngineMode mode)
      : previous_(gEngineMode), calls_driver_(mode == EngineMode::DriverCall) {
    gEngineMode = std::max(gEngineMode, mode);
    if (calls_driver_) ++gDriverCallEdges;
  }
  EngineModeScope(const EngineModeScope&) = delete;
  EngineModeScope& operator=(const EngineModeScope&) = delete;
  ~EngineModeScope() {
    gEngineMode = previous_;
    if (calls_driver_) ++gDriverCallEdges;
  }

 private:
  EngineMode previous_;
  bool calls_driver_;
};

// The driver being called back had the form discarded, so its question's value must not be taken back.
inline bool gFormDiscardRequested = false;

// The page that the front end shows.
inline uint32_t gCurrentPageNumber = 0;

// The page that adopts the pages of form sets that the setup data does not know; the front end chooses it.
inline uint16_t gDefaultParentPage = 0;

}  // namespace foyer
