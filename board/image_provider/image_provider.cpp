// The driver that gives setup its pictures.

#include "board/image_provider/picture_store.h"
#include "platform/uefi/services.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::InstallImageProvider(); }
