#include "tests/support/board_forms.h"

#include "board/forms/forms_driver.h"
#include "tests/support/firmware/firmware_volume.h"

namespace fake {

void InstallBoardForms() {
  const Bytes packages = ReadGeneratedFile("forms/forms.hii");
  const Status status =
      board::PublishForms(*reinterpret_cast<const efi::HiiPackageListHeader*>(packages.data()));
  Require(!IsError(status), "the board's forms were not published");
  gFirmwareFiles[kDriverFile].push_back(
      {efi::SectionType::FreeformSubtypeGuid, ReadGeneratedFile("setup_data.bin")});
}

}  // namespace fake
