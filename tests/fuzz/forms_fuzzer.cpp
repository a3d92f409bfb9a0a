// The input is the body of a form set that a driver publishes while setup runs. It is parsed, everything is
// asked of its controls that a page asks, and then it is replaced, if one of its questions called the driver
// back, and withdrawn. The engine starts once; a run that leaves records behind has the dynamic form sets
// parsed afresh, so that each input meets the same engine.
#include <algorithm>

#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_editing.h"
#include "engine/forms/control_values.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/package_queue.h"
#include "engine/model/model.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"

namespace {

using namespace fake;

constexpr Guid kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint16_t kBlockSize = 64;
constexpr size_t kPackageLengthSize = 3;

struct ModelSize {
  size_t pages, controls, variables;
  bool operator==(const ModelSize&) const = default;
};

ModelSize SizeOfModel() { return {gPageList.size(), gControlArea.size(), gVariableList.size()}; }

// Setup calls a driver back only about a question that asks for it, and edits a copy of a control only where
// its condition tests one of the board's special controls.
void Exercise(const ControlRecord& control) {
  CheckControlCondition(control);
  GetControlOptions(control);
  GetConditionVariableIndex(control);
  RefreshControlValue(control);
  if (control.flags.Has(ControlFlag::Callback)) {
    SnapshotControlValue(&control);
    CallFormCallBack(control, FormAction::Change);
  }
  if (!FindConditionQuestionOpcode(control)) return;

  ControlRecord replica = control;
  const OptionSpec options[] = {{1, 1}};
  SetConditionCompareValue(replica, 1);
  SetControlOptions(replica, options);
  SetControlVarOffset(replica, 2);
  CheckControlCondition(replica);
}

FormDriver& StartSetup() {
  PowerOn();
  static FormDriver driver(Bytes(kBlockSize, 'a'));
  UseSetupData({}, "special 11111111-2222-3333-4444-555555555555");
  StartEngine();
  return driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FormDriver& driver = StartSetup();
  static const ModelSize kStarted = SizeOfModel();
  // The input goes between the store that opens the form set and the form set's end.
  static const Bytes kFrame = forms::FormSet(kGuid, forms::VarStore(1, kGuid, "Data", kBlockSize));
  static const forms::Code kEnd(efi::IfrOp::End);
  static Bytes package;
  package.assign(kFrame.begin(), kFrame.end() - kEnd.bytes.size());
  package.insert(package.end(), data, data + size);
  package.insert(package.end(), kEnd.bytes.begin(), kEnd.bytes.end());
  const auto length = static_cast<uint32_t>(package.size());
  std::copy_n(reinterpret_cast<const uint8_t*>(&length), kPackageLengthSize, package.begin());

  driver.Publish(package, {{1, u"true"}, {2, u"0x1f,az"}, {3, u""}});
  ProcessPackageNotifyQueue();
  ForEachControl(Exercise);
  // A driver rewrites its forms when its questions call it back, so the form set is rebuilt where the input
  // has a question that does.
  if (!driver.calls.empty()) {
    driver.Replace(package);
    ProcessPackageNotifyQueue();
  }
  driver.Withdraw();
  ProcessPackageNotifyQueue();
  ApplyPendingPackageChanges();
  if (SizeOfModel() != kStarted) {
    FreeDynamicFormSets();
    Require(!IsError(ParseDynamicFormSets()) && SizeOfModel() == kStarted, "the engine cannot be restarted");
  }

  driver.calls.clear();
  gLog.clear();
  gVariableWrites.clear();
  return 0;
}
