#include "board/forms/forms_driver.h"

#include <algorithm>
#include <array>
#include <map>

#include "board/forms/callbacks.h"
#include "board/forms/readings.h"
#include "board/forms/settings.h"
#include "board/forms/system_information.h"
#include "forms/names.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/protocols/setup_entered.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/protocols/hii_string.h"

namespace board {
namespace {

constexpr size_t kMaxLanguageListSize = 256;

// Foyer repeats the driver-health row as often as this variable says.
void CountHealthDrivers() {
  const auto count = static_cast<uint16_t>(LocateHandles<efi::DriverHealthProtocol>().size());
  WriteVariable(field::DrvHealthCount::kCount.variable, kVolatileBootOnly, BytesOf(count));
}

// Put off until setup opens: by then all drivers are there, and the readings are those of the moment.
void OnSetupEntered() {
  ShowAllReadings();
  CountHealthDrivers();
}

// What this driver last wrote for each live text, in every language. Nobody else writes these ids, so a
// text found here is what the package holds; each write would make the database rebuild a language's
// whole package, and setup announces its entry more than once.
std::map<StringId, std::u16string> gLiveTexts;

}  // namespace

Status PublishForms(const efi::HiiPackageListHeader& packages) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::NotFound;
  ProvideSettings();

  static efi::HiiConfigAccessProtocol access{ExtractConfig, RouteConfig, Callback};
  static const DevicePath path =
      DevicePath().With(efi::DevicePathKind::VendorHardware, BytesOf(packages.guid));
  efi::Handle driver = nullptr;
  Status status =
      gBS->InstallMultipleProtocolInterfaces(&driver, &efi::DevicePathProtocol::kGuid, path.get(),
                                             &efi::HiiConfigAccessProtocol::kGuid, &access, nullptr);
  if (IsError(status)) return status;
  status = database->NewPackageList(database, &packages, driver, &gFormsHandle);
  if (IsError(status)) {
    gBS->UninstallMultipleProtocolInterfaces(driver, &efi::DevicePathProtocol::kGuid, path.get(),
                                             &efi::HiiConfigAccessProtocol::kGuid, &access, nullptr);
    return status;
  }
  // The system's facts hold for the whole boot, so they are written once, before anyone waits for them.
  ShowSystemInformation();
  // So are the readings, as soon as there are sensors: on entering setup, only those that changed since are
  // written again.
  static const auto sensors_arrived = Event::OnProtocol(HwMonitorSensorProtocol::kGuid, ShowAllReadings);
  if (LocateProtocol<HwMonitorSensorProtocol>()) ShowAllReadings();
  static const auto setup_entered = Event::OnProtocol(kSetupEnteredGuid, OnSetupEntered);
  return Status::Success;
}

namespace {

// Setup asks for the texts each time that it opens, mostly unchanged; the database rewrites the language's
// whole package for every change.
bool HoldsText(efi::HiiStringProtocol& strings, StringId id, const char* language,
               const std::u16string& text) {
  std::u16string held(text.size() + 1, u'\0');
  size_t size = held.size() * sizeof(char16_t);
  if (IsError(strings.GetString(&strings, language, gFormsHandle, id, held.data(), &size, nullptr)))
    return false;
  return std::u16string_view(held.c_str()) == text;
}

}  // namespace

void SetLiveText(StringId id, const std::u16string& text) {
  const auto written = gLiveTexts.find(id);
  if (written != gLiveTexts.end() && written->second == text) return;
  auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<char, kMaxLanguageListSize> languages{};
  size_t size = languages.size() - 1;
  if (!strings || IsError(strings->GetLanguages(strings, gFormsHandle, languages.data(), &size))) return;
  std::replace(languages.begin(), languages.end(), ';', '\0');
  bool everywhere = true;
  for (const char* code = languages.data(); *code; code += std::string_view(code).size() + 1) {
    if (!HoldsText(*strings, id, code, text) &&
        IsError(strings->SetString(strings, gFormsHandle, id, code, text.c_str(), nullptr)))
      everywhere = false;
  }
  if (everywhere)
    gLiveTexts.insert_or_assign(id, text);
  else
    gLiveTexts.erase(id);
}

}  // namespace board
