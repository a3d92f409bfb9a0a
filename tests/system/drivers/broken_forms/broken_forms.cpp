// Publishes form sets that are wrong in the ways that other drivers' forms can be, each from a driver handle
// of its own: one cut short, one with opcodes that no version of IFR has, one whose links go round in
// circles or nowhere, and one whose driver fails every configuration call and callback.
#include <vector>

#include "platform/uefi/device_path.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/protocols/hii_database.h"
#include "tests/support/forms/ifr_builder.h"

namespace foyer {
namespace {

using namespace fake::forms;

constexpr Guid kCutShort = "B7C40D21-5E3A-4F98-8A61-0C2D9E7F3B14"_guid;
constexpr Guid kUnknownOpcodes = "B7C40D22-5E3A-4F98-8A61-0C2D9E7F3B14"_guid;
constexpr Guid kLoopingLinks = "B7C40D23-5E3A-4F98-8A61-0C2D9E7F3B14"_guid;
constexpr Guid kFailingDriver = "B7C40D24-5E3A-4F98-8A61-0C2D9E7F3B14"_guid;

// Strings 1 and 2 are the form set's title and help; forms 1 to 3 take the titles of the same ids.
constexpr StringId kFirstTitle = 1, kSecondTitle = 2, kThirdTitle = 3, kSettingPrompt = 4, kLinkPrompt = 5,
                   kBackPrompt = 6, kNowherePrompt = 7, kSelfPrompt = 8, kInsidePrompt = 9;
constexpr uint16_t kStoreId = 1, kStoreSize = 4;
constexpr uint16_t kSettingQuestion = 1;
// Opcodes that IFR does not define, one without a scope and one with.
constexpr auto kUnknownOp = static_cast<efi::IfrOp>(0xF0);
constexpr auto kUnknownScopeOp = static_cast<efi::IfrOp>(0xF1);
constexpr uint16_t kMissingForm = 9;
// So many bytes of the forms package are cut off its end.
constexpr size_t kCutBytes = 7;
constexpr size_t kFormSetCount = 4;

Bytes Strings(const char16_t* title) {
  return EnglishStrings({title, u"Forms that are wrong on purpose.", u"Second Form", u"Setting", u"Onwards",
                         u"Back Round", u"Nowhere", u"Here Again", u"Inside Unknown"});
}

Code Setting(uint8_t flags = 0) {
  return Checkbox({.id = kSettingQuestion, .store = kStoreId, .flags = flags, .prompt = kSettingPrompt});
}

Bytes CutShortForms() {
  Bytes forms =
      FormSet(kCutShort, {VarStore(kStoreId, kCutShort, "Data", kStoreSize), Form(kFirstTitle, Setting())});
  forms.resize(forms.size() - kCutBytes);
  // The package says the length it has now, so that the database takes it.
  const auto size = static_cast<uint32_t>(forms.size());
  forms[0] = static_cast<uint8_t>(size);
  forms[1] = static_cast<uint8_t>(size >> 8);
  forms[2] = static_cast<uint8_t>(size >> 16);
  return forms;
}

Bytes UnknownOpcodeForms() {
  return FormSet(
      kUnknownOpcodes,
      {VarStore(kStoreId, kUnknownOpcodes, "Data", kStoreSize),
       Form(kFirstTitle, {Op(kUnknownOp, ByteWriter().U16(0)),
                          Scope(kUnknownScopeOp, ByteWriter().U16(0), Text(kInsidePrompt)), Setting()})});
}

Bytes LoopingForms() {
  return FormSet(kLoopingLinks, {VarStore(kStoreId, kLoopingLinks, "Data", kStoreSize),
                                 Form(kFirstTitle, {Ref(kSecondTitle, {.prompt = kLinkPrompt}),
                                                    Ref(kFirstTitle, {.prompt = kSelfPrompt}),
                                                    Ref(kMissingForm, {.prompt = kNowherePrompt})}),
                                 Form(kSecondTitle, {Ref(kThirdTitle, {.prompt = kLinkPrompt}), Setting()}),
                                 Form(kThirdTitle, {Ref(kSecondTitle, {.prompt = kBackPrompt})})});
}

Bytes FailingDriverForms() {
  return FormSet(kFailingDriver, {VarStore(kStoreId, kFailingDriver, "Data", kStoreSize),
                                  Form(kFirstTitle, Setting(efi::kIfrFlagCallback))});
}

struct Failing : efi::HiiConfigAccessProtocol {
  Failing() : efi::HiiConfigAccessProtocol{Extract, Route, Callback} {}

  static Status Extract(Self*, const char16_t* request, const char16_t** progress, char16_t**) {
    if (progress) *progress = request;
    return Status::DeviceError;
  }
  static Status Route(Self*, const char16_t* configuration, const char16_t** progress) {
    if (progress) *progress = configuration;
    return Status::DeviceError;
  }
  static Status Callback(Self*, efi::BrowserAction action, efi::QuestionId question, efi::IfrType,
                         efi::IfrTypeValue*, efi::BrowserActionRequest*) {
    Log("Broken: failing action %d on question %d", static_cast<int>(action), question);
    return Status::DeviceError;
  }
};

Failing gFailing;

// Each form set belongs to a driver handle with a device path of its own, which lives as long as the driver.
std::vector<DevicePath> gPaths;

void Publish(const Guid& guid, const Bytes& forms, const char16_t* title, bool failing) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return;
  const DevicePath& path =
      gPaths.emplace_back(DevicePath().With(efi::DevicePathKind::VendorHardware, BytesOf(guid)));
  efi::Handle driver = nullptr;
  InstallProtocol(driver, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
  if (failing) InstallProtocol(driver, static_cast<efi::HiiConfigAccessProtocol&>(gFailing));
  const Bytes list = PackageList(guid, {forms, Strings(title)});
  HiiHandle handle = nullptr;
  Log("Broken: %s %r", title,
      database->NewPackageList(database, reinterpret_cast<const efi::HiiPackageListHeader*>(list.data()),
                               driver, &handle));
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  gPaths.reserve(kFormSetCount);
  Publish(kCutShort, CutShortForms(), u"Cut Short", false);
  Publish(kUnknownOpcodes, UnknownOpcodeForms(), u"Unknown Opcodes", false);
  Publish(kLoopingLinks, LoopingForms(), u"Looping Links", false);
  Publish(kFailingDriver, FailingDriverForms(), u"Failing Driver", true);
  return Status::Success;
}
