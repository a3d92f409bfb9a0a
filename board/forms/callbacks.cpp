/*
 * Answers the setup browser's callbacks for the form rows. While a row is Changing, Callback
 * refreshes the sensor reading behind it; once it has Changed, OnChanged gets the question and
 * resets overclocking fields, leaves the form or opens the profile tool. Other actions get
 * Unsupported.
 */
#include "board/forms/callbacks.h"

#include "board/forms/readings.h"
#include "board/forms/settings.h"
#include "board/forms/user_profile.h"
#include "forms/names.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"

namespace board {
namespace {

namespace overclocking = field::VARSTORE_OCMR_SETTINGS_NAME;

constexpr uint8_t kTunerAuto = 0;

// Gives a field its default in the browser's working values; nothing is stored before the user saves.
void ResetField(const StoreField& field) {
  auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  if (!browser) return;
  const uint64_t value =
      ByteReader(FindStore(field.variable)->defaults).Seek(field.offset).Unsigned(field.size);
  // Offset 16, size 2 and default 100 give "OFFSET=10&WIDTH=2&VALUE=64". That is 26 characters, so
  // the size passed on is (26 + 1) * 2 = 54 bytes, with the NUL.
  std::u16string change = Format(u"OFFSET=%x&WIDTH=%x&VALUE=%x", field.offset, field.size, value);
  size_t size = (change.size() + 1) * sizeof(char16_t);
  browser->BrowserCallback(browser, &size, change.data(), /*retrieve=*/false, &field.variable.guid,
                           field.variable.name);
}

void OnChanged(efi::QuestionId question, const efi::IfrTypeValue& value, efi::BrowserActionRequest& request) {
  switch (question) {
    case question::kTuner:
      // Any other choice leaves the clock and the ratio as they are; going back to auto gives both
      // their defaults.
      if (value.u8 != kTunerAuto) break;
      ResetField(overclocking::kBaseClock);
      ResetField(overclocking::kCoreRatio);
      break;
    case question::kFrontPage:
      request = efi::BrowserActionRequest::FormDiscardExit;
      break;
    case question::kUserProfile:
      OpenProfileTool();
      break;
  }
}

}  // namespace

Status Callback(efi::HiiConfigAccessProtocol*, efi::BrowserAction action, efi::QuestionId question,
                efi::IfrType, efi::IfrTypeValue* value, efi::BrowserActionRequest* request) {
  if (action == efi::BrowserAction::Changing) {
    ShowReading(question);
    return Status::Success;  // Foyer takes a change back unless the board agrees to it.
  }
  if (action != efi::BrowserAction::Changed) return Status::Unsupported;
  if (!value || !request) return Status::InvalidParameter;
  OnChanged(question, *value, *request);
  return Status::Success;
}

}  // namespace board
