// This board's capsules, as tools/sign_capsule.py writes them: the header, the model, a signature, the image.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"

namespace board {

using namespace foyer;

struct CapsulePolicy {
  std::string_view model;
  size_t image_size;
  ByteSpan modulus;  // Of the RSA-3072 public key, big-endian; the exponent is 65537.
};

struct CapsuleVerdict {
  ByteSpan image;               // Empty when the capsule is refused,
  const char* error = nullptr;  // and then this says why.
};

// The signature is RSA PKCS #1 v1.5 over the SHA-256 of every byte of the capsule but its own.
CapsuleVerdict CheckCapsule(const void* buffer, const CapsulePolicy& policy);

// The modulus of the key that this firmware was built with.
extern const ByteSpan kUpdateKeyModulus;

}  // namespace board
