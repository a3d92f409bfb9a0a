#include "engine/values/user_defaults.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/values/password_guard.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace foyer {
namespace {

// The image is a u32 count and that many records: u32 index, u16 size, GUID, name field, data.
constexpr size_t kNameField = kMaxVariableNameLength + 1;

// The drive page keeps what was typed into its password questions behind the drive's state.
constexpr size_t kDrivePasswordsOffset = 18;

constexpr VariableIndex kNeverSaved[] = {var::kUserDefaults,   var::kDriverList,  var::kBootOrder,
                                         var::kLegacyDevOrder, var::kBootManager, var::kBootNowCount};

struct SavedVariable {
  VariableIndex index;
  Guid guid;
  std::u16string name;
  ByteSpan data;
};

SavedVariable ReadSavedVariable(ByteReader& in) {
  const VariableIndex index = in.U32();
  const uint16_t size = in.U16();
  return {index, in.Read<Guid>(), in.Utf16Field(kNameField), in.Bytes(size)};
}

void Blank(Bytes& value, size_t begin, size_t end) {
  for (size_t i = begin; i < std::min(end, value.size()); ++i) value[i] = 0;
}

void WriteSavedVariable(ByteWriter& out, VariableIndex index) {
  Bytes value = GetCachedVariableCopy(index, UINT16_MAX);
  if (index == var::kPasswords) Blank(value, 0, kPasswordFieldsSize);
  if (index == var::kDriveSecurity) Blank(value, kDrivePasswordsOffset, value.size());
  const VariableRecord& variable = gVariableList[index];
  out.U32(index).U16(static_cast<uint16_t>(value.size())).Write(variable.guid);
  out.Utf16Field(variable.name, kNameField).Bytes(value);
}

// The variables of form sets parsed at run time may have other positions than when the image was made.
VariableIndex FindTarget(const SavedVariable& saved) {
  const auto is_named = [&](VariableIndex index) {
    const VariableRecord* variable = GetVariableRecord(index);
    return variable && variable->guid == saved.guid && variable->name == saved.name;
  };
  if (is_named(saved.index) && gWorkingValues.SizeOf(saved.index) == saved.data.size()) return saved.index;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (is_named(index) && gVariableList[index].size == saved.data.size()) return index;
  }
  return kNoVariable;
}

void ApplyUserDefaults(ByteReader in) {
  const PasswordGuard guard(gWorkingValues);
  for (uint32_t left = in.U32(); left > 0; --left) {
    const SavedVariable saved = ReadSavedVariable(in);
    if (!in.ok()) return;
    const VariableIndex target = FindTarget(saved);
    // What is never written is no setting but a state of today, such as the access level that the forms go
    // by.
    if (target != kNoVariable && !gVariableList[target].flags.Has(VariableFlag::NeverWritten))
      gWorkingValues.Write(target, 0, saved.data);
  }
}

}  // namespace

Status SaveUserDefaults() {
  ByteWriter image;
  uint32_t count = 0;
  image.U32(count);
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    if (std::ranges::count(kNeverSaved, index) != 0) continue;
    WriteSavedVariable(image, index);
    ++count;
  }
  image.Patch(0, count);
  gWorkingValues.Set(var::kUserDefaults, image.span());
  return SetSetupVariable(var::kUserDefaults, image.span());
}

void RestoreUserDefaults() {
  const Bytes image = gWorkingValues.Get(var::kUserDefaults);
  ApplyUserDefaults(image);
  HookUserDefaultsRestored();
  gResetPending = true;
}

}  // namespace foyer
