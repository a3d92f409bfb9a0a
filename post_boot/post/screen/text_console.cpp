#include "post_boot/post/screen/text_console.h"

#include "engine/boot_logo_table.h"
#include "engine/graphics_screen.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/post_message_area.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/services.h"
#include "post_boot/post/screen/image_drawing.h"

namespace foyer {
namespace {

// The margin that centres `inner` pixels within `outer`.
ptrdiff_t Margin(size_t outer, size_t inner) { return outer > inner ? (outer - inner) / 2 : 0; }

// Draws the picture into the top left corner of the cells, and returns the rows that it covers.
size_t DrawTextScreenPicture() {
  const auto screen = GetGraphicsResolution();
  if (!screen) return 0;
  const auto file = ReadFvRawFile(kTextScreenPictureFile);
  if (!file) return 0;
  const ImagePosition corner{ImagePlacement::TopLeft, Margin(screen->width, gScreenColumns * kCellWidth),
                             Margin(screen->height, gScreenRows * kCellHeight)};
  const auto drawn = DecodeAndDrawImage(file->span(), corner, ImageFit::AsIs);
  InvalidateBootLogoTable();
  return drawn ? (drawn->height() + kCellHeight - 1) / kCellHeight : 0;
}

}  // namespace

bool IsLogoShown() { return gQuietBootLogo != ToUnderlying(LogoMode::None) && gGraphicsOutput; }

void DropLogo() {
  gQuietBootLogo = ToUnderlying(LogoMode::None);
  ClearGraphicsScreen();
  InvalidateBootLogoTable();
}

void InitTextConsole() {
  if (!gST->con_out) return;
  const bool before_boot = gPostStatus <= PostStatus::InSetup;
  if (before_boot) gPostStatus = PostStatus::TextScreen;
  SetScreenMode(ScreenMode::Text);
  MatchConsoleToScreen();
  ClearConsole();
  if (!before_boot) return InvalidateBootLogoTable();
  SetPostMessageAreaTop(DrawTextScreenPicture());
  HookConsoleModeSet();
}

}  // namespace foyer
