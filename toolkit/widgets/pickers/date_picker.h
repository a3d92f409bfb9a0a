#pragma once

#include "toolkit/widgets/pickers/picker.h"

namespace foyer {

// Picks the day, month and year of its bound time. A day that the month lacks is set as the month's last.
class CDatePicker final : public CPicker {
 public:
  explicit CDatePicker(CView* parent) : CPicker(parent) {}

 private:
  Column DescribeColumn(size_t index, const Numbers& numbers) const override;
  Numbers Load(const efi::Time& time) const override { return {time.day, time.month, time.year}; }
  void Store(const Numbers& numbers, efi::Time& time) const override;
};

}  // namespace foyer
