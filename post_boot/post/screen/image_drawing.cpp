#include "post_boot/post/screen/image_drawing.h"

#include <algorithm>

#include "engine/scale_image.h"
#include "engine/strings/console_font.h"
#include "platform/images/bmp.h"
#include "platform/images/jpeg.h"
#include "platform/images/png.h"
#include "platform/images/refusal.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

// A logo takes at most this share of each side of the screen.
constexpr int64_t kLogoTenths = 4;
// Its middle lies at the golden section of the screen's height.
constexpr int64_t kLogoCenterPermille = 382;
// An offset beyond this is off every screen; limiting it keeps the arithmetic in range.
constexpr ptrdiff_t kFarthestOffset = 1 << 24;

gfx::Rect ScreenRect() {
  const Resolution screen = GetGraphicsResolution().value_or(Resolution{});
  return {0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)};
}

int LogoSide(int screen_side) { return static_cast<int>(screen_side * kLogoTenths / 10); }

int LogoTop(const gfx::Rect& screen, int height) {
  return static_cast<int>(screen.height() * kLogoCenterPermille / 1000) - height / 2;
}

gfx::Point Place(const gfx::Bitmap& image, const ImagePosition& position, const gfx::Rect& screen) {
  const int left = static_cast<int>(std::clamp(position.dx, -kFarthestOffset, kFarthestOffset));
  const int top = static_cast<int>(std::clamp(position.dy, -kFarthestOffset, kFarthestOffset));
  const int center = (screen.width() - image.width()) / 2;
  const int middle = (screen.height() - image.height()) / 2;
  const int right = screen.width() - image.width() - left;
  const int bottom = screen.height() - image.height() - top;
  const bool small = image.width() <= LogoSide(screen.width()) && image.height() <= LogoSide(screen.height());
  switch (position.placement) {
    case ImagePlacement::TopCenter:
      return {center, top};
    case ImagePlacement::TopRight:
      return {right, top};
    case ImagePlacement::MiddleRight:
      return {right, middle};
    case ImagePlacement::BottomRight:
      return {right, bottom};
    case ImagePlacement::BottomCenter:
      return {center, bottom};
    case ImagePlacement::BottomLeft:
      return {left, bottom};
    case ImagePlacement::MiddleLeft:
      return {left, middle};
    case ImagePlacement::Center:
      return {center, small ? LogoTop(screen, image.height()) : middle};
    default:
      return {left, top};
  }
}

Result<gfx::Bitmap> Decode(ByteSpan file) {
  const auto begins_with = [file](uint8_t first, uint8_t second) {
    return file.size() >= 2 && file[0] == first && file[1] == second;
  };
  if (begins_with('B', 'M')) return ConvertBmpToBlt32(file);
  if (begins_with(0xFF, 0xD8)) return ConvertJpegToBlt32(file);
  if (HasPngSignature(file)) return NotSupported("A PNG picture at POST");
  return NotSupported("A picture at POST that is neither BMP nor JPEG");
}

bool FitsScreen(const gfx::Bitmap& image) {
  const gfx::Rect screen = ScreenRect();
  return image.width() <= screen.width() && image.height() <= screen.height();
}

// Without the memory for it, the picture stays as it is.
void ScaleToLogoSize(gfx::Bitmap& image) {
  const gfx::Rect screen = ScreenRect();
  int64_t width = LogoSide(screen.width());
  int64_t height = LogoSide(screen.height());
  if (height * image.width() >= width * image.height()) {
    height = image.height() * (screen.width() * kLogoTenths) / 10 / image.width();
  } else {
    width = image.width() * (screen.height() * kLogoTenths) / 10 / image.height();
  }
  gfx::Bitmap scaled(std::max(static_cast<int>(width), 1), std::max(static_cast<int>(height), 1));
  if (scaled.empty()) return;
  ScaleImageBilinear(image.pixels(), image.width(), scaled.EditPixels(), scaled.width());
  image = std::move(scaled);
}

}  // namespace

gfx::Rect BlitImageAtPlacement(const gfx::Bitmap& image, const ImagePosition& position) {
  const gfx::Rect screen = ScreenRect();
  const gfx::Point corner = Place(image, position, screen);
  const gfx::Rect area = screen.Intersection(image.bounds().Translated(corner.x, corner.y));
  if (area.empty()) return {};
  gGraphicsOutput->Blt(gGraphicsOutput, const_cast<gfx::Pixel*>(image.row(0)),
                       efi::BltOperation::BufferToVideo, area.left - corner.x, area.top - corner.y, area.left,
                       area.top, area.width(), area.height(), image.width() * sizeof(efi::BltPixel));
  return area;
}

Result<gfx::Rect> DecodeAndDrawImage(ByteSpan file, ImagePosition position, ImageFit fit) {
  if (!GetGraphicsResolution()) return Status::Unsupported;
  auto image = Decode(file);
  if (!image) return image.status();
  if (image->empty()) return Status::Unsupported;

  if (fit == ImageFit::ChangeMode && !FitsScreen(*image)) {
    SetGraphicsModeNearest({static_cast<size_t>(image->width()), static_cast<size_t>(image->height())});
  }
  gPostResolution = GetGraphicsResolution();
  if (fit == ImageFit::Scale) {
    ScaleToLogoSize(*image);
    if (position.placement == ImagePlacement::TopCenter) position.dy = LogoTop(ScreenRect(), image->height());
  } else if (!FitsScreen(*image)) {
    return gfx::Rect{};
  }
  return BlitImageAtPlacement(*image, position);
}

Status DrawTextAsImage(std::u16string_view text, const ImagePosition& position, efi::BltPixel foreground,
                       efi::BltPixel background) {
  if (!GetGraphicsResolution()) return Status::Unsupported;
  if (text.empty()) return Status::Success;
  const auto rendered = RenderStringToImage(text, foreground, background);
  if (!rendered) return rendered.status();
  gfx::Bitmap image(static_cast<int>(rendered->width), static_cast<int>(rendered->height));
  if (image.empty()) return Status::OutOfResources;
  std::ranges::copy(rendered->pixels, image.EditPixels().begin());
  BlitImageAtPlacement(image, position);
  return Status::Success;
}

}  // namespace foyer
