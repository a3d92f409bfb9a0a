/*
 * Converts build constants and the machine's own facts to UTF-16 and hands them to SetLiveText.
 * That needs gFormsHandle, so PublishForms calls this after it has added the package list.
 */
#include "board/forms/system_information.h"

#include "board/forms/forms_driver.h"
#include "board/machine/machine.h"
#include "build_settings.h"
#include "forms/names.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/firmware_version.h"

namespace board {

void ShowSystemInformation() {
  SetLiveText(text::kBiosVersion, ToUtf16(kFirmwareVersion));
  SetLiveText(text::kBuildDate, ToUtf16(settings::kBuildDate));
  SetLiveText(text::kModel, ToUtf16(settings::kModel));
  SetLiveText(text::kProcessor, ToUtf16(ProcessorName()));
  SetLiveText(text::kTotalMemory, Format(u"%d MB", InstalledMemoryMegabytes()));
}

}  // namespace board
