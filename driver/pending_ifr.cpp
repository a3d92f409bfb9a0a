// The form engine is not linked yet: there are no bound forms, so nothing to call or refresh.
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/refresh_events.h"
#include "engine/model/model.h"

namespace foyer {

Status CallFormCallBack(const ControlRecord&, FormAction) { return Status::Unsupported; }
void CallFormCallBackAllPages(FormAction) {}
bool CheckNoSubmitConditions() { return false; }
std::optional<QuestionSlice> GetControlStorage(const ControlRecord&) { return std::nullopt; }
Status ParseDynamicFormSets() { return Status::Unsupported; }
void FreeDynamicFormSets() { BindSetupData(); }
Status ApplyPendingPackageChanges() { return Status::Unsupported; }
void CloseRefreshEvents() {}
RefreshHold::RefreshHold() = default;
RefreshHold::~RefreshHold() = default;

}  // namespace foyer
