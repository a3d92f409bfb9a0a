#include "post_boot/access/tpm_controls.h"

#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/tpm_information.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"

namespace foyer {
namespace {

// The first register of the TPM's interface reads as all ones when no chip answers.
constexpr uint64_t kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNobodyAnswers = 0xFF;

using namespace setup_layout;

constexpr unsigned kBankCount = kTpmActiveBanks.size;
static_assert(kTpmSupportedBanks.size == kBankCount);

void WriteSetupByte(size_t offset, uint8_t value) { WriteQuestionValue(var::kSetup, offset, BytesOf(value)); }

}  // namespace

void UpdateTpmSetupControls() {
  const Bytes setup = GetCachedVariableCopy(var::kSetup);
  const auto* tpm = LocateProtocol<TpmInformationProtocol>();
  const std::optional<uint8_t> discrete = kDiscreteTpm.In(setup);
  if (!discrete || !tpm) return;

  for (const auto [field, fact] : kTpmFacts) WriteSetupByte(field.offset, tpm->facts[fact]);
  WriteSetupByte(kTpmMissing.offset, *discrete != 0 && hw::Read8(kTpmAccessRegister) == kNobodyAnswers);

  // The forms compare with a bank's own bit, but for the last supported bank with 1.
  const uint8_t active = ReadVariableByte(kPcrBitmapVariable, 0).value_or(0);
  for (unsigned bank = 0; bank < kBankCount; ++bank) {
    const auto bit = static_cast<uint8_t>(1U << bank);
    const uint8_t supported = tpm->supported_banks & bit;
    WriteSetupByte(kTpmActiveBanks.offset + bank, active & bit);
    WriteSetupByte(kTpmSupportedBanks.offset + bank, bank + 1 < kBankCount ? supported : supported != 0);
  }
}

}  // namespace foyer
