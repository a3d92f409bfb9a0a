// What the reference board's own drivers read from outside: a settings profile from a drive, a capsule
// handed to the flash driver, the frames of a PPPoE session, and the fan settings that the fan page builds
// its curves from. The first byte picks the reader; the rest is a run of pieces, each a 16-bit length and
// its bytes.
#include <algorithm>
#include <array>

#include "board/flash/signed_capsule.h"
#include "board/forms/user_profile.h"
#include "board/hardware_monitor/simulation.h"
#include "board/pppoe_adapter/session_frames.h"
#include "engine/values/default_caches.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/working_variable.h"
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "platform/protocols/bios_flash.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/fan_tuning.h"
#include "platform/uefi/services.h"
#include "platform/uefi/variable.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/fuzz/pieces.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"

efi::Status ImageMain(efi::Handle image, efi::SystemTable* system);

namespace {

using namespace foyer;
using fuzz::Piece;
using fuzz::Pieces;

enum class Reader : uint8_t { Profile, Capsule, SessionFrames, FanSettings, kCount };

// The forms driver's stores and their working values, as setup holds them; made once.
void StartSetup() {
  static const bool started = [] {
    fake::InstallBoardForms();
    Require(!IsError(ImageMain(gImageHandle, gST)), "the forms driver does not start");
    Require(!IsError(ReloadSetupVariables()), "setup has no variables");
    InstallVendorVarCacheProtocol();
    Require(!IsError(board::InstallHardwareMonitor()), "the hardware monitor does not start");
    return true;
  }();
  (void)started;
}

// ---- A profile: the whole file. The CRC at its end is put right here, or nearly every input would stop at
// it; a profile that is taken must be the very one that the working values now give.

void ReadProfile(ByteSpan file) {
  StartSetup();
  Bytes profile = ToBytes(file);
  if (profile.size() >= sizeof(uint32_t)) {
    const size_t body = profile.size() - sizeof(uint32_t);
    const uint32_t crc = Crc32(ByteSpan(profile).first(body));
    std::copy_n(reinterpret_cast<const uint8_t*>(&crc), sizeof(crc), profile.begin() + body);
  }
  if (board::ApplyProfile(profile) == ProfileResult::Success)
    Require(board::BuildProfile() == profile, "a profile is taken but not as it stands");
}

// ---- A capsule, as the flash driver's Verify takes it: a pointer, and a buffer that holds the header and as
// much as the header declares. A small image keeps the runs quick; the first byte picks a key of either kind
// (neither signs anything here: the check before the signature is what the bytes reach).

constexpr std::string_view kModel = "TEST-BOARD";
constexpr size_t kImageSize = 64;
constexpr size_t kLargestCapsule = 4096;
constexpr size_t kEcdsaPointSize = 65;
constexpr size_t kRsaModulusSize = 3072 / 8;

void ReadCapsule(ByteReader in) {
  static const uint8_t kPoint[kEcdsaPointSize] = {0x04};
  static const std::array<uint8_t, kRsaModulusSize> kModulus = [] {
    std::array<uint8_t, kRsaModulusSize> modulus;
    modulus.fill(0xC5);
    return modulus;
  }();
  const board::UpdateKey key = (in.U8() & 1) != 0 ? board::UpdateKey{board::KeyKind::Rsa3072, kModulus}
                                                  : board::UpdateKey{board::KeyKind::EcdsaP256, kPoint};
  Bytes buffer = ToBytes(in.Rest());
  buffer.resize(std::max(buffer.size(), sizeof(FirmwareCapsuleHeader)));
  const auto header = ByteReader(buffer).Read<FirmwareCapsuleHeader>();
  if (header.capsule_size > kLargestCapsule) return;
  buffer.resize(std::max<size_t>(buffer.size(), header.capsule_size));

  const board::CapsuleVerdict verdict = board::CheckCapsule(buffer.data(), {kModel, kImageSize, key});
  Require((verdict.error == nullptr) != verdict.image.empty(), "a verdict is both or neither");
  if (!verdict.error)
    Require(verdict.image.size() == kImageSize && verdict.image.data() >= buffer.data() &&
                verdict.image.data() + verdict.image.size() <= buffer.data() + buffer.size(),
            "the image lies outside the capsule");
}

// ---- Frames from the wire while the session is up: each piece is one.

constexpr uint8_t kClient[] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
constexpr uint8_t kServer[] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
constexpr uint8_t kSessionId[] = {0x12, 0x34};

VornPppoeData Session() {
  VornPppoeData session{};
  session.enabled = 1;
  std::ranges::copy(kClient, session.ClientAddress);
  std::ranges::copy(kServer, session.ServerAddress);
  session.ether_type = VornPppoeData::kEtherType;
  session.version_type = VornPppoeData::kVersionType;
  std::ranges::copy(kSessionId, session.session_id);
  session.ppp_protocol = VornPppoeData::kIpProtocol;
  return session;
}

void ReadSessionFrames(std::span<const ByteSpan> frames) {
  static const VornPppoeData session = Session();
  for (const ByteSpan frame : frames) {
    if (auto ethernet = board::pppoe::UnwrapIpv4(session, frame)) {
      Require(ethernet->size() > board::pppoe::kEthernetHeaderSize &&
                  board::pppoe::EtherType(*ethernet) == board::pppoe::kIpv4Type,
              "an unwrapped frame is no IPv4 frame");
      board::pppoe::ClampSegmentSize(MutableByteSpan(*ethernet).subspan(board::pppoe::kEthernetHeaderSize));
    }
    if (const auto reply = board::pppoe::AnswerArp(session, frame))
      Require(board::pppoe::EtherType(*reply) == board::pppoe::kArpType, "an ARP answer is no ARP frame");
    // What goes out comes back the same.
    if (const auto wrapped = board::pppoe::WrapIpv4(session, frame); wrapped && !frame.empty()) {
      Bytes echoed = *wrapped;
      std::swap_ranges(echoed.begin(), echoed.begin() + sizeof(kClient), echoed.begin() + sizeof(kClient));
      const auto back = board::pppoe::UnwrapIpv4(session, echoed);
      Require(back && SameBytes(ByteSpan(*back).subspan(board::pppoe::kEthernetHeaderSize), frame),
              "a wrapped packet does not come back");
    }
  }
}

// ---- The fans: the working "KFan" and "KFanConfig", then the calibration and the monitor's features; each
// fan's curves are built and its channel programmed.

void ReadFanSettings(std::span<const ByteSpan> pieces) {
  StartSetup();
  const VariableName kWorking[] = {kKFanVariable, kKFanConfigVariable};
  for (size_t i = 0; i < std::size(kWorking); ++i) {
    const std::span<uint8_t> bytes = FindWorkingBytes(kWorking[i]);
    const ByteSpan piece = Piece(pieces, i);
    std::copy_n(piece.begin(), std::min(piece.size(), bytes.size()), bytes.begin());
  }
  const VariableName kStored[] = {kFanCalibrateDataVariable, kFanCalibrateFlagVariable, kHwmFeaturesVariable};
  for (size_t i = 0; i < std::size(kStored); ++i) {
    fake::gVariables.erase({kStored[i].guid, kStored[i].name});
    if (i + std::size(kWorking) < pieces.size())
      fake::gVariables[{kStored[i].guid, kStored[i].name}] = {kStoredBootOnly.bits(),
                                                              ToBytes(pieces[i + std::size(kWorking)])};
  }
  LoadFanData();
  const auto records = FanWorkingRecords();
  for (size_t fan = 0; fan < records.size(); ++fan)
    ProgramFanChannel(static_cast<uint8_t>(fan + 1), records[fan], records[fan].profile,
                      records[fan].fan_stop != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  ByteReader in(ByteSpan(data, size));
  const auto reader = static_cast<Reader>(in.U8() % static_cast<uint8_t>(Reader::kCount));
  switch (reader) {
    case Reader::Profile:
      ReadProfile(in.Rest());
      break;
    case Reader::Capsule:
      ReadCapsule(in);
      break;
    case Reader::SessionFrames:
      ReadSessionFrames(Pieces(in));
      break;
    case Reader::FanSettings:
      ReadFanSettings(Pieces(in));
      break;
    case Reader::kCount:
      break;
  }
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
