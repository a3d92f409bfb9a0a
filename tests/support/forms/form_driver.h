// A driver that publishes a form set, and the engine's start on top of such drivers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/uefi/protocols/hii_config_access.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

// It has a device path of its own, and keeps one block whichever buffer store is asked for.
class FormDriver : public efi::HiiConfigAccessProtocol {
 public:
  struct Call {
    efi::BrowserAction action;
    efi::QuestionId question;
    efi::IfrType type;
    uint64_t value;
    bool operator==(const Call&) const = default;
  };

  explicit FormDriver(Bytes initial_block = {});
  FormDriver(const FormDriver&) = delete;

  void Publish(const Bytes& package, std::map<StringId, std::u16string> texts = {});
  void Replace(const Bytes& package);
  void Withdraw();

  efi::Handle handle = nullptr;
  HiiHandle hii_handle = nullptr;
  Bytes block;
  int route_count = 0;
  std::vector<Call> calls;
  // Without one, the callback answers Unsupported.
  std::function<Status(const Call&, efi::IfrTypeValue&, efi::BrowserActionRequest&)> on_callback;
};

// Makes the setup data as the build does, through its stored form. `layout` is the text of a layout file.
void UseSetupData(const std::vector<Bytes>& packages = {}, std::string_view layout = {});

// Registers Foyer's strings and does what entering setup does to the engine. Without setup data so far, it
// loads that of InstallBoardForms, or else uses one that describes no forms.
void StartEngine();

}  // namespace fake
