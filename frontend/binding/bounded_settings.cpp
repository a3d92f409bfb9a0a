#include "frontend/binding/bounded_settings.h"

#include <algorithm>
#include <array>

namespace foyer {
namespace {

constexpr size_t kBoundedSettingCount = static_cast<uint32_t>(ElementKind::LastBoundedSetting) -
                                        static_cast<uint32_t>(ElementKind::FirstBoundedSetting) + 1;
std::array<uint16_t, kBoundedSettingCount> gBoundedSettings{};
// Three of the settings are smaller.
constexpr uint16_t kSmallSettingLimit = 223;
constexpr uint16_t kSettingLimit = 255;
constexpr uint32_t kSmallSettings[] = {0x1003B, 0x10043, 0x10047};

}  // namespace

std::optional<uint16_t> BoundedSettingLimit(ElementKind kind) {
  const auto code = static_cast<uint32_t>(kind);
  if (code < static_cast<uint32_t>(ElementKind::FirstBoundedSetting) ||
      code > static_cast<uint32_t>(ElementKind::LastBoundedSetting))
    return std::nullopt;
  return std::ranges::count(kSmallSettings, code) != 0 ? kSmallSettingLimit : kSettingLimit;
}

uint16_t BoundedSetting(ElementKind kind) {
  if (!BoundedSettingLimit(kind)) return 0;
  return gBoundedSettings[static_cast<uint32_t>(kind) -
                          static_cast<uint32_t>(ElementKind::FirstBoundedSetting)];
}

void SetBoundedSetting(ElementKind kind, uint64_t value) {
  const std::optional<uint16_t> limit = BoundedSettingLimit(kind);
  if (!limit) return;
  gBoundedSettings[static_cast<uint32_t>(kind) - static_cast<uint32_t>(ElementKind::FirstBoundedSetting)] =
      static_cast<uint16_t>(std::min<uint64_t>(value, *limit));
}

}  // namespace foyer
