/*
 * Packs the working values of the forms stores into a checksummed profile and loads such a profile
 * back. Both directions use the variable cache, not NVRAM: WorkingValue gives a span over a cached
 * value, which BuildProfile reads and ApplyProfile overwrites. The two must agree on the order and
 * width of the fields, so a change to one needs its counterpart in the other. The profile tool
 * reaches both through ProfileCallback.
 */
#include "board/forms/user_profile.h"

#include <algorithm>
#include <cstring>

#include "board/forms/stores.h"
#include "build_settings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

// Little-endian throughout:
//   "BRDPROF1", model (32 bytes of ASCII, NUL-padded), processor family (u32), layout of the stores (u32),
//   store count (u16), and per store its GUID, its name (u16 count and UTF-16 without NUL), its size (u32)
//   and its bytes; then the CRC-32 of all that comes before it.
constexpr std::string_view kMagic = "BRDPROF1";
constexpr size_t kModelField = 32;
// Store names must stay within 64 UTF-16 units, or ApplyProfile answers Damaged to the profiles
// that hold them.
constexpr size_t kMaxStoreName = 64;
constexpr size_t kCrcSize = sizeof(uint32_t);

constexpr uint32_t kFamilyLeaf = 1;
constexpr unsigned kFamilyShift = 8;
constexpr unsigned kExtendedFamilyShift = 20;
constexpr uint32_t kFamilyMask = 0xF;
constexpr uint32_t kExtendedFamilyMask = 0xFF;

uint32_t ProcessorFamily() {
  const uint32_t eax = hw::Cpuid(kFamilyLeaf).eax;
  const uint32_t family = (eax >> kFamilyShift) & kFamilyMask;
  // The extended family counts only when the base family is 0xF: an eax of 0x00A20F10 gives 15 +
  // 10 = 25, while 0x000906EA gives plain 6.
  return family == kFamilyMask ? family + ((eax >> kExtendedFamilyShift) & kExtendedFamilyMask) : family;
}

// Changes whenever a store is added, renamed or resized, so that no profile lands on another layout.
uint32_t StoreLayout() {
  // The order of kStores enters the checksum too, which matters because ApplyProfile pairs records
  // with stores by position.
  ByteWriter layout;
  for (const Store& store : kStores)
    layout.Write(store.variable.guid)
        .Utf16(store.variable.name)
        .U32(static_cast<uint32_t>(store.defaults.size()));
  return Crc32(layout.span());
}

VendorVarCacheProtocol* Cache() { return LocateProtocol<VendorVarCacheProtocol>(); }

// Gives an empty span when the lookup fails. BuildProfile then writes a record of size 0, which
// ApplyProfile accepts only while the working value is empty as well.
MutableByteSpan WorkingValue(VendorVarCacheProtocol& cache, const VariableName& variable) {
  void* data = nullptr;
  size_t size = 0;
  if (IsError(cache.FindCachedVariable(variable.name, &variable.guid, &data, &size)) || !data) return {};
  return {static_cast<uint8_t*>(data), size};
}

struct StoreRecord {
  Guid guid;
  std::u16string name;
  ByteSpan bytes;
};

}  // namespace

Bytes BuildProfile() {
  VendorVarCacheProtocol* cache = Cache();
  if (!cache) return {};
  std::string model(settings::kModel);
  // Pads a short model with NULs and cuts a long one at 32 bytes. ApplyProfile shapes its expected
  // model the same way, so the two can be compared byte by byte.
  model.resize(kModelField, '\0');
  ByteWriter profile;
  profile.Ascii(kMagic)
      .Ascii(model)
      .U32(ProcessorFamily())
      .U32(StoreLayout())
      .U16(static_cast<uint16_t>(kStores.size()));
  for (const Store& store : kStores) {
    const MutableByteSpan value = WorkingValue(*cache, store.variable);
    const std::u16string_view name = store.variable.name;
    profile.Write(store.variable.guid)
        .U16(static_cast<uint16_t>(name.size()))
        .Utf16(name)
        .U32(static_cast<uint32_t>(value.size()))
        .Bytes(value);
  }
  const uint32_t crc = Crc32(profile.span());
  return profile.U32(crc).Take();
}

ProfileResult ApplyProfile(ByteSpan profile) {
  if (profile.size() < kCrcSize) return ProfileResult::Damaged;
  const ByteSpan body = profile.first(profile.size() - kCrcSize);
  // Checked before any field is read, so that a damaged file is reported as such and not as one
  // from another platform or version.
  if (ByteReader(profile.subspan(body.size())).U32() != Crc32(body)) return ProfileResult::Damaged;

  ByteReader in(body);
  const ByteSpan magic = in.Bytes(kMagic.size());
  const ByteSpan model = in.Bytes(kModelField);
  const uint32_t family = in.U32();
  const uint32_t layout = in.U32();
  const uint16_t count = in.U16();
  if (!in.ok() || std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) != kMagic)
    return ProfileResult::Damaged;
  std::string expected_model(settings::kModel);
  expected_model.resize(kModelField, '\0');
  if (!std::equal(model.begin(), model.end(), expected_model.begin())) return ProfileResult::OtherPlatform;
  if (family != ProcessorFamily()) return ProfileResult::OtherCpuFamily;
  if (layout != StoreLayout() || count != kStores.size()) return ProfileResult::OtherVersion;

  VendorVarCacheProtocol* cache = Cache();
  if (!cache) return ProfileResult{1};
  // The copies are collected first and made after the loop, since a later record may still be
  // refused. The spans point into the cache and into the caller's profile; no bytes are held here.
  std::vector<std::pair<MutableByteSpan, ByteSpan>> writes;
  for (const Store& store : kStores) {
    StoreRecord record;
    record.guid = in.Read<Guid>();
    const uint16_t name_length = in.U16();
    if (name_length > kMaxStoreName) return ProfileResult::Damaged;
    record.name = in.Utf16Field(name_length);
    record.bytes = in.Bytes(in.U32());
    if (!in.ok()) return ProfileResult::Damaged;
    const MutableByteSpan value = WorkingValue(*cache, store.variable);
    // Equal sizes also mean that the final copy fills each working value exactly.
    if (record.guid != store.variable.guid || record.name != store.variable.name ||
        record.bytes.size() != value.size())
      return ProfileResult::OtherVersion;
    writes.emplace_back(value, record.bytes);
  }
  if (in.remaining() != 0) return ProfileResult::Damaged;
  for (const auto& [value, bytes] : writes) std::copy(bytes.begin(), bytes.end(), value.begin());
  return ProfileResult::Success;
}

ProfileResult ProfileCallback(ProfileMode mode, size_t* size, void** profile) {
  // Static, so that the bytes handed out through `profile` outlive the call; the next Build
  // replaces them.
  static Bytes built;
  if (!size || !profile) return ProfileResult{1};
  if (mode == ProfileMode::Build) {
    built = BuildProfile();
    *size = built.size();
    *profile = built.data();
    return built.empty() ? ProfileResult{1} : ProfileResult::Success;
  }
  if (!*profile) return ProfileResult::Damaged;
  return ApplyProfile({static_cast<const uint8_t*>(*profile), *size});
}

void OpenProfileTool() {
  VendorVarCacheProtocol* cache = Cache();
  if (!cache) {
    Log("Board: no setup to open the profile tool in");
    return;
  }
  cache->LaunchProfileTool(ProfileCallback);
}

}  // namespace board
