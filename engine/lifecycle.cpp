#include "engine/lifecycle.h"

#include "engine/forms/callbacks.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/refresh_events.h"
#include "engine/model/model.h"
#include "engine/strings/console_font.h"
#include "engine/values/value_cache.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/protocols/simple_text_output.h"

namespace foyer {
namespace {

std::optional<Guid> GetFirmwareFileName(const efi::LoadedImageProtocol& image) {
  const auto path = DevicePath::From(image.file_path);
  const auto node = path ? path->Find(efi::DevicePathKind::FirmwareFile) : std::nullopt;
  if (!node || node->data.size() < sizeof(Guid)) return std::nullopt;
  return ByteReader(node->data).Read<Guid>();
}

Result<PoolBuffer> ReadSetupDataSection(efi::Handle image) {
  const auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  const auto file = loaded ? GetFirmwareFileName(*loaded) : std::nullopt;
  if (!file) return Status::NotFound;
  for (size_t instance = 0;; ++instance) {
    auto section = ReadFvSection(loaded->device, *file, efi::SectionType::FreeformSubtypeGuid, instance);
    if (!section || ByteReader(section->span()).Read<Guid>() == kSetupDataSectionGuid) return section;
  }
}

}  // namespace

Status LoadSetupData(efi::Handle image) {
  const auto section = ReadSetupDataSection(image);
  if (!section) {
    Log("Foyer: the firmware file has no setup data: %r", section.status());
    return section.status();
  }
  auto data = ParseSetupData(section->span().subspan(sizeof(Guid)));
  if (!data) return Status::VolumeCorrupted;
  gSetupData = std::move(*data);
  return Status::Success;
}

Status SetupEngineCleanup(Status status) {
  CloseRefreshEvents();
  CallFormCallBackAllPages(FormAction::FormClose);
  gWorkingValues.Clear();
  FreeDynamicFormSets();
  FreeGlyphWidthCache();
  if (efi::SimpleTextOutputProtocol* console = gST->con_out) {
    console->Reset(console, false);
    console->ClearScreen(console);
    console->EnableCursor(console, false);
  }
  return status;
}

}  // namespace foyer
