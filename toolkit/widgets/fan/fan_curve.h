// A fan's curves, as the fan code keeps them and the fan widgets draw them.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/widgets/style/property.h"

namespace foyer {

inline constexpr size_t kFanCurvePoints = 5;
// Duties run from 0 to this, which is full speed.
inline constexpr uint32_t kFullFanDuty = 255;
inline constexpr uint32_t kHundredPercent = 100;

// Five points of a curve: temperatures in degrees and duties in 1/255 of full speed, or both in the pixels of
// a graph (x across, y down).
struct FanCurveBlock {
  std::array<uint32_t, kFanCurvePoints> temperatures{};
  std::array<uint32_t, kFanCurvePoints> duties{};

  bool operator==(const FanCurveBlock&) const = default;
};

// In the order in which the fan page offers them.
enum class FanProfile : uint32_t { Standard = 0, Silent = 1, Turbo = 2, Manual = 3, FullSpeed = 4 };
inline constexpr uint32_t kFanProfileCount = 5;

enum class FanType : uint32_t { Cpu = 14, Chassis1 = 15, Chassis2 = 16 };

// How a preset's automatic curve reaches the chip. Both one-slope forms program the same registers; the CPU
// fan's tells the fan page that the fan has no preset switch.
enum class FanProgramming : uint32_t { TwoSlope = 0, OneSlope = 1, CpuOneSlope = 2 };

// Everything about one preset of one fan. The curves are stored Standard, Turbo, Silent, which is not the
// order of the profiles: go through CurveOf.
struct FanCurveRecord final : PropertyBlock {
  FanType fan_type = FanType::Cpu;
  FanProfile profile = FanProfile::Standard;
  FanProgramming programming = FanProgramming::TwoSlope;
  uint8_t second_preset = 0;  // The chassis fans' second presets: the fan can stop.
  uint8_t fan_stop = 0;       // The fan stops below the manual curve's second point.
  uint16_t reserved = 0;
  FanCurveBlock standard;
  FanCurveBlock turbo;
  FanCurveBlock silent;
  FanCurveBlock full_speed;
  FanCurveBlock manual;
  uint32_t manual_first_temperature = 0;
  uint32_t minimum_duty = 0;
};
static_assert(sizeof(FanCurveRecord) == 224);

// The curve of a profile, or null for a number that is none.
const FanCurveBlock* CurveOf(const FanCurveRecord& record, FanProfile profile);
FanCurveBlock* CurveOf(FanCurveRecord& record, FanProfile profile);

// A graph from 0 to 100 degrees across and from no duty at the bottom to full duty at the top, designed for a
// 1024 x 768 screen and scaled to the real one. Conversions round to the nearest, so a point placed by one
// reads back the same through the other.
class FanGraph {
 public:
  // The fan page's editor, and the summary page's preview.
  static constexpr int kEditorWidth = 495;
  static constexpr int kEditorHeight = 246;
  static constexpr int kPreviewWidth = 236;
  static constexpr int kPreviewHeight = 143;

  // At the present screen's scale.
  static FanGraph Editor();
  static FanGraph Preview();
  constexpr FanGraph(float width, float height) : width_(width), height_(height) {}

  int XOf(uint32_t degrees) const;
  int YOf(uint32_t duty) const;
  // Never below 0.
  uint32_t DegreesAt(int x) const;
  // Between 0 and 100.
  uint32_t PercentAt(int y) const;
  uint32_t DutyAt(int y) const;

 private:
  float width_;
  float height_;
};

// Each adds a half before it truncates, in single precision.
uint32_t PercentToDuty(uint32_t percent);
uint32_t DutyToPercent(uint32_t duty);

}  // namespace foyer
