// The reference board's forms keep the bytes of `Setup` that Foyer reads where Foyer's layout says they are.
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

#include "forms/names.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/tpm_information.h"

namespace board {
namespace {

namespace foyer_setup = foyer::setup_layout;
namespace board_setup = field::Setup;

bool IsSetup(const foyer::VariableName& variable) {
  return variable.guid == foyer::kSetupVariable.guid &&
         std::u16string_view(variable.name) == foyer::kSetupVariable.name;
}

size_t BoardSetupSize() {
  const auto setup =
      std::ranges::find_if(kStores, [](const Store& store) { return IsSetup(store.variable); });
  return setup == kStores.end() ? 0 : setup->defaults.size();
}

TEST(SetupLayout, TheBoardsFieldsLieWhereFoyerReadsThem) {
  const struct {
    const char* name;
    foyer::SetupField foyer;
    StoreField board;
  } kFields[] = {
      {"FastBoot", foyer_setup::kFastBoot, board_setup::kFastBoot},
      {"BootAfterPowerLoss", foyer_setup::kBootAfterPowerLoss, board_setup::kBootAfterPowerLoss},
      {"SecurityDevice", foyer_setup::kSecurityDevice, board_setup::kSecurityDevice},
      {"TpmMissing", foyer_setup::kTpmMissing, board_setup::kTpmMissing},
      {"TpmActiveBanks", foyer_setup::kTpmActiveBanks, board_setup::kTpmActiveBanks},
      {"TpmSupportedBanks", foyer_setup::kTpmSupportedBanks, board_setup::kTpmSupportedBanks},
      {"DiscreteTpm", foyer_setup::kDiscreteTpm, board_setup::kDiscreteTpm},
      {"SataMode", foyer_setup::kSataMode, board_setup::kSataMode},
      {"PendingNotice", foyer_setup::kPendingNotice, board_setup::kPendingNotice},
      {"NoticeEnabled", foyer_setup::kNoticeEnabled, board_setup::kNoticeEnabled},
      {"LaunchCsm", foyer_setup::kLaunchCsm, board_setup::kLaunchCsm},
      {"CsmState", foyer_setup::kCsmState, board_setup::kCsmState},
      {"NetworkRom", foyer_setup::kNetworkRom, board_setup::kNetworkRom},
      {"StartPage", foyer_setup::kStartPage, board_setup::kStartPage},
      {"TuningMode", foyer_setup::kTuningMode, board_setup::kTuningMode},
      {"PageAnimation", foyer_setup::kPageAnimation, board_setup::kPageAnimation},
  };
  const size_t setup_size = BoardSetupSize();
  for (const auto& [name, foyer_field, board_field] : kFields) {
    EXPECT_TRUE(IsSetup(board_field.variable)) << name;
    EXPECT_EQ(board_field.offset, foyer_field.offset) << name;
    EXPECT_EQ(board_field.size, foyer_field.size) << name;
    EXPECT_LE(foyer_field.end(), setup_size) << name;
  }

  // The policies that Foyer writes as one block are the board's five rows of the compatibility module.
  EXPECT_EQ(foyer_setup::kCsmPolicies.offset, board_setup::kBootDevices.offset);
  EXPECT_EQ(foyer_setup::kCsmPolicies.end(),
            board_setup::kExpansionRom.offset + board_setup::kExpansionRom.size);
}

TEST(SetupLayout, TheTpmFactsFitBetweenTheFieldsAroundThem) {
  for (const auto& [field, fact] : foyer_setup::kTpmFacts) {
    EXPECT_LT(fact, std::size(foyer::TpmInformationProtocol{}.facts));
    for (const foyer::SetupField other : {foyer_setup::kBootAfterPowerLoss, foyer_setup::kSecurityDevice,
                                          foyer_setup::kTpmMissing, foyer_setup::kTpmActiveBanks})
      EXPECT_TRUE(field.end() <= other.offset || field.offset >= other.end()) << field.offset;
  }
}

}  // namespace
}  // namespace board
