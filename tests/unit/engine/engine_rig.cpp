#include "tests/unit/engine/engine_rig.h"

#include "engine/forms/form_sets.h"
#include "engine/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/option_variables.h"
#include "tests/support/firmware/hii.h"

namespace foyer {
namespace {

using Access = efi::HiiConfigAccessProtocol;

void Rename(VariableIndex index, const VariableName& name) {
  gVariableList[index].name = name.name;
  gVariableList[index].guid = name.guid;
}

ControlRecord& AddControl(PageNumber page, ControlType type, ByteSpan code) {
  ControlRecord& control = gControlArea.emplace_back();
  control.hii_handle = gPageList[page].hii_handle;
  control.type = type;
  control.page = page;
  control.opcode = ifr::Opcode::FromCode(code);
  gPageList[page].controls.push_back(&control);
  return control;
}

}  // namespace

BlockDriver::BlockDriver(uint8_t address) {
  ExtractConfig = [](Access* self, const char16_t* request, const char16_t** progress, char16_t** results) {
    const Bytes& block = static_cast<BlockDriver*>(self)->block;
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request, block.data(), block.size(), results,
                                            progress);
  };
  RouteConfig = [](Access* self, const char16_t* configuration, const char16_t** progress) {
    auto& driver = *static_cast<BlockDriver*>(self);
    driver.routed.emplace_back(configuration);
    if (IsError(driver.route_status)) return driver.route_status;
    size_t size = driver.block.size();
    return gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, configuration, driver.block.data(), &size,
                                            progress);
  };
  Callback = [](Access* self, efi::BrowserAction action, efi::QuestionId, efi::IfrType, efi::IfrTypeValue*,
                efi::BrowserActionRequest*) {
    const auto& handler = static_cast<BlockDriver*>(self)->on_callback;
    return handler ? handler(action) : Status::Unsupported;
  };

  static std::deque<DevicePath> paths;
  const DevicePath& path = paths.emplace_back(DevicePath().With(efi::DevicePathKind::Usb, Bytes{address, 0}));
  efi::Handle handle = nullptr;
  InstallProtocol(handle, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
  InstallProtocol<Access>(handle, *this);
  hii_handle = fake::AddPackageList({}, {}, handle);
}

EngineRig::EngineRig() {
  RegisterOwnStrings();
  WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, AsciiZ("en-US;fr-FR;chs"));
  WriteVariable(kPlatformLangVariable, kStoredRuntime, AsciiZ("en-US"));

  static PostServicesProtocol services = {
      .PostDisplayMessageBox = [](const char16_t*, const char16_t* text, MessageBoxType, uint8_t*) {
        notices_.emplace_back(text);
        return Status::Success;
      }};
  InstallProtocol(services);

  gSetupData = {.pages = {{}}, .page_ids = {{}}, .package_lengths = {0}};
  for (VariableIndex index = 0; index < var::kReservedCount; ++index)
    gSetupData.variables.push_back({.guid = kRigGuid, .name = Format(u"Var%d", index)});
  EXPECT_EQ(ParseDynamicFormSets(), Status::Success);

  driver_.block = {1, 2, 3, 4, 5, 6, 7, 8};
  gVariableList[var::kSetup] = {
      .guid = kRigGuid, .name = u"Setup", .hii_handle = driver_.hii_handle, .size = 8};
  Rename(var::kLanguage, kPlatformLangVariable);
  Rename(var::kBootOrder, kBootOrderVariable);
  Rename(var::kDriverOrder, kDriverOrderVariable);
  Rename(var::kLegacyDevOrder, kLegacyDevOrderVariable);

  gPageList.clear();
  for (PageNumber number = 0; number <= 3; ++number)
    gPageList.push_back({{.hii_handle = driver_.hii_handle, .form_id = number, .number = number}, {}});
}

ControlRecord& EngineRig::AddQuestion(PageNumber page, VariableIndex variable, uint16_t offset,
                                      uint8_t default_value) {
  const auto id = static_cast<uint16_t>(gControlArea.size() + 1);
  ByteWriter code;
  code.Write(efi::IfrOp::Numeric).U8(17).U16(0).U16(0).U16(id).U16(1).U16(offset).Zeros(3).U8(0xFF).U8(1);
  ControlRecord& control = AddControl(page, ControlType::Numeric, code.span());
  control.question_id = id;
  control.variable = variable;
  control.width = 1;
  control.standard_default = {default_value};
  control.manufacturing_default = {static_cast<uint8_t>(~default_value)};
  return control;
}

void EngineRig::AddLink(PageNumber page, PageNumber target) {
  AddControl(page, ControlType::Ref, ByteWriter().Write(efi::IfrOp::Ref).U8(15).Zeros(13).span())
      .target_page = target;
}

Bytes AsciiZ(std::string_view text) { return ByteWriter().AsciiZ(text).Take(); }

Bytes NvarRecord(std::string_view name, const Bytes& data, uint32_t next) {
  const auto size = static_cast<uint16_t>(10 + sizeof(Guid) + name.size() + 1 + data.size());
  return ByteWriter()
      .Ascii("NVAR")
      .U16(size)
      .U24(next)
      .U8(0x86)
      .Write(kRigGuid)
      .AsciiZ(name)
      .Bytes(data)
      .Take();
}

}  // namespace foyer
