// This board's capsules, as tools/sign_capsule.py writes them: the header, the model, a signature, the image.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"

namespace board {

using namespace foyer;

enum class KeyKind : uint8_t {
  Rsa3072,    // The modulus, big-endian; the exponent is 65537.
  EcdsaP256,  // The uncompressed point.
};

struct UpdateKey {
  KeyKind kind;
  ByteSpan public_key;
};

// The signature sits between the model and the image, so the image offset tells which kind made it.
size_t SignatureSize(KeyKind kind);

struct CapsulePolicy {
  std::string_view model;
  size_t image_size;
  UpdateKey key;
};

struct CapsuleVerdict {
  ByteSpan image;               // Empty when the capsule is refused,
  const char* error = nullptr;  // and then this says why.
};

// The signature is RSA PKCS #1 v1.5, or ECDSA as r and s, over the SHA-256 of every byte of the capsule but
// its own. The buffer holds at least a capsule header and as much as the header declares.
CapsuleVerdict CheckCapsule(const void* buffer, const CapsulePolicy& policy);

// The key that this firmware was built with.
extern const UpdateKey kUpdateKey;

}  // namespace board
