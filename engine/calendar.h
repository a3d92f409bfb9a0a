#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// 0 for Sunday to 6 for Saturday.
constexpr unsigned GetDayOfWeek(const efi::Time& date) {
  // Zeller's congruence. Its year starts in March, so that the leap day comes last.
  const bool early = date.month <= 2;
  const unsigned month = early ? date.month + 10 : date.month - 2;
  const unsigned year = early ? date.year - 1 : date.year;
  const unsigned century = year / 100;
  const unsigned in_century = year % 100;
  return (date.day + (13 * month - 1) / 5 + in_century + in_century / 4 + century / 4 + 5 * century) % 7;
}

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// January is month 1. A month that does not exist counts as a long one.
constexpr int GetDaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

}  // namespace foyer
