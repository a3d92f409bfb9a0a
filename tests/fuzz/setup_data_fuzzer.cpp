// The setup data is read from the driver's own firmware file, which anyone who rebuilds the image can change.
// The input is the section's payload: the GUID, then the data. Data that is read must come back the same from
// its stored form, and the engine must start on it.
#include "engine/forms/form_sets.h"
#include "engine/model/model.h"
#include "engine/model/setup_data.h"
#include "platform/base/panic.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/forms/form_driver.h"

using namespace foyer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  const ByteSpan payload(data, size);
  if (payload.size() < sizeof(Guid)) return 0;
  auto parsed = ParseSetupData(payload.subspan(sizeof(Guid)));
  fake::gLog.clear();
  if (!parsed) return 0;
  const Bytes stored = SerializeSetupData(*parsed);
  const auto again = ParseSetupData(stored);
  Require(again && SerializeSetupData(*again) == stored,
          "the setup data does not come back from its stored form");

  if (parsed->pages.empty()) return 0;
  gSetupData = std::move(*parsed);
  BindSetupData();
  fake::StartEngine();
  FreeDynamicFormSets();
  gSetupData = {};
  BindSetupData();
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
