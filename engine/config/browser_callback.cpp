#include "engine/config/browser_callback.h"

#include <algorithm>

#include "engine/config/callback_context.h"
#include "engine/config/config_routing.h"
#include "engine/config/config_string.h"
#include "engine/hii_protocols.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/base/text.h"
#include "platform/uefi/pool.h"

namespace foyer {
namespace {

// Of two buffer stores with one GUID and name, the calling driver means its own.
std::optional<VariableIndex> FindBufferStore(const Guid& guid, std::u16string_view name) {
  std::optional<VariableIndex> last;
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.flags.HasAny({VariableFlag::EfiStore, VariableFlag::NameValue, VariableFlag::QuestionValue}))
      continue;
    if (variable.guid != guid || variable.name != name) continue;
    if (variable.hii_handle == gCallbackContext.hii_handle) return index;
    last = index;
  }
  return last;
}

// A driver asks for its data twice at each look, for the size and then for the text, and many look at each
// callback, while the routing spells out the whole store every time. The answer for the same header and bytes
// is the same, so the last one is kept, unless the store is large enough to make keeping it cost more.
struct KeptResponse {
  std::u16string header;
  Bytes value;
  std::u16string answer;
};
constexpr size_t kKeptResponseLimit = 4096;

// The fields that follow the header in a response that describes the whole of `value`.
Result<std::u16string> BuildConfigResponse(const std::u16string& header, ByteSpan value) {
  static KeptResponse kept;
  if (!kept.answer.empty() && kept.header == header && SameBytes(kept.value, value)) return kept.answer;
  std::u16string request = header;
  AppendOffsetWidth(request, 0, value.size());
  char16_t* configuration = nullptr;
  const char16_t* progress = nullptr;
  const Status status = gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(), value.data(),
                                                         value.size(), &configuration, &progress);
  if (IsError(status)) return status;
  const PoolPtr<char16_t> owner(configuration);
  const std::u16string_view response = ViewOf(configuration);
  std::u16string answer(response.substr(std::min(header.size() + 1, response.size())));
  if (value.size() <= kKeptResponseLimit)
    kept = {.header = header, .value = ToBytes(value), .answer = answer};
  return answer;
}

Status Retrieve(const std::u16string& header, ByteSpan value, size_t& size, char16_t* data) {
  const auto answer = BuildConfigResponse(header, value);
  if (!answer) return answer.status();
  const size_t length = answer->size() + 1;
  if (std::exchange(size, length * sizeof(char16_t)) < length * sizeof(char16_t))
    return Status::BufferTooSmall;
  std::copy_n(answer->c_str(), length, data);
  return Status::Success;
}

Status Store(VariableIndex index, ByteSpan current, std::u16string_view configuration) {
  const auto blocks = ParseConfigValue(configuration, current.size());
  if (!blocks) return Status::InvalidParameter;
  for (const ConfigBlock& block : *blocks) {
    // A language or an order that is handed back as it was retrieved is not an index or a slot to convert.
    const bool unchanged = SameBytes(block.value, current.subspan(block.offset, block.value.size()));
    if (block.value.empty() || (unchanged && IsConvertedVariable(index))) continue;
    if (const Status status = WriteQuestionValue(index, block.offset, block.value); IsError(status))
      return status;
  }
  return Status::Success;
}

}  // namespace

Status BrowserCallback(efi::FormBrowser2Protocol*, size_t* size, char16_t* data, bool retrieve,
                       const Guid* variable_guid, const char16_t* variable_name) {
  if (!BrowserCallbackAllowed()) return Status::Unsupported;
  if (!size || (*size != 0 && !data)) return Status::InvalidParameter;

  VariableIndex index = gCallbackContext.variable;
  if (variable_guid) {
    const auto named = variable_name ? FindBufferStore(*variable_guid, variable_name) : std::nullopt;
    if (!named) return Status::NotFound;
    index = *named;
  }
  const VariableRecord* variable = GetVariableRecord(index);
  if (!variable) return Status::Success;
  if (variable->flags.Has(VariableFlag::EfiStore)) return Status::InvalidParameter;

  const auto header = GetVariableConfigHeader(*variable);
  if (!header) return header.status();
  if (variable->flags.Has(VariableFlag::NameValue)) return Status::Unsupported;

  Bytes value = GetCachedVariableCopy(index);
  // Zeros in place of a value that is still being read would pass for settings.
  if (retrieve && value.empty()) return Status::NotFound;
  if (variable->size != 0)
    value.resize(retrieve ? variable->size : std::max<size_t>(variable->size, value.size()));
  return retrieve ? Retrieve(*header, value, *size, data) : Store(index, value, ViewOf(data));
}

}  // namespace foyer
