#include "frontend/binding/edited_date.h"

#include <algorithm>

#include "engine/calendar.h"
#include "frontend/binding/item_rows.h"

namespace foyer {

void SetEditedDateField(ElementKind field, uint16_t value) {
  const auto byte = static_cast<uint8_t>(std::min<uint16_t>(value, UINT8_MAX));
  switch (field) {
    case ElementKind::EditedYear:
      gEditedDate.year = value;
      return;
    case ElementKind::EditedMonth:
      gEditedDate.month = byte;
      return;
    case ElementKind::EditedDay:
      gEditedDate.day = byte;
      return;
    case ElementKind::EditedHour:
      gEditedDate.hour = byte;
      return;
    case ElementKind::EditedMinute:
      gEditedDate.minute = byte;
      return;
    default:
      gEditedDate.second = byte;
      return;
  }
}

void CorrectEditedDate(ElementKind field) {
  efi::Time& date = gEditedDate;
  constexpr uint8_t kLastMonth = 12;
  constexpr uint8_t kLastHour = 23;
  constexpr uint8_t kLastMinute = 59;
  switch (field) {
    case ElementKind::EditedYear:
      date.year = std::clamp(date.year, kTypedYearMinimum, kTypedYearMaximum);
      // 29 February would otherwise stay in a year without it, and the clock would refuse the date.
      date.day = std::min<uint8_t>(date.day, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedMonth:
      date.month = std::clamp<uint8_t>(date.month, 1, kLastMonth);
      date.day = std::min<uint8_t>(date.day, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedDay:
      date.day =
          std::clamp<uint8_t>(date.day, 1, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedHour:
      if (date.hour > kLastHour) date.hour = 0;
      break;
    case ElementKind::EditedMinute:
      if (date.minute > kLastMinute) date.minute = 0;
      break;
    case ElementKind::EditedSecond:
      if (date.second > kLastMinute) date.second = 0;
      break;
    default:
      break;
  }
}

}  // namespace foyer
