// The downloaded archive is inflated into a buffer of the size that its header claims.
#include "platform/base/panic.h"
#include "platform/uefi/services.h"
#include "tests/support/firmware/firmware.h"
#include "update/net/zip_member.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  fake::PowerOn();
  const auto member = UnzipFirstMember(ByteSpan(data, size));
  if (!member) return 0;
  Require(!member->name.empty() && member->name.find_first_of(u"/\\") == std::u16string::npos,
          "the member's name is no base name");
  Require(!member->data.empty() && member->data.size() <= kMaxMemberSize,
          "the member's size is out of bounds");
  return 0;
}
