/*
 * Connects a test's form driver to the HII protocols and brings up the engine. Each FormDriver
 * installs itself as the config access of its own device; the static functions get back from the
 * protocol pointer to the object, serve its block and record what the engine calls. Publish must
 * come before Replace and Withdraw, which use the HII handle it stores.
 */
#include "tests/support/forms/form_driver.h"

#include "engine/hii_protocols.h"
#include "engine/lifecycle.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/default_caches.h"
#include "platform/base/byte_writer.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/hii.h"
#include "tools/setup_data/generator.h"

namespace fake {
namespace {

using Access = efi::HiiConfigAccessProtocol;

// Valid only for an access that is the base of a FormDriver, as the constructor installs it.
FormDriver& DriverOf(Access* access) { return *static_cast<FormDriver*>(access); }

Status Extract(Access* self, const char16_t* request, const char16_t** progress, char16_t** results) {
  const Bytes& block = DriverOf(self).block;
  return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request, block.data(), block.size(), results,
                                          progress);
}

Status Route(Access* self, const char16_t* configuration, const char16_t** progress) {
  FormDriver& driver = DriverOf(self);
  // Counts each attempt, including those that ConfigToBlock then refuses.
  ++driver.route_count;
  // ConfigToBlock may change the size it is given, so it gets a copy rather than anything tied to
  // the block.
  size_t size = driver.block.size();
  return gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, configuration, driver.block.data(), &size,
                                          progress);
}

Status Notify(Access* self, efi::BrowserAction action, efi::QuestionId question, efi::IfrType type,
              efi::IfrTypeValue* value, efi::BrowserActionRequest* request) {
  FormDriver& driver = DriverOf(self);
  // Taken before the handler runs, so `calls` shows the value as it came in, not as the handler
  // leaves it. The handler gets this local copy, which stays valid even if a nested callback makes
  // the vector grow.
  const FormDriver::Call call{action, question, type, value->u64};
  driver.calls.push_back(call);
  return driver.on_callback ? driver.on_callback(call, *value, *request) : Status::Unsupported;
}

}  // namespace

FormDriver::FormDriver(Bytes initial_block)
    : Access{Extract, Route, Notify}, block(std::move(initial_block)) {
  // Numbers the drivers from 1, so that their device paths differ.
  static uint32_t count = 0;
  handle = AddDevice(DevicePath().With(efi::DevicePathKind::Controller, BytesOf(++count)));
  InstallProtocol<Access>(handle, *this);
  LocateHiiProtocols();
}

void FormDriver::Publish(const Bytes& package, std::map<StringId, std::u16string> texts) {
  hii_handle = AddPackageList({package}, std::move(texts), handle);
}

void FormDriver::Replace(const Bytes& package) {
  constexpr size_t kEndSize = sizeof(efi::HiiPackageHeader);
  ByteWriter list;
  // The size covers the list header, the package and the closing end package. The list's GUID
  // stays zero, as hii_handle says which list to update.
  list.Write(efi::HiiPackageListHeader{
      {}, static_cast<uint32_t>(sizeof(efi::HiiPackageListHeader) + package.size() + kEndSize)});
  list.Bytes(package).U24(kEndSize).Write(efi::HiiPackageType::End);
  gHiiDatabase->UpdatePackageList(gHiiDatabase, hii_handle,
                                  reinterpret_cast<const efi::HiiPackageListHeader*>(list.span().data()));
}

void FormDriver::Withdraw() { gHiiDatabase->RemovePackageList(gHiiDatabase, hii_handle); }

void UseSetupData(const std::vector<Bytes>& packages, std::string_view layout) {
  auto data =
      ParseSetupData(SerializeSetupData(setup_data::Generate(setup_data::ParseLayout(layout), packages)));
  Require(data.has_value(), "the setup data cannot be read back");
  gSetupData = std::move(*data);
  BindSetupData();
}

void StartEngine() {
  if (!ReadVariable(kPlatformLangVariable)) {
    WriteVariable(kPlatformLangVariable, kStoredRuntime, ByteWriter().AsciiZ("en-US").span());
  }
  if (!gOwnHiiHandle) RegisterOwnStrings();
  // A driver file that is absent or fails to load leads to the setup data without forms. Setup
  // data already in place is kept.
  if (gSetupData.pages.empty() &&
      (gFirmwareFiles[kDriverFile].empty() || IsError(LoadSetupData(gImageHandle)))) {
    UseSetupData();
  }
  // Runs on every call, even when the steps above found everything in place.
  Require(!IsError(LoadSetupValues()), "the engine did not start");
}

}  // namespace fake
