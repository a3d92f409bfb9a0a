#include "post_boot/post/screen/progress_bar.h"

#include <algorithm>
#include <optional>

#include "engine/graphics_screen.h"
#include "post_boot/post/screen/text_console.h"

namespace foyer {
namespace {

constexpr efi::BltPixel kBackground = 0x000000;
constexpr efi::BltPixel kFill = 0xC0C0C0;
constexpr efi::BltPixel kBorder = 0xC0C0C0;
constexpr size_t kBorderWidth = 2;

struct ProgressBar {
  size_t x;
  size_t y;
  size_t width;
  size_t height;
  size_t step;
  size_t filled = 0;
};

std::optional<ProgressBar> gProgressBar;
bool gProgressBarShown = false;

void FillScreenRect(size_t x, size_t y, size_t width, size_t height, efi::BltPixel color) {
  const auto screen = GetGraphicsResolution();
  if (!IsLogoShown() || !screen || x >= screen->width || y >= screen->height || width == 0 || height == 0)
    return;
  gGraphicsOutput->Blt(gGraphicsOutput, &color, efi::BltOperation::VideoFill, 0, 0, x, y,
                       std::min(width, screen->width - x), std::min(height, screen->height - y), 0);
}

void DrawProgressBar(const ProgressBar& bar) {
  const size_t side = std::min(kBorderWidth, bar.width);
  const size_t edge = std::min(kBorderWidth, bar.height);
  FillScreenRect(bar.x, bar.y, bar.filled, bar.height, kFill);
  FillScreenRect(bar.x + bar.filled, bar.y, bar.width - bar.filled, bar.height, kBackground);
  FillScreenRect(bar.x, bar.y, bar.width, edge, kBorder);
  FillScreenRect(bar.x, bar.y + bar.height - edge, bar.width, edge, kBorder);
  FillScreenRect(bar.x, bar.y, side, bar.height, kBorder);
  FillScreenRect(bar.x + bar.width - side, bar.y, side, bar.height, kBorder);
}

}  // namespace

Status InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  if (steps == 0) return Status::InvalidParameter;
  gProgressBar = {.x = x, .y = y, .width = width - width % steps, .height = height, .step = width / steps};
  return Status::Success;
}

Status AdvanceProgressBar() {
  if (!gProgressBar) return Status::Unsupported;
  gProgressBar->filled += gProgressBar->step;
  if (gProgressBarShown && gProgressBar->filled <= gProgressBar->width) DrawProgressBar(*gProgressBar);
  return Status::Success;
}

bool RevealProgressBar() {
  gProgressBarShown = true;
  return gProgressBar.has_value();
}

}  // namespace foyer
