#pragma once

#include "toolkit/widgets/pickers/picker.h"

namespace foyer {

// Picks the hour, minute and second of its bound time.
class CTimePicker final : public CPicker {
 public:
  explicit CTimePicker(CView* parent) : CPicker(parent) {}

 private:
  Column DescribeColumn(size_t index, const Numbers& numbers) const override;
  Numbers Load(const efi::Time& time) const override { return {time.hour, time.minute, time.second}; }
  void Store(const Numbers& numbers, efi::Time& time) const override;
};

}  // namespace foyer
