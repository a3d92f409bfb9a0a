#include "platform/images/picture_pack.h"

#include <string_view>

#include "platform/base/byte_reader.h"

namespace foyer {

ByteSpan FindInPicturePack(ByteSpan pack, uint16_t id) {
  constexpr std::string_view kSignature = "FPIC";
  ByteReader in(pack);
  if (!SameBytes(in.Bytes(kSignature.size()), BytesOfElements(kSignature))) return {};
  for (uint32_t count = in.U32(); count > 0 && in.ok(); --count) {
    const uint32_t entry_id = in.U32();
    const uint32_t offset = in.U32();
    const uint32_t size = in.U32();
    if (entry_id == id) return in.Seek(offset).Bytes(size);
  }
  return {};
}

}  // namespace foyer
