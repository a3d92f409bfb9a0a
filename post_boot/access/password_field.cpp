#include "post_boot/access/password_field.h"

#include <algorithm>
#include <vector>

#include "build_settings.h"
#include "engine/hooks.h"
#include "platform/base/text.h"
#include "post_boot/access/key_derivation.h"

namespace foyer {
namespace {

constexpr uint32_t kMinPasswordRounds = 20'000;
static_assert(settings::kPasswordRounds >= kMinPasswordRounds);

// A field that starts out as the zero-padded text, and is wiped when it goes.
class Field {
 public:
  Field(std::u16string_view text, size_t size) : characters_(size / sizeof(char16_t)) {
    std::ranges::transform(text.substr(0, characters_.size()), characters_.begin(), ToUpperAscii<char16_t>);
  }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  ~Field() { Wipe(characters_.data(), bytes().size()); }

  ByteSpan bytes() const { return BytesOfElements(characters_); }
  void Encode(const PasswordSalt& salt) { HookEncodePassword(characters_, salt); }

 private:
  std::vector<char16_t> characters_;
};

PasswordSalt SaltFrom(ByteSpan bytes) {
  PasswordSalt salt{};
  std::ranges::copy(bytes.first(std::min(bytes.size(), salt.size())), salt.begin());
  return salt;
}

bool EqualInConstantTime(ByteSpan a, ByteSpan b) {
  if (a.size() != b.size()) return false;
  volatile uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

bool IsPasswordSet(ByteSpan field) {
  return std::ranges::any_of(field, [](uint8_t byte) { return byte != 0; });
}

Bytes EncodePasswordCopy(std::u16string_view text, size_t size) {
  Bytes stored(size);
  if (text.empty()) return stored;
  Field field(text, size);
  field.Encode(SaltFrom(GatherRandomBytes()));
  std::ranges::copy(field.bytes(), stored.begin());
  return stored;
}

bool VerifyPassword(std::u16string_view text, ByteSpan field) {
  if (text.empty() || text.size() > field.size() / sizeof(char16_t) || !IsPasswordSet(field)) return false;
  Field candidate(text, field.size());
  const bool stored_plain = EqualInConstantTime(candidate.bytes(), field);
  candidate.Encode(SaltFrom(field));
  const bool stored_encoded = EqualInConstantTime(candidate.bytes(), field);
  return stored_plain || stored_encoded;
}

void EncodePassword(std::span<char16_t> password, const PasswordSalt& salt) {
  const MutableByteSpan field(reinterpret_cast<uint8_t*>(password.data()), password.size_bytes());
  // The digest gets at least half of a short field, which would otherwise match every text.
  const ByteSpan kept_salt = ByteSpan(salt).first(std::min(salt.size(), field.size() / 2));
  std::ranges::transform(password, password.begin(), ToUpperAscii<char16_t>);
  const Sha256Digest digest = DeriveKey(field, kept_salt, settings::kPasswordRounds);

  Wipe(field.data(), field.size());
  const MutableByteSpan rest(std::ranges::copy(kept_salt, field.begin()).out, field.end());
  std::copy_n(digest.begin(), std::min(digest.size(), rest.size()), rest.begin());
}

}  // namespace foyer
