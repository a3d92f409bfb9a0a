#pragma once

#include <array>

#include "platform/protocols/fan_chip_register.h"

namespace board {

using namespace foyer;

// A simulated fan controller: its registers, and the duty that they ask for.
class FanChip {
 public:
  struct Point {
    int temperature;
    int duty;
  };

  // Null for a bank that the chip does not have.
  uint8_t* Register(uint8_t bank, uint8_t index) {
    return bank < banks_.size() ? &banks_[bank][index] : nullptr;
  }

  // Programs a channel with a straight line, as early firmware does before setup ever runs.
  void SetLine(size_t channel, Point low, Point high);

  int DutyAt(size_t channel, int temperature);

 private:
  static constexpr size_t kBankCount = 3;
  static constexpr size_t kBankSize = 256;

  uint8_t& At(FanRegister which, size_t channel) { return banks_[which.bank][which.Of(channel)]; }

  std::array<std::array<uint8_t, kBankSize>, kBankCount> banks_{};
};

}  // namespace board
