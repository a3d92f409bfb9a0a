#include "toolkit/app/frame_buffer.h"

#include "platform/uefi/status.h"

namespace foyer {
namespace {

// Between `area` of the screen and the same area of a bitmap whose top left corner lies at `origin` on it.
Status Transfer(efi::GraphicsOutputProtocol* output, efi::BltOperation operation, const gfx::Bitmap& bitmap,
                const gfx::Rect& area, gfx::Point origin = {}) {
  const auto x = static_cast<size_t>(area.left);
  const auto y = static_cast<size_t>(area.top);
  const auto bitmap_x = static_cast<size_t>(area.left - origin.x);
  const auto bitmap_y = static_cast<size_t>(area.top - origin.y);
  const bool to_video = operation == efi::BltOperation::BufferToVideo;
  // The protocol has one buffer argument for both directions.
  auto* buffer = const_cast<efi::BltPixel*>(bitmap.pixels().data());
  return output->Blt(output, buffer, operation, to_video ? bitmap_x : x, to_video ? bitmap_y : y,
                     to_video ? x : bitmap_x, to_video ? y : bitmap_y, static_cast<size_t>(area.width()),
                     static_cast<size_t>(area.height()),
                     static_cast<size_t>(bitmap.width()) * sizeof(efi::BltPixel));
}

}  // namespace

void CFrameBuffer::Attach(efi::GraphicsOutputProtocol* output) {
  output_ = output;
  saved_ = {};
}

int CFrameBuffer::GetWidth() const { return output_ ? static_cast<int>(output_->mode->info->width) : 0; }

int CFrameBuffer::GetHeight() const { return output_ ? static_cast<int>(output_->mode->info->height) : 0; }

void CFrameBuffer::SaveScreen() {
  saved_ = {};  // First, so that the two copies never need room at once.
  saved_ = CopyScreen();
}

gfx::Bitmap CFrameBuffer::CopyScreen() const {
  gfx::Bitmap copy(GetWidth(), GetHeight());
  if (copy.empty() || IsError(Transfer(output_, efi::BltOperation::VideoToBuffer, copy, copy.bounds())))
    return {};
  return copy;
}

void CFrameBuffer::RestoreScreen() {
  const gfx::Rect whole = saved_.bounds();
  BlitRects({&whole, 1}, saved_);
}

void CFrameBuffer::BlitRects(std::span<const gfx::Rect> rects, const gfx::Bitmap& pixels, gfx::Point origin) {
  // A program that was booted and has returned may have left a smaller mode behind.
  const gfx::Rect limit =
      pixels.bounds().Translated(origin.x, origin.y).Intersection({0, 0, GetWidth(), GetHeight()});
  for (const gfx::Rect& rect : rects) {
    const gfx::Rect area = rect.Intersection(limit);
    if (!area.empty()) Transfer(output_, efi::BltOperation::BufferToVideo, pixels, area, origin);
  }
}

CFrameBuffer& GetFrameBuffer() {
  static CFrameBuffer frame_buffer;
  return frame_buffer;
}

}  // namespace foyer
