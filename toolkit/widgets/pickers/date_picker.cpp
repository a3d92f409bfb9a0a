#include "toolkit/widgets/pickers/date_picker.h"

#include <algorithm>

#include "engine/calendar.h"

namespace foyer {
namespace {

enum Field : size_t { kDay, kMonth, kYear };

constexpr int kMonths = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

}  // namespace

CPicker::Column CDatePicker::DescribeColumn(size_t index, const Numbers& numbers) const {
  if (index == kYear) return {kFirstYear, kLastYear, u"%04d"};
  return {1, index == kMonth ? kMonths : GetDaysInMonth(numbers[kYear], numbers[kMonth]), u" %02d "};
}

void CDatePicker::Store(const Numbers& numbers, efi::Time& time) const {
  time.year = static_cast<uint16_t>(numbers[kYear]);
  time.month = static_cast<uint8_t>(std::clamp(numbers[kMonth], 1, kMonths));
  time.day = static_cast<uint8_t>(std::clamp(numbers[kDay], 1, GetDaysInMonth(time.year, time.month)));
}

}  // namespace foyer
