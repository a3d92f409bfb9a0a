// Lets a board report, during POST, that its CMOS settings were lost or changed.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct CmosStateProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  // The result of `ReportProblem` that asks for setup.
  static constexpr Status kEnterSetup{0x88000001};

  uint8_t revision;
  // Each is 1 when there is a problem to report.
  uint8_t hardware_changed;
  uint8_t settings_lost;
  // Tells the user, on a cleared screen. Setting `enter_setup` to 1 asks for setup.
  Status (*ReportProblem)(uint8_t* enter_setup);
  void* reserved[2];
  // Looks for changed hardware.
  void (*Examine)();
};
static_assert(offsetof(CmosStateProtocol, ReportProblem) == 8 &&
              offsetof(CmosStateProtocol, Examine) == 0x20);

// Problems are reported only on a board that also has this.
struct CmosStatePolicyProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // Anything but success calls the check off.
  Status (*Approve)(CmosStateProtocol* state);
};

}  // namespace foyer
