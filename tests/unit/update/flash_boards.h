// Flash drivers as a board would write them, over chips that are vectors, and the keys that sign for them.
#pragma once

#include <bearssl.h>

#include <array>
#include <functional>
#include <string_view>

#include "board/flash/signed_capsule.h"
#include "platform/base/byte_writer.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/services.h"
#include "tests/unit/update/firmware_images.h"
#include "update/image/capsule.h"

namespace foyer {

inline constexpr char kModel[] = "TEST-BOARD";
inline constexpr size_t kBlock = 64;
inline const Bytes kDriverCode = {'M', 'Z', 'o', 'k'};

// An ECDSA P-256 key pair, made afresh for each program run.
struct SigningKey {
  SigningKey() {
    br_hmac_drbg_context rng;
    static int seed = 1;
    br_hmac_drbg_init(&rng, &br_sha256_vtable, &++seed, sizeof(seed));
    br_ec_keygen(&rng.vtable, &br_ec_p256_m31, &secret, secret_bytes.data(), BR_EC_secp256r1);
    br_ec_compute_pub(&br_ec_p256_m31, &pub, public_bytes.data(), &secret);
  }
  board::UpdateKey key() const { return {board::KeyKind::EcdsaP256, {public_bytes.data(), pub.qlen}}; }

  std::array<uint8_t, BR_EC_KBUF_PRIV_MAX_SIZE> secret_bytes{};
  std::array<uint8_t, BR_EC_KBUF_PUB_MAX_SIZE> public_bytes{};
  br_ec_private_key secret{};
  br_ec_public_key pub{};
};

inline Bytes Sign(const Bytes& image, const SigningKey& key, std::string_view model = kModel) {
  constexpr size_t kOffset = 96 + 64;
  ByteWriter head;
  head.Write(FirmwareCapsuleHeader{FirmwareCapsuleHeader::kGuid, 32, 0,
                                   static_cast<uint32_t>(kOffset + image.size()), kOffset})
      .U16(0)
      .Ascii(model)
      .Zeros(64 - model.size());
  br_sha256_context hash;
  br_sha256_init(&hash);
  br_sha256_update(&hash, head.span().data(), head.span().size());
  br_sha256_update(&hash, image.data(), image.size());
  std::array<uint8_t, br_sha256_SIZE> digest;
  br_sha256_out(&hash, digest.data());
  std::array<uint8_t, 64> signature;
  br_ecdsa_i31_sign_raw(&br_ec_p256_m31, &br_sha256_vtable, digest.data(), &key.secret, signature.data());
  return head.Bytes(signature).Bytes(image).Take();
}

// A flash driver as a board would write it, over a chip that is a vector.
struct Board {
  board::UpdateKey key;
  size_t image_size = 0;
  Bytes chip;
  bool write_protected = false;
  std::function<void()> after_block;  // Runs once the progress of each written block was reported.

  uint32_t options = 0;
  uint32_t remaining = 0;
  BiosFlashInfo info{};
  BiosFlashProtocol protocol{};
};

// The running firmware's driver, and the one that the image carries.
inline Board gResident, gCarried;
inline std::vector<Bytes> gLoadedCode;
inline bool gCarriedStarts = true;

template <Board& board>
board::CapsuleVerdict Check(const void* buffer) {
  return board::CheckCapsule(buffer, {kModel, board.image_size, board.key});
}

template <Board& board>
uint32_t Verify(const void* buffer, BiosFlashProtocol::Progress, uint32_t, BiosFlashProtocol*) {
  return Check<board>(buffer).error ? 1 : 0;
}

template <Board& board>
uint32_t Flash(const void* buffer, BiosFlashProtocol::Progress progress, uint32_t) {
  const auto verdict = Check<board>(buffer);
  if (verdict.error || board.write_protected) {
    board.info.error = board.write_protected ? "The flash chip is write-protected." : verdict.error;
    return 1;
  }
  for (size_t offset = 0; offset < verdict.image.size(); offset += kBlock) {
    const auto block = verdict.image.subspan(offset, std::min(kBlock, verdict.image.size() - offset));
    std::copy(block.begin(), block.end(), board.chip.begin() + offset);
    --board.remaining;
    progress();
    if (board.after_block) board.after_block();
  }
  return 0;
}

template <Board& board>
void Prepare(Board& self, const SigningKey& key, size_t image_size, const char* version) {
  self.key = key.key();
  self.image_size = image_size;
  self.chip.assign(image_size, 0xEE);
  self.write_protected = false;
  self.after_block = nullptr;
  self.remaining = static_cast<uint32_t>((image_size + kBlock - 1) / kBlock);
  self.info = {};
  self.info.major_version = "12";
  self.info.minor_version = version;
  self.info.build_date = "01/02/2024";
  self.info.model = kModel;
  self.info.options = &self.options;
  self.info.remaining = &self.remaining;
  self.protocol = {.revision = 1, .info = &self.info, .Flash = Flash<board>, .Verify = Verify<board>};
}

// Puts the running firmware's driver on a handle of its own, which keeps another protocol as a driver's image
// handle does, and has LoadImage and StartImage start the carried one. Both are version 1201 for images of
// `image_size` bytes. Returns the running driver's handle.
inline efi::Handle InstallFlashBoards(const SigningKey& key, size_t image_size) {
  for (const efi::Handle handle : LocateHandles<BiosFlashProtocol>())
    UninstallProtocol(handle, *HandleProtocol<BiosFlashProtocol>(handle));
  Prepare<gResident>(gResident, key, image_size, "01");
  Prepare<gCarried>(gCarried, key, image_size, "01");
  static int loaded_image;
  efi::Handle resident = nullptr;
  InstallProtocol(resident, images::kOther, &loaded_image);
  InstallProtocol(resident, gResident.protocol);
  gLoadedCode.clear();
  gCarriedStarts = true;
  gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol*, const void* source, size_t size,
                      efi::Handle* image) {
    gLoadedCode.emplace_back(static_cast<const uint8_t*>(source), static_cast<const uint8_t*>(source) + size);
    *image = nullptr;
    return InstallProtocol(*image, images::kOther, &loaded_image);
  };
  gBS->StartImage = [](efi::Handle image, size_t*, char16_t**) {
    if (!gCarriedStarts) return Status::LoadError;
    return InstallProtocol(image, gCarried.protocol);
  };
  return resident;
}

}  // namespace foyer
