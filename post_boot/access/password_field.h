// The stored form of one setup password: a random salt and a digest, from which the text cannot be recovered.
#pragma once

#include <span>
#include <string_view>

#include "engine/hooks.h"
#include "platform/base/bytes.h"

namespace foyer {

inline constexpr size_t kMaxPasswordLength = 20;
inline constexpr size_t kPasswordFieldSize = kMaxPasswordLength * sizeof(char16_t);

// A field of only zeros holds no password.
bool IsPasswordSet(ByteSpan field);

// The `size` bytes to store for a password, with a fresh salt; zeros for an empty text. Case is ignored.
Bytes EncodePasswordCopy(std::u16string_view text, size_t size);

// Whether `text` is the password of a stored field, in a time that does not depend on how much of it is
// right. An empty text and an unset field match nothing. A field that a factory tool filled with the plain
// upper-case text is accepted too.
bool VerifyPassword(std::u16string_view text, ByteSpan field);

// The usual handler of the encoding hook. It replaces the zero-padded text by the salt and as much of its
// PBKDF2-HMAC-SHA-256 digest as fits.
void EncodePassword(std::span<char16_t> password, const PasswordSalt& salt);

}  // namespace foyer
