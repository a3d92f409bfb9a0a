// Telling a form set's driver, through its Config Access protocol, what happens to its questions.
#pragma once

#include <optional>
#include <string_view>

#include "engine/model/records.h"
#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/status.h"

namespace foyer {

enum class FormAction : uint16_t {
  Change = 1,  // CHANGING, and CHANGED when the driver agrees.
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

// The action of the callback in progress.
inline std::optional<efi::BrowserAction> gCurrentBrowserAction;
// Whether the driver called last asked for a browser action, which was carried out.
inline bool gDriverRequestedAction = false;

// To change a callback question: take a snapshot, write the new value, then CallFormCallBack. The driver
// finds the old value in the working values and gets the new one as its argument; if it refuses, the old one
// stays. Null only drops the snapshot.
void SnapshotControlValue(const ControlRecord* control);
// The text typed into a password question, which the working values hold encoded or not at all.
void SnapshotControlString(const ControlRecord& control, std::u16string_view text);

// Passes the question's value to its driver and takes back what the driver makes of it. Uses up the
// snapshots.
Status CallFormCallBack(const ControlRecord& control, FormAction action);

// Reads the question again and reports it to its driver as a change. A change that the user has begun keeps
// its snapshots.
void RefreshAndCallBack(const ControlRecord& control);

// For every callback question of every page.
void CallFormCallBackAllPages(FormAction action);

// The periodic call of an ACTION under a condition with kRefreshingActionValue.
Status CallActionRefreshCallBack(const ControlRecord& control);

// Calls the driver that published `handle`, then carries out the action that it requests.
Status InvokeConfigAccessCallback(HiiHandle handle, uint16_t question_id, efi::IfrType type,
                                  efi::IfrTypeValue* value, efi::BrowserAction action);

}  // namespace foyer
