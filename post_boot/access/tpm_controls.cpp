#include "post_boot/access/tpm_controls.h"

#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/tpm_information.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

// The first register of the TPM's interface reads as all ones when no chip answers.
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNobodyAnswers = 0xFF;

// Offsets in `Setup`.
constexpr size_t kTpmExpected = 40;
constexpr size_t kTpmMissing = 18;
constexpr size_t kActiveBanks = 28;
constexpr size_t kSupportedBanks = 33;

constexpr unsigned kBankCount = 5;

constexpr struct {
  uint8_t setup_offset;
  uint8_t fact;
} kCopiedFacts[] = {{20, 0x13}, {17, 3},  {9, 4},   {16, 8},  {10, 9},   {11, 10},
                    {12, 11},   {14, 12}, {15, 13}, {19, 14}, {25, 0x17}};

void WriteSetupByte(size_t offset, uint8_t value) { WriteQuestionValue(var::kSetup, offset, BytesOf(value)); }

}  // namespace

void UpdateTpmSetupControls() {
  const Bytes setup = GetCachedVariableCopy(var::kSetup);
  const auto* tpm = LocateProtocol<TpmInformationProtocol>();
  if (setup.size() <= kTpmExpected || !tpm) return;

  for (const auto [offset, fact] : kCopiedFacts) WriteSetupByte(offset, tpm->facts[fact]);
  WriteSetupByte(kTpmMissing, setup[kTpmExpected] != 0 && hw::Read8(kTpmAccessRegister) == kNobodyAnswers);

  // The forms compare with a bank's own bit, but for the last supported bank with 1.
  const uint8_t active = ReadVariableByte(kPcrBitmapVariable, 0).value_or(0);
  for (unsigned bank = 0; bank < kBankCount; ++bank) {
    const auto bit = static_cast<uint8_t>(1U << bank);
    const uint8_t supported = tpm->supported_banks & bit;
    WriteSetupByte(kActiveBanks + bank, active & bit);
    WriteSetupByte(kSupportedBanks + bank, bank + 1 < kBankCount ? supported : supported != 0);
  }
}

}  // namespace foyer
