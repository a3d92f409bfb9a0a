// Where a HID pointing device puts its buttons and axes in the reports that it sends.
#pragma once

#include <array>
#include <optional>

#include "platform/base/bytes.h"

namespace board {

// What one report says.
struct PointerReport {
  struct Axis {
    int64_t value = 0;  // A movement, or a position counted from 0.
    int64_t range = 0;  // The number of positions; 0 for a movement.
  };

  Axis x, y;
  int32_t wheel = 0;  // Notches away from the user.
  bool left = false, right = false, middle = false;
};

class ReportLayout {
 public:
  // None when the report descriptor is malformed, or is not that of a mouse or a tablet.
  static std::optional<ReportLayout> Parse(foyer::ByteSpan descriptor);

  // None for a report that is too short, or is about something else.
  std::optional<PointerReport> Read(foyer::ByteSpan report) const;

 private:
  class Parser;

  enum Control : uint8_t { X, Y, Wheel, Left, Right, Middle, ControlCount };

  struct Field {
    uint32_t offset = 0;  // In bits, behind the report id.
    uint32_t size = 0;    // In bits; 0 for a control that the device lacks.
    int32_t minimum = 0, maximum = 0;
    bool relative = false;

    int64_t Value(foyer::ByteSpan data) const;
    PointerReport::Axis AxisValue(foyer::ByteSpan data) const;
  };

  uint8_t report_id_ = 0;  // 0 when reports carry none.
  std::array<Field, ControlCount> fields_;
};

}  // namespace board
