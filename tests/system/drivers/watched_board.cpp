// The board's sensors and fan chip as a test wants them: the 12 V rail reads beyond its limit, and every
// write to the fan chip is logged. It wraps the board's protocols, whichever of the two drivers starts first.
#include <optional>

#include "platform/protocols/fan_chip_register.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace {

using namespace foyer;

constexpr int32_t kHighRailMillivolts = 13500;

int32_t (*gReadVoltage)(SensorId) = nullptr;
void (*gWriteRegister)(uint8_t, uint8_t, uint8_t) = nullptr;

int32_t ReadVoltage(SensorId sensor) {
  return sensor == SensorId::Rail12V ? kHighRailMillivolts : gReadVoltage(sensor);
}

void WriteRegister(uint8_t bank, uint8_t index, uint8_t value) {
  Log("Fan chip: bank %d register 0x%02x := 0x%02x", bank, index, value);
  gWriteRegister(bank, index, value);
}

// Puts `ours` in the protocol's place once, keeping the board's own to call.
template <typename Protocol, typename Member>
void Wrap(Member Protocol::*member, Member& board, Member ours) {
  auto* protocol = LocateProtocol<Protocol>();
  if (!protocol || protocol->*member == ours) return;
  board = protocol->*member;
  protocol->*member = ours;
}

void WrapAll() {
  Wrap(&HwMonitorSensorProtocol::ReadVoltage, gReadVoltage, &ReadVoltage);
  Wrap(&FanChipRegisterProtocol::Write, gWriteRegister, &WriteRegister);
}

std::optional<Event> gSensorsArrive, gChipArrives;

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  WrapAll();
  Result<Event> sensors = Event::OnProtocol(HwMonitorSensorProtocol::kGuid, WrapAll);
  Result<Event> chip = Event::OnProtocol(FanChipRegisterProtocol::kGuid, WrapAll);
  if (!sensors || !chip) return sensors ? chip.status() : sensors.status();
  gSensorsArrive = std::move(*sensors);
  gChipArrives = std::move(*chip);
  return Status::Success;
}
