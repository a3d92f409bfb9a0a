// Provides the variables that Foyer expects of a board, and gives those that are missing their factory
// values.
#include <array>

#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"

namespace board {
namespace {

using namespace foyer;

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kFactoryLanguage[] = "en-US";
constexpr VariableName kTimeoutVariable{u"Timeout", efi::kGlobalVariableGuid};
constexpr uint16_t kFactoryTimeoutSeconds = 3;

void Write(const VariableName& variable, efi::VariableAttributes attributes, ByteSpan data) {
  if (const Status status = WriteVariable(variable, attributes, data); IsError(status))
    Log("Factory settings: cannot write %s: %r", variable.name, status);
}

void WriteIfMissing(const VariableName& variable, efi::VariableAttributes attributes, ByteSpan data) {
  if (ReadVariable(variable).status() == Status::NotFound) Write(variable, attributes, data);
}

auto FactoryPasswords() {
  std::array<uint8_t, kPasswordVariableSize> data{};
  data[kLogoModeOffset] = ToUnderlying(LogoMode::Scaled);
  return data;
}

auto FactoryBoardItems() {
  std::array<uint8_t, kBoardItemVariableSize> items{};
  for (const BoardItem item : {BoardItem::SetupBootMenu, BoardItem::PostPrompt, BoardItem::InternetUpdate})
    items[ToUnderlying(item)] = 1;
  return items;
}

Status ProvideVariables() {
  // The variable driver accepts only a language that is on this list, so the list comes first.
  Write(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguages));
  WriteIfMissing(kPlatformLangVariable, kStoredRuntime, BytesOf(kFactoryLanguage));
  WriteIfMissing(kTimeoutVariable, kStoredRuntime, BytesOf(kFactoryTimeoutSeconds));
  // An operating system may neither read the passwords nor erase them.
  WriteIfMissing(kPasswordVariable, kStoredBootOnly, FactoryPasswords());
  WriteIfMissing(kBoardItemVariable, kStoredBootOnly, FactoryBoardItems());
  return Status::Success;
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::ProvideVariables(); }
