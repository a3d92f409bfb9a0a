#include "engine/forms/driver_health.h"

#include "engine/forms/page_lookup.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_variables.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/device_path_text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/variable.h"
#include "strings/forms.h"

namespace foyer {
namespace {

using efi::DriverHealthProtocol;
using efi::HealthStatus;

constexpr size_t kMaxMessages = 15;

constexpr std::u16string_view kStatusNames[] = {u"Healthy", u"Repair Required",    u"Configuration Required",
                                                u"Failed",  u"Reconnect Required", u"Reboot Required"};

struct ControllerItem {
  efi::Handle controller = nullptr;
  efi::Handle child = nullptr;  // Null for the controller itself.
  HealthStatus status = HealthStatus::Healthy;
};

// The driver that the user opened last. Its protocol is looked up at each use, since a driver can be
// unloaded.
efi::Handle gOpenDriver = nullptr;
std::vector<ControllerItem> gControllers;

efi::Handle FindHealthDriver(size_t number) {
  const std::vector<efi::Handle> drivers = LocateHandles<DriverHealthProtocol>();
  return number < drivers.size() ? drivers[number] : nullptr;
}

DriverHealthProtocol* HealthOf(efi::Handle driver) {
  return driver ? HandleProtocol<DriverHealthProtocol>(driver) : nullptr;
}

std::optional<HealthStatus> AskStatus(DriverHealthProtocol* health, efi::Handle controller,
                                      efi::Handle child) {
  auto status = HealthStatus::Healthy;
  if (!health || IsError(health->GetHealthStatus(health, controller, child, &status, nullptr, nullptr))) {
    return std::nullopt;
  }
  return status;
}

std::u16string WithStatus(const std::u16string& name, std::optional<HealthStatus> status) {
  if (!status || ToUnderlying(*status) >= std::size(kStatusNames)) return name;
  return Format(u"%s     %s", name, kStatusNames[ToUnderlying(*status)]);
}

std::optional<std::u16string> GetDriverName(efi::Handle driver) {
  if (auto* names = HandleProtocol<efi::ComponentName2Protocol>(driver)) {
    const std::string_view languages = ViewOf(names->supported_languages);
    const std::string language(languages.substr(0, languages.find(';')));
    const char16_t* name = nullptr;
    if (!IsError(names->GetDriverName(names, language.c_str(), &name)) && name) return name;
  }
  if (const auto path = DevicePath::OfHandle(driver)) return DevicePathToText(*path);
  return std::nullopt;
}

std::u16string GetControllerName(const ControllerItem& item) {
  auto* names = HandleProtocol<efi::ComponentName2Protocol>(gOpenDriver);
  const char16_t* name = nullptr;
  if (names &&
      !IsError(
          names->GetControllerName(names, item.controller, item.child, names->supported_languages, &name)) &&
      name) {
    return name;
  }
  return Format(u"Controller %x Child %x", item.controller, item.child);
}

std::vector<ControllerItem> ListControllers(DriverHealthProtocol* health) {
  std::vector<ControllerItem> items;
  const auto add = [&](efi::Handle controller, efi::Handle child) {
    const auto status = AskStatus(health, controller, child);
    if (status) items.push_back({controller, child, *status});
    return status.has_value();
  };
  const std::vector<efi::Handle> handles = AllHandles();
  for (const efi::Handle controller : handles) {
    if (!add(controller, nullptr)) continue;
    for (const efi::Handle child : handles) add(controller, child);
  }
  return items;
}

// What the user's choice of one controller sets going.
class HealthAction {
 public:
  HealthAction(PostServicesProtocol& post, DriverHealthProtocol& health, const ControllerItem& item)
      : post_(post), health_(health), item_(item) {}

  void Run(ControlRecord& link) {
    switch (item_.status) {
      case HealthStatus::RepairRequired:
        if (!IsError(Repair(item_))) Report(link);
        break;
      case HealthStatus::Healthy:
      case HealthStatus::Failed:
      case HealthStatus::ConfigurationRequired:
        Report(link);
        break;
      case HealthStatus::ReconnectRequired:
        if (Confirm(str::kProceedWithReconnect)) Reconnect();
        break;
      case HealthStatus::RebootRequired:
        if (Confirm(str::kProceedWithReboot)) Reboot();
        break;
    }
  }

 private:
  Status Repair(const ControllerItem& item) {
    return health_.Repair(&health_, item.controller, item.child, nullptr);
  }

  // Shows the driver's messages, and leads on to its form when the controller wants configuring.
  void Report(ControlRecord& link) {
    HealthStatus status = item_.status;
    PoolPtr<efi::HealthMessage> messages;
    HiiHandle form = nullptr;
    if (IsError(
            health_.GetHealthStatus(&health_, item_.controller, item_.child, &status, messages.out(), &form)))
      return;
    if (!ShowDriverHealthMessages(messages.get())) return;
    if (status != HealthStatus::ConfigurationRequired && item_.status != HealthStatus::ConfigurationRequired)
      return;

    PageRecord* page = FindPage([&](const PageRecord& candidate) { return candidate.hii_handle == form; });
    if (!page) return;
    link.target_page = page->number;
    page->flags.Clear(PageFlag::NotTopLevel);
    AdoptPage(*page, link.page);
  }

  // False when there was something to show and it could not be shown.
  bool ShowDriverHealthMessages(const efi::HealthMessage* messages) {
    std::u16string lines;
    for (size_t i = 0; messages && i < kMaxMessages && messages[i].hii_handle; ++i) {
      if (messages[i].text == kNoString) continue;
      if (const auto text = HiiGetString(messages[i].hii_handle, messages[i].text)) lines += *text + u'\n';
    }
    return lines.empty() || ShowBox(lines, MessageBoxType::Ok).has_value();
  }

  bool Confirm(StringId question) { return ShowBox(OwnText(question), MessageBoxType::OkCancel) == 0; }

  // The button that was chosen.
  std::optional<uint8_t> ShowBox(const std::u16string& text, MessageBoxType type) {
    uint8_t button = UINT8_MAX;
    if (IsError(
            post_.PostDisplayMessageBox(OwnText(str::kDriverHealth).c_str(), text.c_str(), type, &button))) {
      return std::nullopt;
    }
    return button;
  }

  void Reconnect() const {
    gBS->DisconnectController(item_.controller, nullptr, nullptr);
    gBS->ConnectController(item_.controller, nullptr, nullptr, true);
  }

  void Reboot() {
    for (const ControllerItem& item : std::exchange(gControllers, {})) {
      if (item.status == HealthStatus::RepairRequired) Repair(item);
    }
    gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
  }

  PostServicesProtocol& post_;
  DriverHealthProtocol& health_;
  const ControllerItem item_;
};

}  // namespace

std::optional<std::u16string> GetDriverHealthItemText(size_t driver) {
  const efi::Handle handle = FindHealthDriver(driver);
  if (!handle) return std::nullopt;
  const auto status = AskStatus(HealthOf(handle), nullptr, nullptr);
  const auto name = GetDriverName(handle);
  return name ? WithStatus(*name, status) : Format(u"Driver At Handle %x", handle);
}

Status UpdateDriverHealthCount(size_t driver) {
  gOpenDriver = FindHealthDriver(driver);
  gControllers = ListControllers(HealthOf(gOpenDriver));
  const Status status =
      WriteVariable(kControllerCountVariable, kVolatileBootOnly, BytesOf(uint64_t{gControllers.size()}));
  // The rows are counted from the working value.
  if (const auto index = FindVariable(kControllerCountVariable.name, kControllerCountVariable.guid))
    RefreshCachedVariable(*index);
  return status;
}

std::optional<std::u16string> GetControllerHealthItemText(size_t item) {
  if (item >= gControllers.size()) return std::nullopt;
  ControllerItem& entry = gControllers[item];
  const auto status = AskStatus(HealthOf(gOpenDriver), entry.controller, entry.child);
  if (!status) return std::nullopt;
  entry.status = *status;
  return WithStatus(GetControllerName(entry), status);
}

void ProcessDriverHealthItem(ControlRecord& control, size_t item) {
  auto* post = LocateProtocol<PostServicesProtocol>();
  auto* health = HealthOf(gOpenDriver);
  if (post && health && item < gControllers.size())
    HealthAction(*post, *health, gControllers[item]).Run(control);
}

}  // namespace foyer
