#include "post_boot/access/key_derivation.h"

#include <bearssl.h>

#include "platform/hardware/hardware.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/rng.h"

namespace foyer {
namespace {

// More than the frames of the hash library take.
constexpr size_t kStackToWipe = 4096;

// The library leaves the padded password in its locals. A sibling call lies over the same stack.
[[gnu::noinline]] void WipeStackBelowCaller() {
  uint8_t area[kStackToWipe];
  Wipe(area, sizeof(area));
}

Sha256Digest Hmac(const br_hmac_key_context& key, ByteSpan first, ByteSpan second = {}) {
  br_hmac_context context;
  br_hmac_init(&context, &key, 0);
  br_hmac_update(&context, first.data(), first.size());
  if (!second.empty()) br_hmac_update(&context, second.data(), second.size());
  Sha256Digest digest;
  br_hmac_out(&context, digest.data());
  return digest;
}

[[gnu::noinline]] Sha256Digest Iterate(ByteSpan password, ByteSpan salt, uint32_t rounds) {
  static constexpr uint8_t kFirstBlock[] = {0, 0, 0, 1};
  br_hmac_key_context key;
  br_hmac_key_init(&key, &br_sha256_vtable, password.data(), password.size());

  Sha256Digest link = Hmac(key, salt, kFirstBlock);
  Sha256Digest sum = link;
  for (uint32_t round = 1; round < rounds; ++round) {
    link = Hmac(key, link);
    for (size_t i = 0; i < sum.size(); ++i) sum[i] ^= link[i];
  }
  return sum;
}

}  // namespace

Sha256Digest DeriveKey(ByteSpan password, ByteSpan salt, uint32_t rounds) {
  const Sha256Digest key = Iterate(password, salt, rounds);
  WipeStackBelowCaller();
  return key;
}

Sha256Digest GatherRandomBytes() {
  static struct {
    Sha256Digest previous;
    Sha256Digest random;
    efi::Time time;
    uint64_t monotonic_count;
    uint64_t cycles;
  } pool;
  if (auto* source = LocateProtocol<efi::RngProtocol>())
    source->GetRng(source, nullptr, pool.random.size(), pool.random.data());
  gRT->GetTime(&pool.time, nullptr);
  gBS->GetNextMonotonicCount(&pool.monotonic_count);
  pool.cycles = hw::ReadTsc();

  br_sha256_context hash;
  br_sha256_init(&hash);
  br_sha256_update(&hash, &pool, sizeof(pool));
  br_sha256_out(&hash, pool.previous.data());
  return pool.previous;
}

}  // namespace foyer
