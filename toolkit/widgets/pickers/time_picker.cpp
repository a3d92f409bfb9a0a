#include "toolkit/widgets/pickers/time_picker.h"

namespace foyer {
namespace {

enum Field : size_t { kHour, kMinute, kSecond };

constexpr int kLastHour = 23;
constexpr int kLastOfSixty = 59;

}  // namespace

CPicker::Column CTimePicker::DescribeColumn(size_t index, const Numbers& /*numbers*/) const {
  return {0, index == kHour ? kLastHour : kLastOfSixty, index == kSecond ? u"%02d" : u" %02d "};
}

void CTimePicker::Store(const Numbers& numbers, efi::Time& time) const {
  time.hour = static_cast<uint8_t>(numbers[kHour]);
  time.minute = static_cast<uint8_t>(numbers[kMinute]);
  time.second = static_cast<uint8_t>(numbers[kSecond]);
}

}  // namespace foyer
