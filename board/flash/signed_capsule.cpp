/*
 * Decides whether a firmware capsule in memory may be used, by comparing its header with the
 * board's policy, then its model, then its signature. CheckCapsule returns at the first check that
 * fails; the sizes come early because the later steps cut the buffer by them. The image in the
 * verdict is a view into the caller's buffer, so it lasts no longer than that buffer.
 */
#include "board/flash/signed_capsule.h"

#include <bearssl.h>

#include <array>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/protocols/bios_flash.h"

namespace board {
namespace {

constexpr uint8_t kPublicExponent[] = {0x01, 0x00, 0x01};
constexpr size_t kRsaSignatureSize = 3072 / 8;
constexpr size_t kEcdsaSignatureSize = 2 * 32;

struct Preamble {
  FirmwareCapsuleHeader header;
  uint16_t reserved;
  char model[64];
};
static_assert(sizeof(Preamble) == 96);

using Digest = std::array<uint8_t, br_sha256_SIZE>;

// BearSSL's PKCS #1 v1.5 check recovers the hash that was signed but does not compare it with
// anything, so its return of 1 is not enough. The comparison with the computed digest is what ties
// the signature to this capsule.
bool IsRsaSigned(const Digest& digest, ByteSpan signature, ByteSpan modulus) {
  const br_rsa_public_key key{const_cast<uint8_t*>(modulus.data()), modulus.size(),
                              const_cast<uint8_t*>(kPublicExponent), sizeof(kPublicExponent)};
  Digest signed_digest;
  return br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256, signed_digest.size(),
                               &key, signed_digest.data()) &&
         signed_digest == digest;
}

bool IsEcdsaSigned(const Digest& digest, ByteSpan signature, ByteSpan point) {
  const br_ec_public_key key{BR_EC_secp256r1, const_cast<uint8_t*>(point.data()), point.size()};
  return br_ecdsa_i31_vrfy_raw(&br_ec_p256_m31, digest.data(), digest.size(), &key, signature.data(),
                               signature.size()) == 1;
}

bool IsSigned(ByteSpan preamble, ByteSpan signature, ByteSpan image, const UpdateKey& key) {
  br_sha256_context hash;
  br_sha256_init(&hash);
  br_sha256_update(&hash, preamble.data(), preamble.size());
  br_sha256_update(&hash, image.data(), image.size());
  Digest digest;
  br_sha256_out(&hash, digest.data());
  return key.kind == KeyKind::Rsa3072 ? IsRsaSigned(digest, signature, key.public_key)
                                      : IsEcdsaSigned(digest, signature, key.public_key);
}

}  // namespace

size_t SignatureSize(KeyKind kind) {
  return kind == KeyKind::Rsa3072 ? kRsaSignatureSize : kEcdsaSignatureSize;
}

CapsuleVerdict CheckCapsule(const void* buffer, const CapsulePolicy& policy) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const auto header =
      ByteReader(ByteSpan(bytes, sizeof(FirmwareCapsuleHeader))).Read<FirmwareCapsuleHeader>();
  if (Guid(header.guid) != FirmwareCapsuleHeader::kGuid)
    return {.error = "The file is not a firmware capsule."};
  // The preamble is 96 bytes, so the image starts at 96 + 384 = 480 for RSA and at 96 + 64 = 160
  // for ECDSA. A capsule laid out for the other kind is refused here, before any hashing.
  const size_t image_offset = sizeof(Preamble) + SignatureSize(policy.key.kind);
  if (header.image_offset != image_offset || header.capsule_size != image_offset + policy.image_size)
    return {.error = "The image does not have the size of the flash chip."};

  // The two equalities above leave exactly policy.image_size bytes after the preamble and the
  // signature, so the rest is the image.
  ByteReader in(ByteSpan(bytes, header.capsule_size));
  const ByteSpan preamble = in.Bytes(sizeof(Preamble));
  const ByteSpan signature = in.Bytes(SignatureSize(policy.key.kind));
  const ByteSpan image = in.Rest();
  if (ViewOfField(ByteReader(preamble).Read<Preamble>().model) != policy.model)
    return {.error = "The image is for another model."};
  if (!IsSigned(preamble, signature, image, policy.key))
    return {.error = "The image's signature is not valid."};
  return {image};
}

}  // namespace board
