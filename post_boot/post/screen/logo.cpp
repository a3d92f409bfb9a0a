#include "post_boot/post/screen/logo.h"

#include <algorithm>
#include <string>

#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/text_ui/text_screen.h"
#include "platform/protocols/badging.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/post/board_hooks/boot_graphics_mode.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/screen/boot_graphics_table.h"
#include "post_boot/post/screen/image_drawing.h"
#include "strings/post.h"

namespace foyer {
namespace {

constexpr Resolution kLargeScreen{3840, 2160};

constexpr ImagePosition kPromptPosition{ImagePlacement::BottomCenter, 0, 60};
constexpr efi::BltPixel kPromptColor = 0x989898;
constexpr efi::BltPixel kBlack = 0x000000;

// Against a driver whose badges never end.
constexpr size_t kMaxBadgesPerDriver = 64;
constexpr size_t kBmpHeaderSize = 54;

bool IsLargeScreen() {
  const Resolution screen = GetGraphicsResolution().value_or(Resolution{});
  return screen.width >= kLargeScreen.width || screen.height >= kLargeScreen.height;
}

bool BoardWantsNoPrompt() {
  return ReadVariableByte(kBoardItemVariable, ToUnderlying(BoardItem::PostPrompt)) == 0;
}

// The pictures of the logo screen, and the area that they cover together.
class LogoPainter {
 public:
  void Draw(ByteSpan file, const ImagePosition& position, ImageFit fit) {
    const auto drawn = DecodeAndDrawImage(file, position, fit);
    if (drawn) {
      area_ = area_.Union(*drawn);
    } else {
      Log("A picture of the logo screen cannot be drawn: %r", drawn.status());
      all_drawn_ = false;
    }
  }

  void DrawBadges(BadgingProtocol& badges, ImageFit fit) {
    uint32_t instance = 0;
    for (size_t count = 0; count < kMaxBadgesPerDriver; ++count) {
      uint32_t format = 0;
      const uint8_t* data = nullptr;
      size_t size = 0;
      ImagePosition at;
      if (IsError(badges.GetImage(&badges, &instance, &format, &data, &size, &at.placement, &at.dx, &at.dy)))
        return;
      Draw({data, data ? size : 0}, at, fit);
    }
  }

  bool all_drawn() const { return all_drawn_; }
  const gfx::Rect& area() const { return area_; }

 private:
  gfx::Rect area_;
  bool all_drawn_ = true;
};

void DrawLargePrompt(bool blacked_out) {
  const auto file = ReadFvRawFile(kLargePromptFile);
  if (!file || file->size() < kBmpHeaderSize) return;
  if (blacked_out) std::ranges::fill(file->span().subspan(kBmpHeaderSize), 0);
  const auto drawn = DecodeAndDrawImage(file->span(), {ImagePlacement::BottomCenter}, ImageFit::ChangeMode);
  if (!drawn) Log("The prompt for large screens cannot be drawn: %r", drawn.status());
}

}  // namespace

void DrawPostLogoAndPrompt() {
  const auto logo = ReadFvRawFile(kLogoFile);
  const bool scaled = logo && gQuietBootLogo == ToUnderlying(LogoMode::Scaled);
  LogoPainter painter;
  if (scaled) {
    SelectBootGraphicsMode();
    painter.Draw(logo->span(), {ImagePlacement::TopCenter}, ImageFit::Scale);
  } else if (logo) {
    painter.Draw(logo->span(), {ImagePlacement::Center}, ImageFit::ChangeMode);
  }
  for (const efi::Handle handle : LocateHandles<BadgingProtocol>()) {
    auto* const badges = HandleProtocol<BadgingProtocol>(handle);
    if (badges) painter.DrawBadges(*badges, scaled ? ImageFit::Scale : ImageFit::AsIs);
  }

  if (painter.all_drawn()) {
    if (scaled && !painter.area().empty()) PublishBootLogo(painter.area());
    if (!IsLargeScreen()) DrawTextAsImage(OwnText(str::kLogoPrompt), kPromptPosition, kPromptColor, kBlack);
  }
  gPostResolution = GetGraphicsResolution();
}

void DrawBoardItemBlank() {
  if (!BoardWantsNoPrompt() || IsLargeScreen()) return;
  // The prompt drawn in black covers just what it covered, in whichever language it was drawn.
  DrawTextAsImage(OwnText(str::kLogoPrompt), kPromptPosition, kBlack, kBlack);
}

void DrawLargeScreenLogo() {
  if (IsLargeScreen()) DrawLargePrompt(false);
}

void DrawBoardItemPicture() {
  if (IsLargeScreen() && BoardWantsNoPrompt()) DrawLargePrompt(true);
}

}  // namespace foyer
