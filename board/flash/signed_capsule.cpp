#include "board/flash/signed_capsule.h"

#include <bearssl.h>

#include <array>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/protocols/bios_flash.h"

namespace board {
namespace {

constexpr uint8_t kPublicExponent[] = {0x01, 0x00, 0x01};

struct Preamble {
  FirmwareCapsuleHeader header;
  uint16_t reserved;
  char model[64];
  uint8_t signature[384];
};
static_assert(sizeof(Preamble) == 480);

using Digest = std::array<uint8_t, br_sha256_SIZE>;

bool IsSigned(const Preamble& preamble, ByteSpan image, ByteSpan modulus) {
  br_sha256_context hash;
  br_sha256_init(&hash);
  br_sha256_update(&hash, &preamble, offsetof(Preamble, signature));
  br_sha256_update(&hash, image.data(), image.size());
  Digest actual, signed_digest;
  br_sha256_out(&hash, actual.data());

  const br_rsa_public_key key{const_cast<uint8_t*>(modulus.data()), modulus.size(),
                              const_cast<uint8_t*>(kPublicExponent), sizeof(kPublicExponent)};
  return br_rsa_i31_pkcs1_vrfy(preamble.signature, sizeof(preamble.signature), BR_HASH_OID_SHA256,
                               signed_digest.size(), &key, signed_digest.data()) &&
         signed_digest == actual;
}

}  // namespace

CapsuleVerdict CheckCapsule(const void* buffer, const CapsulePolicy& policy) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const auto header =
      ByteReader(ByteSpan(bytes, sizeof(FirmwareCapsuleHeader))).Read<FirmwareCapsuleHeader>();
  if (Guid(header.guid) != FirmwareCapsuleHeader::kGuid)
    return {.error = "The file is not a firmware capsule."};
  if (header.image_offset != sizeof(Preamble) || header.capsule_size != sizeof(Preamble) + policy.image_size)
    return {.error = "The image does not have the size of the flash chip."};

  ByteReader in(ByteSpan(bytes, header.capsule_size));
  const auto preamble = in.Read<Preamble>();
  const ByteSpan image = in.Rest();
  if (ViewOfField(preamble.model) != policy.model) return {.error = "The image is for another model."};
  if (!IsSigned(preamble, image, policy.modulus)) return {.error = "The image's signature is not valid."};
  return {image};
}

}  // namespace board
