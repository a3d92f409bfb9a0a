// A driver of another vendor that shows its own form through the Form Browser2 protocol, twenty times over.
// Its callback reads and changes the browser's copy of its settings, tries to show a form from within the
// setup that runs, and at the last visit takes its forms away while they are on the screen.
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/form_browser.h"
#include "platform/uefi/protocols/hii_config_routing.h"
#include "platform/uefi/protocols/hii_database.h"
#include "tests/support/forms/ifr_builder.h"

namespace foyer {
namespace {

using namespace fake::forms;

constexpr Guid kProbeSet = "3F1A6C52-9B0E-4D7A-8E25-61C4B0D9A7E3"_guid;
constexpr uint16_t kStoreSize = 4;
constexpr uint16_t kLevelQuestion = 1, kEchoQuestion = 2, kLeaveQuestion = 3;
constexpr uint16_t kLevelOffset = 0, kEchoOffset = 1, kLeaveOffset = 2;
constexpr int kVisits = 20;
// The ids of the strings, in the order of EnglishStrings below.
constexpr StringId kLevelPrompt = 3, kEchoPrompt = 4, kLeavePrompt = 5, kHelp = 6;

uint8_t gStore[kStoreSize] = {7, 0, 0, 0};
efi::FormBrowser2Protocol* gBrowser = nullptr;
efi::HiiDatabaseProtocol* gDatabase = nullptr;
HiiHandle gForms = nullptr;
int gVisit = 0;

Bytes PackageList() {
  const Code form =
      Form(1, {Numeric({.id = kLevelQuestion,
                        .offset = kLevelOffset,
                        .flags = efi::kIfrFlagCallback,
                        .prompt = kLevelPrompt,
                        .help = kHelp}),
               Numeric({.id = kEchoQuestion, .offset = kEchoOffset, .prompt = kEchoPrompt, .help = kHelp}),
               Checkbox({.id = kLeaveQuestion,
                         .offset = kLeaveOffset,
                         .flags = efi::kIfrFlagCallback,
                         .prompt = kLeavePrompt,
                         .help = kHelp})});
  return fake::forms::PackageList(
      kProbeSet, {FormSet(kProbeSet, {VarStore(1, kProbeSet, "Probe", kStoreSize), form}),
                  EnglishStrings({u"Probe Settings", u"A form of another driver.", u"Probe Level",
                                  u"Probe Echo", u"Probe Leave", u"Shown through SendForm."})});
}

// What the browser holds of the store, as a configuration string.
std::u16string Retrieve() {
  size_t size = 0;
  if (gBrowser->BrowserCallback(gBrowser, &size, nullptr, true, nullptr, nullptr) != Status::BufferTooSmall)
    return u"";
  std::u16string results(size / sizeof(char16_t), u'\0');
  if (IsError(gBrowser->BrowserCallback(gBrowser, &size, results.data(), true, nullptr, nullptr))) return u"";
  results.resize(std::char_traits<char16_t>::length(results.c_str()));
  return results;
}

// The browser's copy gets `echo` for the echo question, and the other bytes as they are.
Status StoreEcho(uint8_t level, uint8_t echo) {
  std::u16string value = u"VALUE=";
  const uint8_t bytes[kStoreSize] = {level, echo, 0, 0};
  // The last pair of digits is byte 0.
  for (int at = kStoreSize - 1; at >= 0; --at) value += Format(u"%02x", bytes[at]);
  size_t size = (value.size() + 1) * sizeof(char16_t);
  return gBrowser->BrowserCallback(gBrowser, &size, value.data(), false, nullptr, nullptr);
}

struct Access : efi::HiiConfigAccessProtocol {
  Access() : efi::HiiConfigAccessProtocol{Extract, Route, Callback} {}

  static efi::HiiConfigRoutingProtocol* Routing() { return LocateProtocol<efi::HiiConfigRoutingProtocol>(); }
  static Status Extract(Self*, const char16_t* request, const char16_t** progress, char16_t** results) {
    return Routing()->BlockToConfig(Routing(), request, gStore, sizeof(gStore), results, progress);
  }
  static Status Route(Self*, const char16_t* configuration, const char16_t** progress) {
    size_t size = sizeof(gStore);
    const Status status = Routing()->ConfigToBlock(Routing(), configuration, gStore, &size, progress);
    Log("Probe: stored level %d echo %d", gStore[kLevelOffset], gStore[kEchoOffset]);
    return status;
  }
  static Status Callback(Self*, efi::BrowserAction action, efi::QuestionId question, efi::IfrType,
                         efi::IfrTypeValue* value, efi::BrowserActionRequest*) {
    if (action != efi::BrowserAction::Changing) return Status::Success;
    if (question == kLevelQuestion) {
      Log("Probe: read %s", Retrieve().c_str());
      const HiiHandle handles[] = {gForms};
      Log("Probe: nested %r", gBrowser->SendForm(gBrowser, handles, 1, nullptr, 0, nullptr, nullptr));
      const auto level = static_cast<uint8_t>(value->u64);
      Log("Probe: echo %r", StoreEcho(level, static_cast<uint8_t>(level + 1)));
    } else if (question == kLeaveQuestion && value->boolean) {
      Log("Probe: leaving %r", gDatabase->RemovePackageList(gDatabase, gForms));
    }
    return Status::Success;
  }
};

Access gAccess;

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  gBrowser = LocateProtocol<efi::FormBrowser2Protocol>();
  gDatabase = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!gBrowser || !gDatabase) return Status::NotFound;
  static const DevicePath path = DevicePath().With(efi::DevicePathKind::VendorHardware, BytesOf(kProbeSet));
  efi::Handle driver = nullptr;
  InstallProtocol(driver, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
  InstallProtocol(driver, gAccess);
  const Bytes list = PackageList();
  const Status added = gDatabase->NewPackageList(
      gDatabase, reinterpret_cast<const efi::HiiPackageListHeader*>(list.data()), driver, &gForms);
  Log("Probe: forms %r", added);
  for (gVisit = 1; gVisit <= kVisits; ++gVisit) {
    efi::BrowserActionRequest request = efi::BrowserActionRequest::None;
    const HiiHandle handles[] = {gForms};
    const Status status = gBrowser->SendForm(gBrowser, handles, 1, nullptr, 0, nullptr, &request);
    Log("Probe: visit %d %r", gVisit, status);
    if (IsError(status)) break;
  }
  return Status::Success;
}
