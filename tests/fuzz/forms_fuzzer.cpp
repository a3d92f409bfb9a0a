// The input is the body of a form set. It is parsed, and then everything is asked of its controls that a page
// asks.
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/control_values.h"
#include "engine/forms/package_queue.h"
#include "engine/model/model.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"

namespace {

using namespace fake;

constexpr Guid kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint16_t kBlockSize = 64;

void Exercise(const ControlRecord& control) {
  CheckControlCondition(control);
  GetControlOptions(control);
  GetConditionVariableIndex(control);
  RefreshControlValue(control);
  SnapshotControlValue(&control);
  CallFormCallBack(control, FormAction::Change);

  ControlRecord replica = control;
  const OptionSpec options[] = {{1, 1}};
  SetConditionCompareValue(replica, 1);
  SetControlOptions(replica, options);
  SetControlVarOffset(replica, 2);
  CheckControlCondition(replica);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PowerOn();
  static FormDriver driver(Bytes(kBlockSize, 'a'));
  UseSetupData({}, "special 11111111-2222-3333-4444-555555555555");
  forms::Code body = forms::VarStore(1, kGuid, "Data", kBlockSize);
  body.bytes.insert(body.bytes.end(), data, data + size);
  const Bytes package = forms::FormSet(kGuid, body);

  driver.Publish(package, {{1, u"true"}, {2, u"0x1f,az"}, {3, u""}});
  StartEngine();
  ForEachControl(Exercise);
  driver.Replace(package);
  ProcessPackageNotifyQueue();
  driver.Withdraw();
  ProcessPackageNotifyQueue();

  driver.calls.clear();
  gLog.clear();
  gVariableWrites.clear();
  return 0;
}
