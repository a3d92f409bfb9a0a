// The pointer as the graphical setup reads it. Setup does not run without this protocol, so a board installs
// it whether or not a mouse is attached.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// What is held down. A notch of the wheel shows as one update with its code, then one without.
enum class PointerButton : uint32_t {
  None = 0,
  Right = 1,
  Middle = 4,
  Left = 6,
  WheelUp = 7,
  WheelDown = 10
};

enum class PointerMode : uint32_t { Off = 0, On = 2 };

inline constexpr uint32_t kNormalPointerSpeed = 3;

// Setup hands a copy of this table to other drivers, so a member must not rely on its first argument.
struct PointerInputProtocol {
  static constexpr Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
  using Self = PointerInputProtocol;

  // Forgets the input that has not been read yet.
  Status (*Reset)(Self*);
  // Takes the next state of the device, which GetPosition and GetButton then report.
  Status (*Update)(Self*);
  // Confines the pointer to left <= x < right and top <= y < bottom, and starts to follow the device.
  Status (*SetRange)(Self*, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);
  // Follows the device again after Suspend or Stop.
  Status (*Resume)(Self*);
  // Ignores the device while a boot option runs.
  Status (*Suspend)(Self*);
  void* reserved1;
  Status (*GetPosition)(Self*, uint32_t* x, uint32_t* y, uint32_t* z);
  void* reserved2;
  // How far a mouse's movement carries the pointer; at kNormalPointerSpeed one count is one pixel.
  Status (*SetSpeed)(Self*, uint32_t speed);
  Status (*GetButton)(Self*, PointerButton* button);
  void* reserved3[2];
  // Ignores the device once setup has no more use for it.
  Status (*Stop)(Self*);
  void* reserved4[3];
  // While off, no button is reported.
  Status (*SetMode)(Self*, PointerMode mode);
  void* reserved5[2];
  // True while the pointer is in use and slow periodic work should wait.
  bool (*IsBusy)(Self*);
  // Called at the end of every round of setup's loop, with the object through which that loop reads the
  // pointer.
  Status (*EndRound)(void* pointer_device);
};
static_assert(offsetof(PointerInputProtocol, GetPosition) == 0x30);
static_assert(offsetof(PointerInputProtocol, GetButton) == 0x48);
static_assert(offsetof(PointerInputProtocol, Stop) == 0x60);
static_assert(offsetof(PointerInputProtocol, SetMode) == 0x80);
static_assert(offsetof(PointerInputProtocol, IsBusy) == 0x98);
static_assert(offsetof(PointerInputProtocol, EndRound) == 0xA0);

}  // namespace foyer
