// Both kinds of default image, as a stranger might leave them in NVRAM, against the engine's real loaders.
#include "engine/model/model.h"
#include "engine/values/default_caches.h"
#include "engine/values/password_guard.h"
#include "engine/values/setup_variables.h"
#include "engine/values/user_defaults.h"
#include "platform/protocols/board_variables.h"
#include "tests/support/firmware/runtime.h"

using namespace foyer;

namespace {

// A fill other than zero, so that password fields that end up zeroed fail the comparison.
const Bytes kPasswords(kPasswordVariableSize, 0x5A);

void BuildModel() {
  fake::PowerOn();
  // Makes `kPasswords` the last valid index; the entries set below must lie within it.
  gVariableList.resize(var::kPasswords + 1);
  gVariableList[var::kUserDefaults].name = u"U";
  gVariableList[var::kPasswords].name = u"P";
  gVariableList[var::kPasswords].size = kPasswordVariableSize;
  fake::gVariables[{Guid{}, u"P"}] = {kStoredBootOnly.bits(), kPasswords};
}

// Only the first `kPasswordFieldsSize` bytes count; the rest of the variable may differ.
bool KeptPasswords(const ValueCache& cache) {
  Bytes fields(kPasswordFieldsSize);
  cache.Read(var::kPasswords, 0, fields);
  return SameBytes(fields, ByteSpan(kPasswords).first(kPasswordFieldsSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The model is built for the first input only; a filled variable list marks that as done.
  if (gVariableList.empty()) BuildModel();
  fake::gVariableWrites.clear();
  const fake::Variable image = {kStoredBootOnly.bits(), ToBytes({data, size})};
  fake::gVariables[{kStdDefaultsVariable.guid, kStdDefaultsVariable.name}] = image;
  // The user defaults, named U in the model, get the same bytes as the standard ones.
  fake::gVariables[{Guid{}, u"U"}] = image;

  LoadDefaultImages();
  LoadVariableCache(&gStdDefaults);
  RestoreUserDefaults();
  Require(KeptPasswords(gStdDefaults) && KeptPasswords(gWorkingValues), "an image changed the passwords");
  return 0;
}
