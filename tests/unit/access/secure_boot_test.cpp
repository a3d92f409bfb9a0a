#include "build_settings.h"
#include "engine/hooks.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/protocols/digest.h"
#include "platform/protocols/tpm_information.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/secure_boot_keys.h"
#include "post_boot/access/signature_lists.h"
#include "post_boot/access/tpm_controls.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/firmware/hardware.h"

namespace fake {
namespace {

using testing::ElementsAre;

constexpr VariableIndex kStatusIndex = 47, kSetupModeIndex = 48;

struct List {
  uint8_t fill = 1;
  uint32_t list_size = 28 + 2 * 48;
  uint32_t header_size = 0;
  uint32_t signature_size = 48;
  Guid type = kX509SignatureType;
  size_t body = 2 * 48;
};

Bytes Database(std::initializer_list<List> lists) {
  ByteWriter out;
  for (const List& list : lists)
    out.Write(list.type)
        .U32(list.list_size)
        .U32(list.header_size)
        .U32(list.signature_size)
        .Bytes(Bytes(list.body, list.fill));
  return out.Take();
}

TEST(SignatureLists, AreCountedOrRefused) {
  EXPECT_EQ(*ValidateSignatureLists(Database({{}, {}})), 4U);
  EXPECT_EQ(*ValidateSignatureLists(Database({{}, {.list_size = 500}})), 2U);
  for (const Bytes& malformed : {
           Bytes(),
           Bytes(27),
           Database({{.list_size = 500}}),
           Database({{}, {.list_size = 0}}),
           Database({{.header_size = 4}}),
           Database({{.signature_size = 0}}),
           Database({{.signature_size = 97}}),
           Database({{}, {.type = kImageSecurityGuid}}),
           Database({{.list_size = 0x20001, .body = 0x20001 - 28}}),
       })
    EXPECT_EQ(ValidateSignatureLists(malformed).status(), Status::SecurityViolation);
}

using SecureBoot = BootTest;

TEST_F(SecureBoot, EachDatabaseGetsItsStatusUnlessOneIsMalformed) {
  // A key that is filled with 9 has the second known digest.
  DigestProtocol hash{[](DigestProtocol*, const Guid*, size_t, const uint8_t* const* blocks,
                         const size_t* sizes, uint8_t* digest) {
    const std::string_view known = settings::kKnownKeyDigests[1];
    for (size_t i = 0; i < 32 && sizes[0] == 32 && blocks[0][0] == 9; ++i)
      digest[i] = static_cast<uint8_t>(*ParseUnsigned(known.substr(2 * i, 2), Radix::Hexadecimal));
    return Status::Success;
  }};
  InstallProtocol(hash);
  Declare(kStatusIndex, kKeyStatusVariable);
  Declare(kSetupModeIndex, {u"SetupMode", efi::kGlobalVariableGuid});
  Store({u"SetupMode", efi::kGlobalVariableGuid}, Bytes{1});
  for (const char16_t* name : {u"dbxDefault", u"dbDefault", u"KEKDefault", u"PKDefault"})
    Store({name, efi::kGlobalVariableGuid}, Database({{}}));
  Store({u"dbx", kImageSecurityGuid}, Database({{2}}));
  Store({u"dbr", kImageSecurityGuid}, Database({{2}, {9}}));
  Store({u"db", kImageSecurityGuid}, Database({{}, {2}}));
  Store({u"KEK", efi::kGlobalVariableGuid}, Database({{2}, {}}));
  Store({u"PK", efi::kGlobalVariableGuid}, Database({{}}));

  HookDefaultsLoaded();
  EXPECT_THAT(gWorkingValues.Get(kStatusIndex), ElementsAre(1, 0, 4, 3, 3, 2));
  EXPECT_THAT(gWorkingValues.Get(kSetupModeIndex), ElementsAre(1));

  Store({u"PK", efi::kGlobalVariableGuid}, Database({{.signature_size = 0}}));
  DeleteVariable({u"dbx", kImageSecurityGuid});
  EXPECT_EQ(CheckSecureBootKeys(), Status::SecurityViolation);
  EXPECT_THAT(*ReadVariable(kKeyStatusVariable), ElementsAre(1, 0, 4, 3, 3, 2));
}

TEST_F(SecureBoot, LoadingDefaultsPutsTheTpmsFactsBack) {
  Bytes setup(41, 0xEE);
  Store(kSetupVariable, setup);
  LoadVariableCache();
  HookDefaultsLoaded();
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), setup);

  TpmInformationProtocol tpm{.supported_banks = 0b10110};
  for (uint8_t i = 0; i < 24; ++i) tpm.facts[i] = 100 + i;
  InstallProtocol(tpm);
  Store(kPcrBitmapVariable, BytesOf(uint32_t{0b10010}));
  gPhysicalMemory[0xFED40000] = 0xFF;
  HookDefaultsLoaded();
  setup = gWorkingValues.Get(var::kSetup);
  EXPECT_THAT(Bytes(&setup[9], &setup[21]),
              ElementsAre(104, 109, 110, 111, 0xEE, 112, 113, 108, 103, 1, 114, 119));
  EXPECT_THAT(Bytes(&setup[25], &setup[38]), ElementsAre(123, 0xEE, 0xEE, 0, 2, 0, 0, 16, 0, 2, 4, 0, 1));
}

}  // namespace
}  // namespace fake
