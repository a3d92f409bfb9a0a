#include "post_boot/access/secure_boot_keys.h"

#include <algorithm>

#include "build_settings.h"
#include "engine/model/model.h"
#include "engine/values/question_values.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/digest.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/access/key_derivation.h"
#include "post_boot/access/signature_lists.h"

namespace foyer {
namespace {

using efi::kGlobalVariableGuid;

constexpr std::array<VariableName, std::tuple_size_v<KeyStatuses>> kDatabases = {{
    {u"dbx", kImageSecurityGuid},
    {u"dbt", kImageSecurityGuid},
    {u"dbr", kImageSecurityGuid},
    {u"db", kImageSecurityGuid},
    {u"KEK", kGlobalVariableGuid},
    {u"PK", kGlobalVariableGuid},
}};

constexpr VariableName kShownVariables[] = {
    kKeyStatusVariable,
    {u"SetupMode", kGlobalVariableGuid},
    {u"SecureBoot", kGlobalVariableGuid},
    {u"VendorKeys", kGlobalVariableGuid},
    {u"AuditMode", kGlobalVariableGuid},
    {u"DeployedMode", kGlobalVariableGuid},
};

constexpr VariableName kStoredVendorKeysVariable{u"VendorKeysNv",
                                                 "550E42E1-B6FA-4E99-BBD9-1A901F001D7A"_guid};

// A list of one SHA-256 digest. Nothing shorter holds a key, and the search for one ends there.
constexpr size_t kMinKeyListSize = 76;

bool IsKnownKey(ByteSpan key) {
  auto* hash = LocateProtocol<DigestProtocol>();
  const uint8_t* block = key.data();
  const size_t size = key.size();
  Sha256Digest digest{};
  if (!hash || IsError(hash->Hash(hash, &DigestProtocol::kSha256, 1, &block, &size, digest.data())))
    return false;

  std::string digits;
  for (const uint8_t byte : digest) digits += Format("%02x", byte);
  return std::ranges::any_of(settings::kKnownKeyDigests,
                             [&](const char* known) { return EqualsIgnoringCase(known, digits); });
}

bool HoldsKnownKey(std::span<const SignatureList> lists) {
  for (const SignatureList& list : lists) {
    if (list.size < kMinKeyListSize) break;
    const bool is_key = list.type == kX509SignatureType || list.type == kRsa2048SignatureType;
    if (is_key && IsKnownKey(list.first_signature)) return true;
  }
  return false;
}

KeyStatus CompareWithDefault(ByteSpan database, std::span<const SignatureList> lists, ByteSpan factory) {
  const bool holds_default = !factory.empty() && std::ranges::any_of(lists, [&](const SignatureList& list) {
    const ByteSpan rest = database.subspan(list.offset);
    return rest.size() >= factory.size() && SameBytes(rest.first(factory.size()), factory);
  });
  if (!holds_default) return KeyStatus::Custom;
  return factory.size() < database.size() ? KeyStatus::Mixed : KeyStatus::Default;
}

Result<KeyStatus> Examine(const VariableName& variable) {
  size_t size = 0;
  if (gRT->GetVariable(variable.name, &variable.guid, nullptr, &size, nullptr) != Status::BufferTooSmall)
    return KeyStatus::Absent;
  const auto database = ReadVariable(variable);
  if (!database) return KeyStatus::Custom;

  const auto lists = ParseSignatureLists(*database);
  if (!lists) return lists.status();
  if (HoldsKnownKey(*lists)) return KeyStatus::Known;
  const std::u16string default_name = Format(u"%sDefault", variable.name);
  return CompareWithDefault(*database, *lists,
                            ReadVariable({default_name.c_str(), kGlobalVariableGuid}).value_or({}));
}

}  // namespace

Status CheckSecureBootKeys() {
  KeyStatuses statuses{};
  for (size_t i = 0; i < statuses.size(); ++i) {
    const auto status = Examine(kDatabases[i]);
    if (!status) {
      Log("The key database %s is malformed", kDatabases[i].name);
      return status.status();
    }
    statuses[i] = *status;
  }
  const Status status = WriteVariable(kKeyStatusVariable, kVolatileBootOnly, BytesOf(statuses));
  if (!IsError(status)) PublishSecureBootState();
  return status;
}

Status PublishSecureBootState() {
  for (const VariableName& variable : kShownVariables) {
    const auto index = FindVariable(variable.name, variable.guid);
    if (const auto value = ReadVariable(variable); index && value) WriteQuestionValueQuiet(*index, 0, *value);
  }
  return ReadVariableAs<uint8_t>(kStoredVendorKeysVariable).status();
}

}  // namespace foyer
