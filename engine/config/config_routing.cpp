#include "engine/config/config_routing.h"

#include "engine/config/callback_context.h"
#include "engine/config/config_string.h"
#include "engine/forms/package_queue.h"
#include "engine/hii_protocols.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"

namespace foyer {
namespace {

constexpr std::u16string_view kUndiStoreName = u"UndiNVData";

// An ACTION that has a configuration string is this long, and ends in the string's id.
constexpr size_t kActionWithConfigLength = 15;

Status RouteConfig(const std::u16string& configuration) {
  const EngineModeScope in_callback(EngineMode::DriverCall);
  const char16_t* progress = nullptr;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, configuration.c_str(), &progress);
}

// `source` is the routing protocol or a driver's Config Access protocol.
// A null request asks for everything.
template <typename Source>
Result<std::u16string> ExtractConfig(Source* source, HiiHandle handle, const char16_t* request) {
  if (!source) return Status::Unsupported;
  const ScopedCallbackContext context(handle, kNoVariable);
  const EngineModeScope in_callback(EngineMode::DriverCall);
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  // After a failure, what `results` points to may already be freed.
  if (const Status status = source->ExtractConfig(source, request, &progress, &results); IsError(status))
    return status;
  return std::u16string(ViewOf(PoolPtr<char16_t>(results).get()));
}

std::optional<DevicePath> GetDriverPath(const VariableRecord& variable) {
  const efi::Handle driver = GetPackageListDriver(variable.hii_handle);
  return driver ? DevicePath::OfHandle(driver) : std::nullopt;
}

// Asks the driver for all that it keeps, and finds the one name under which it has the store's settings.
// It is asked once; after that the store keeps the name that it has.
bool LearnAnsweredName(VariableRecord& variable) {
  variable.answered_name = variable.name;
  const auto path = GetDriverPath(variable);
  if (!path) return false;
  const auto everything = ExtractConfig(GetConfigAccess(variable.hii_handle), variable.hii_handle, nullptr);
  if (!everything) return false;
  auto name = FindAnsweredName(*everything, variable.guid, path->bytes());
  if (!name || name->empty() || *name == variable.name) return false;
  Log("Forms: the driver of store %s answers as %s", variable.name, *name);
  variable.answered_name = std::move(*name);
  return true;
}

}  // namespace

Result<std::u16string> GetVariableConfigHeader(const VariableRecord& variable) {
  // A page reads its values store by store, so the header of the last store asked for is kept. It depends
  // only on what it is compared by, so a driver's new path or a store's new name makes a new one.
  struct Header {
    Guid guid{};
    std::u16string name;
    Bytes path;
    std::u16string text;
  };
  static Header last;
  const auto path = GetDriverPath(variable);
  if (!path) return Status::NotFound;
  const std::u16string& name = variable.answered_name.empty() ? variable.name : variable.answered_name;
  const ByteSpan bytes = path->bytes();
  if (last.text.empty() || last.guid != variable.guid || last.name != name ||
      !std::ranges::equal(last.path, bytes))
    last = {.guid = variable.guid,
            .name = name,
            .path = Bytes(bytes.begin(), bytes.end()),
            .text = BuildConfigHeader(variable.guid, name, bytes)};
  return last.text;
}

Result<Bytes> ExtractVariableConfig(VariableRecord& variable, size_t offset, size_t width) {
  auto request = GetVariableConfigHeader(variable);
  if (!request) return request.status();

  const HiiHandle handle = variable.hii_handle;
  const bool name_value = variable.flags.Has(VariableFlag::NameValue);
  if (name_value)
    *request += u'&' + variable.name;
  else
    AppendOffsetWidth(*request, offset, width);
  // A buffer store is asked of its own driver too. The routing would hand the same request to that driver,
  // the one that the header's path names, and add the other configurations (ALTCFG) that it works out from
  // the form set: most of what the call costs, for an answer that nobody here reads. A driver with no Config
  // Access of its own, or one that fails otherwise than by not knowing the store, is still asked through it.
  auto results = ExtractConfig(GetConfigAccess(handle), handle, request->c_str());
  if (!name_value && !results && results.status() != Status::NotFound)
    results = ExtractConfig(gHiiConfigRouting, handle, request->c_str());
  if (!results && results.status() == Status::NotFound && !name_value && variable.answered_name.empty() &&
      LearnAnsweredName(variable))
    return ExtractVariableConfig(variable, offset, width);
  if (!results) return results.status();

  auto value = name_value ? ParseNamedAnswer(*results, variable.name, width, variable.holds_text)
                          : ParseBlockAnswer(*results, width);
  if (!value) return Status::NotFound;
  return std::move(*value);
}

Status RouteVariableConfig(const VariableRecord& variable, ByteSpan data) {
  if (variable.guid == kUndiStoreGuid && variable.name == kUndiStoreName) return Status::Success;
  auto configuration = GetVariableConfigHeader(variable);
  if (!configuration) return configuration.status();
  if (variable.flags.Has(VariableFlag::NameValue))
    AppendNamedValue(*configuration, variable.name, data, variable.holds_text);
  else
    AppendBlockValue(*configuration, 0, data);
  return RouteConfig(*configuration);
}

Status SendActionConfigString(const ControlRecord& control) {
  if (!control.opcode) return Status::Unsupported;
  if (!control.opcode.Is(efi::IfrOp::Action) || control.opcode.length() != kActionWithConfigLength)
    return Status::Success;
  const auto id = control.opcode.As<StringId>(kActionWithConfigLength - sizeof(StringId));
  const std::u16string configuration = id == kNoString ? u"" : HiiText(control.hii_handle, id);
  return configuration.empty() ? Status::Success : RouteConfig(configuration);
}

Status NotifyDriverQuestionChanged(HiiHandle handle, uint16_t question_id, uint64_t value) {
  efi::HiiConfigAccessProtocol* access = GetConfigAccess(handle);
  if (!access) return Status::Unsupported;
  if (access->Callback) {
    const EngineModeScope in_callback(EngineMode::DriverCall);
    efi::IfrTypeValue typed{.ref = {}};
    typed.u64 = value;
    auto request = efi::BrowserActionRequest::None;
    access->Callback(access, efi::BrowserAction::Changed, question_id, efi::IfrType::U64, &typed, &request);
  }
  return ApplyPendingPackageChanges();
}

}  // namespace foyer
