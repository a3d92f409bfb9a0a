#include "board/flash/flash_chip.h"

#include "platform/base/byte_reader.h"
#include "platform/base/flags.h"
#include "platform/base/scope.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/event.h"

namespace board {
namespace {

constexpr uint64_t kTopOfFlash = uint64_t{1} << 32;
constexpr size_t kWriteBufferSize = 256;
constexpr Duration kStatusPollPeriod = Microseconds(100);
constexpr int kMaxStatusPolls = 50'000;

enum class Command : uint8_t {
  Erase = 0x20,
  ClearStatus = 0x50,
  Confirm = 0xD0,
  WriteBuffer = 0xE8,
  ReadArray = 0xFF
};

enum class ChipStatus : uint8_t {
  Locked = 0x02,
  LowVoltage = 0x08,
  WriteError = 0x10,
  EraseError = 0x20,
  Ready = 0x80
};
constexpr Flags<ChipStatus> kFailures = {ChipStatus::Locked, ChipStatus::LowVoltage, ChipStatus::WriteError,
                                         ChipStatus::EraseError};

void Send(uint64_t address, Command command) { hw::Write8(address, ToUnderlying(command)); }

// Waits for the operation under way.
bool Succeeds(uint64_t address) {
  for (int poll = 0; poll < kMaxStatusPolls; ++poll, Stall(kStatusPollPeriod))
    if (const auto status = Flags<ChipStatus>::FromBits(hw::Read8(address)); status.Has(ChipStatus::Ready))
      return !status.HasAny(kFailures);
  return false;
}

bool Holds(uint64_t address, ByteReader data) {
  for (; !data.empty(); address += sizeof(uint32_t))
    if (hw::Read32(address) != data.U32()) return false;
  return true;
}

bool Erase(uint64_t address) {
  Send(address, Command::ClearStatus);
  Send(address, Command::Erase);
  Send(address, Command::Confirm);
  return Succeeds(address);
}

bool Program(uint64_t address, ByteSpan data) {
  Send(address, Command::WriteBuffer);
  if (!Succeeds(address)) return false;
  hw::Write8(address, static_cast<uint8_t>(data.size() - 1));
  for (size_t i = 0; i < data.size(); ++i) hw::Write8(address + i, data[i]);
  Send(address, Command::Confirm);
  return Succeeds(address);
}

const char* Rewrite(uint64_t address, ByteSpan data) {
  // Until it is told to read again the chip answers with its status, so nothing else may run.
  const RaisedTpl alone(efi::Tpl::Notify);
  const ScopeExit read_again([&] { Send(address, Command::ReadArray); });
  if (!Erase(address)) return "The flash chip cannot be erased. It may be write-protected.";
  for (size_t done = 0; done < data.size(); done += kWriteBufferSize)
    if (!Program(address + done, data.subspan(done, kWriteBufferSize)))
      return "The flash chip cannot be written.";
  return nullptr;
}

}  // namespace

const char* WriteFlashBlock(size_t offset, ByteSpan data) {
  const uint64_t address = kTopOfFlash - kFlashChipSize + offset;
  if (Holds(address, data)) return nullptr;
  if (const char* error = Rewrite(address, data)) return error;
  return Holds(address, data) ? nullptr : "The flash chip does not hold what was written to it.";
}

}  // namespace board
