// Works a private copy of the engine, without a screen, on the form sets that the firmware really has. It
// runs the lines of the variable ProbeScript, whose fields are separated by '|', and logs what comes of each:
//
//   list                  every question: "probe: <form title>|<prompt>|<value>|<option>,<option>..."
//   show|prompt           one question in the same way
//   set|prompt|value      changes a question as the user would; a text for a string or a password, else a
//                         decimal number. A password is logged as stars.
//   press|prompt          activates an action
//   save, discard, defaults, save-user-defaults, user-defaults
//   drivers               the rows of the drivers that report their health: "probe: driver|<text>"
//   controllers|n         opens the n-th of them, and lists its rows: "probe: controller|<text>"
//   activate|n            does what the n-th controller of the open driver asks for
//   boot-names            every boot option with the name that setup gives it: "probe: boot|Boot####|<name>"
//   access                what the POST password check told other drivers: "probe: access|<SystemAccess>",
//                         absent when no check ran
//   publish|title         publishes a form set of one form under that title, as a driver does while setup
//   runs replace|title         gives it a second form and the new title, in place unpublish removes it forms
//   the pages of that form set: "probe: form|<title>", then "probe: dynamic|<count>"
//   answers|store         asks the driver of the named store for some shapes of request, and has the routing
//                         spell the same requests over the store's bytes: "probe: answer|same" for each
//                         alike, else "probe: answer|<where they part>|<the driver's>|<the routing's>"
#include <algorithm>

#include "engine/config/browser_callback.h"
#include "engine/config/config_routing.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/control_values.h"
#include "engine/forms/driver_health.h"
#include "engine/forms/form_set_list.h"
#include "engine/forms/package_queue.h"
#include "engine/hii_protocols.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/default_caches.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "engine/values/user_defaults.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/variable.h"
#include "post_boot/access/password_field.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/boot/disks/option_names.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {
namespace {

constexpr VariableName kScript = {u"ProbeScript", "5E77106B-0000-4000-8000-50524F424521"_guid};
constexpr Guid kProbeFormSet = "5E77106B-0001-4000-8000-50524F424521"_guid;
constexpr Guid kProbePackageList = "5E77106B-0002-4000-8000-50524F424521"_guid;

// The package list that publish made.
HiiHandle gProbeForms = nullptr;

std::u16string_view Take(std::u16string_view& text, char16_t separator) {
  const std::u16string_view part = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(part.size() + 1, text.size()));
  return part;
}

// Foyer's image is the one that holds the POST services.
efi::Handle FindFoyer(const PostServicesProtocol* services) {
  for (const efi::Handle handle : LocateHandles<efi::LoadedImageProtocol>()) {
    const auto* image = HandleProtocol<efi::LoadedImageProtocol>(handle);
    if (reinterpret_cast<uintptr_t>(services) - reinterpret_cast<uintptr_t>(image->image_base) <
        image->image_size)
      return handle;
  }
  return nullptr;
}

// Drivers and the engine go on using the resident Foyer's protocols, so those have to lead here.
Status StartEngine() {
  auto* services = LocateProtocol<PostServicesProtocol>();
  auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  if (!services || !browser) return Status::NotFound;
  browser->BrowserCallback = BrowserCallback;
  services->PostDisplayMessageBox = [](const char16_t* title, const char16_t* text, MessageBoxType,
                                       uint8_t*) {
    Log("probe: box|%s|%s", title, text);
    return Status::Success;
  };

  gImageHandle = FindFoyer(services);
  // The database takes a package list only once.
  ++HandleProtocol<efi::HiiPackageListHeader>(gImageHandle)->guid.data1;
  RegisterOwnStrings();
  if (const Status status = LoadSetupData(gImageHandle); IsError(status)) return status;
  BindSetupData();
  return LoadSetupValues();
}

std::u16string ValueText(const ControlRecord& control, const QuestionSlice& slice) {
  Bytes value(slice.width);
  if (IsError(ReadQuestionValue(slice.variable, slice.offset, value))) return u"unreadable";
  if (control.type == ControlType::String)
    return ByteReader(value).Utf16Field(value.size() / sizeof(char16_t));
  return Format(u"%d", ByteReader(value).Unsigned(std::min(value.size(), sizeof(uint64_t))));
}

void Show(const ControlRecord& control) {
  const auto slice = GetControlStorage(control);
  if (!slice) return;
  const ControlOptions options = GetControlOptions(control);
  std::u16string texts;
  for (const ControlOption& option : options.options)
    texts += (texts.empty() ? u"" : u",") + HiiText(options.hii_handle, option.text);
  Log("probe: %s|%s|%s|%s", HiiText(control.hii_handle, gPageList[control.page].title),
      HiiText(control.hii_handle, control.prompt), ValueText(control, *slice), texts);
}

Status CallBack(const ControlRecord& control) {
  return control.flags.Has(ControlFlag::Callback) ? CallFormCallBack(control, FormAction::Change)
                                                  : Status::Success;
}

Status Set(const ControlRecord& control, std::u16string_view text) {
  const auto slice = GetControlStorage(control);
  if (!slice) return Status::Unsupported;
  ByteWriter value;
  if (control.type == ControlType::Password && IsPasswordVariableControl(control))
    value.Bytes(EncodePasswordCopy(text, slice->width));
  else if (control.type == ControlType::String || control.type == ControlType::Password)
    value.Utf16Field(text, slice->width / sizeof(char16_t));
  else
    value.Unsigned(ParseUnsigned(text).value_or(0), slice->width);
  SnapshotControlValue(&control);
  const Status status = WriteQuestionValue(slice->variable, slice->offset, value.span());
  return IsError(status) ? status : CallBack(control);
}

// A title and a question may have the same words; only the question has an id.
const ControlRecord* FindQuestion(std::u16string_view prompt) {
  const ControlRecord* found = nullptr;
  ForEachControl([&](const ControlRecord& control) {
    if (!found && control.question_id && HiiText(control.hii_handle, control.prompt) == prompt)
      found = &control;
  });
  return found;
}

Status RunOnQuestion(std::u16string_view command, std::u16string_view arguments) {
  const ControlRecord* control = FindQuestion(Take(arguments, u'|'));
  if (!control) return Status::NotFound;
  gCurrentPageNumber = control->page;
  if (command == u"set") return Set(*control, arguments);
  if (command == u"press") return CallBack(*control);
  Show(*control);
  return Status::Success;
}

void ListDrivers() {
  for (size_t driver = 0; const auto text = GetDriverHealthItemText(driver); ++driver)
    Log("probe: driver|%s", *text);
}

Status ListControllers(std::u16string_view driver) {
  const Status status = UpdateDriverHealthCount(ParseUnsigned(driver).value_or(0));
  for (size_t item = 0; const auto text = GetControllerHealthItemText(item); ++item)
    Log("probe: controller|%s", *text);
  return status;
}

void Activate(std::u16string_view item) {
  ControlRecord link;
  ProcessDriverHealthItem(link, ParseUnsigned(item).value_or(0));
}

Status ListBootNames() {
  if (const Status status = EnumerateLoadOptions(); IsError(status)) return status;
  DecorateBootOptionNames();
  for (const LoadOptionRecord& option : gBootOptions)
    Log("probe: boot|Boot%04X|%s", option.number, GetBootOptionName(option));
  return Status::Success;
}

void LogSystemAccess() {
  const auto user_only = ReadVariableByte(kSystemAccessVariable, 0);
  Log("probe: access|%s", user_only ? Format(u"%d", *user_only) : u"absent");
}

enum : StringId { kProbeLanguage = 1, kProbeTitle, kProbeHelp, kProbeSecondForm };

Bytes ProbeStrings(std::u16string_view title) {
  constexpr uint32_t kHeaderSize = 52;
  constexpr uint8_t kStringBlock = 0x14;
  ByteWriter strings;
  strings.U32(kHeaderSize).U32(kHeaderSize).Zeros(32).U16(kProbeLanguage).AsciiZ("en-US");
  for (const std::u16string_view text :
       {std::u16string_view(u"English"), title, std::u16string_view(u"Published while setup runs"),
        std::u16string_view(u"Second probe page")}) {
    strings.U8(kStringBlock).Utf16Z(text);
  }
  strings.U8(0);
  return strings.Take();
}

efi::IfrHeader Header(efi::IfrOp op, size_t size, bool scope = false) {
  return {op, static_cast<uint8_t>(size | (scope ? efi::kIfrScopeBit : 0))};
}

Bytes ProbeForms(size_t form_count) {
  constexpr efi::IfrHeader kEnd{efi::IfrOp::End, sizeof(efi::IfrHeader)};
  ByteWriter code;
  code.Write(efi::IfrFormSet{Header(efi::IfrOp::FormSet, sizeof(efi::IfrFormSet), true), kProbeFormSet,
                             kProbeTitle, kProbeHelp, 1, efi::kPlatformSetupClassGuid});
  for (uint16_t form = 1; form <= form_count; ++form) {
    const StringId title = form == 1 ? kProbeTitle : kProbeSecondForm;
    code.Write(efi::IfrForm{Header(efi::IfrOp::Form, sizeof(efi::IfrForm), true), form, title});
    code.Write(efi::IfrText{{Header(efi::IfrOp::Text, sizeof(efi::IfrText)), title, kProbeHelp}, 0});
    code.Write(kEnd);
  }
  code.Write(kEnd);
  return code.Take();
}

Bytes ProbePackageList(std::u16string_view title, size_t form_count) {
  constexpr uint8_t kStringPackage = 0x04;
  constexpr uint8_t kFormsPackage = 0x02;
  constexpr uint8_t kEndPackage = 0xDF;
  constexpr uint32_t kPackageHeaderSize = 4;
  const Bytes strings = ProbeStrings(title);
  const Bytes forms = ProbeForms(form_count);
  ByteWriter list;
  list.Write(kProbePackageList).U32(0);
  list.U24(static_cast<uint32_t>(strings.size() + kPackageHeaderSize)).U8(kStringPackage).Bytes(strings);
  list.U24(static_cast<uint32_t>(forms.size() + kPackageHeaderSize)).U8(kFormsPackage).Bytes(forms);
  list.U24(kPackageHeaderSize).U8(kEndPackage);
  list.Patch<uint32_t>(sizeof(Guid), static_cast<uint32_t>(list.size()));
  return list.Take();
}

const efi::HiiPackageListHeader* AsPackageList(const Bytes& list) {
  return reinterpret_cast<const efi::HiiPackageListHeader*>(list.data());
}

Status ChangeProbeForms(std::u16string_view command, std::u16string_view title) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::NotFound;
  if (command == u"publish") {
    return database->NewPackageList(database, AsPackageList(ProbePackageList(title, 1)), nullptr,
                                    &gProbeForms);
  }
  if (command == u"replace") {
    return database->UpdatePackageList(database, gProbeForms, AsPackageList(ProbePackageList(title, 2)));
  }
  return database->RemovePackageList(database, std::exchange(gProbeForms, nullptr));
}

void ListProbeForms() {
  for (const PageRecord& page : gPageList) {
    if (page.number != kRootPage && page.hii_handle && page.hii_handle == gProbeForms)
      Log("probe: form|%s", HiiText(page.hii_handle, page.title));
  }
  const auto count = ReadVariableAs<uint64_t>(kDynamicPageCountVariable);
  Log("probe: dynamic|%d", count ? *count : 0);
}

// What a store's driver answers to a request, against the routing's own spelling of the same request over the
// bytes that the store holds.
Status CompareAnswers(std::u16string_view store) {
  constexpr size_t kShownPart = 60;
  const auto found = std::ranges::find_if(gVariableList, [&](const VariableRecord& known) {
    return known.name == store && known.hii_handle && !known.flags.Has(VariableFlag::EfiStore);
  });
  if (found == gVariableList.end() || !gHiiConfigRouting) return Status::NotFound;
  const VariableRecord* variable = &*found;
  efi::HiiConfigAccessProtocol* const driver = GetConfigAccess(variable->hii_handle);
  if (!driver) return Status::NotFound;
  const auto header = GetVariableConfigHeader(*variable);
  if (!header) return header.status();
  const std::u16string name(variable->name);
  const auto stored = ReadVariable({name.c_str(), variable->guid});
  if (!stored) return stored.status();
  for (const std::u16string_view block :
       {u"", u"&OFFSET=0&WIDTH=4", u"&OFFSET=A&WIDTH=2", u"&OFFSET=0002&WIDTH=0003",
        u"&OFFSET=0&WIDTH=1&OFFSET=3&WIDTH=2"}) {
    const std::u16string request = *header + std::u16string(block);
    const std::u16string whole =
        block.empty() ? request + Format(u"&OFFSET=0&WIDTH=%x", stored->size()) : request;
    const char16_t* progress = nullptr;
    char16_t* answered = nullptr;
    char16_t* spelt = nullptr;
    const Status extracted = driver->ExtractConfig(driver, request.c_str(), &progress, &answered);
    const PoolPtr<char16_t> answer_owner(answered);
    const Status converted = gHiiConfigRouting->BlockToConfig(
        gHiiConfigRouting, whole.c_str(), stored->data(), stored->size(), &spelt, &progress);
    const PoolPtr<char16_t> spelt_owner(spelt);
    if (IsError(extracted) || IsError(converted)) return IsError(extracted) ? extracted : converted;
    const std::u16string_view from_driver = ViewOf(answered);
    const std::u16string_view from_routing = ViewOf(spelt);
    const size_t at = std::ranges::mismatch(from_driver, from_routing).in1 - from_driver.begin();
    if (from_driver == from_routing)
      Log("probe: answer|same");
    else
      Log("probe: answer|%d|%s|%s", at, from_driver.substr(at, kShownPart),
          from_routing.substr(at, kShownPart));
  }
  return Status::Success;
}

Status Run(std::u16string_view line) {
  const std::u16string_view command = Take(line, u'|');
  if (command == u"save") return SaveSetupChanges();
  if (command == u"controllers") return ListControllers(line);
  if (command == u"boot-names") return ListBootNames();
  if (command == u"save-user-defaults") return SaveUserDefaults();
  if (command == u"answers") return CompareAnswers(line);
  if (command == u"publish" || command == u"replace" || command == u"unpublish")
    return ChangeProbeForms(command, line);
  if (command == u"list")
    ForEachControl(Show);
  else if (command == u"discard")
    DiscardChanges();
  else if (command == u"user-defaults")
    RestoreUserDefaults();
  else if (command == u"defaults")
    HookLoadDefaultsKey(gStdDefaults);
  else if (command == u"drivers")
    ListDrivers();
  else if (command == u"activate")
    Activate(line);
  else if (command == u"access")
    LogSystemAccess();
  else if (command == u"forms")
    ListProbeForms();
  else
    return RunOnQuestion(command, line);
  return Status::Success;
}

// The line with the text of a password question replaced by stars.
std::u16string Masked(std::u16string_view line) {
  std::u16string_view rest = line;
  const std::u16string_view command = Take(rest, u'|');
  const std::u16string_view prompt = Take(rest, u'|');
  const ControlRecord* control = command == u"set" ? FindQuestion(prompt) : nullptr;
  if (!control || control->type != ControlType::Password) return std::u16string(line);
  return std::u16string(line.substr(0, line.size() - rest.size())) + std::u16string(rest.size(), u'*');
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  Log("probe: start: %r", StartEngine());
  const Bytes stored = ReadVariable(kScript).value_or({});
  const std::u16string script(stored.begin(), stored.end());
  for (std::u16string_view rest = script; !rest.empty();) {
    const std::u16string_view line = Take(rest, u'\n');
    const Status status = Run(line);
    Log("probe: %s: %r", Masked(line), status);
    ProcessPackageNotifyQueue();
  }
  Log("probe: done");
  // The firmware now holds pointers into this image, so it stays.
  for (;;) Stall(Seconds(1));
}
