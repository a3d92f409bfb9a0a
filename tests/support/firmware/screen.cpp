/*
 * Simulates a graphics screen whose frame buffer is the pixel vector of gScreen. SetScreenModes
 * fills the list that QueryMode and SetMode index by mode number, and SetMode renews the pixels
 * and the published mode data together. StartScreen sets a mode before it installs the protocol,
 * so a client finds a screen that is ready for Blt.
 */
#include "tests/support/firmware/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/device_path.h"

namespace fake {
namespace {

using efi::BltOperation;
using efi::BltPixel;
using Output = efi::GraphicsOutputProtocol;

std::vector<Resolution> resolutions;
efi::GraphicsModeInformation information;
// Points at `information` for good, so SetMode changes what clients see by overwriting that
// structure.
efi::GraphicsMode mode{.info = &information, .info_size = sizeof(information)};

efi::GraphicsModeInformation Describe(Resolution size) {
  return {.width = size.width,
          .height = size.height,
          .pixel_format = efi::PixelFormat::Bgrx,
          .pixels_per_scan_line = size.width};
}

// The answer is a separate pool block, which passes to the caller to free.
Status QueryMode(Output*, uint32_t number, size_t* size, efi::GraphicsModeInformation** answer) {
  if (number >= resolutions.size()) return Status::InvalidParameter;
  *size = sizeof(information);
  *answer = reinterpret_cast<efi::GraphicsModeInformation*>(
      PoolCopy(BytesOf(Describe(resolutions[number]))).release());
  return Status::Success;
}

Status SetMode(Output*, uint32_t number) {
  if (number >= resolutions.size()) return Status::Unsupported;
  gScreen.size = resolutions[number];
  // Clears the screen, even when the same mode is set again. This may move the pixels, so the
  // frame buffer's address is taken afterwards.
  gScreen.pixels.assign(size_t{gScreen.size.width} * gScreen.size.height, 0);
  information = Describe(gScreen.size);
  mode.mode = number;
  mode.frame_buffer_base = reinterpret_cast<uintptr_t>(gScreen.pixels.data());
  mode.frame_buffer_size = gScreen.pixels.size() * sizeof(BltPixel);
  return Status::Success;
}

Status Blt(Output*, BltPixel* buffer, BltOperation operation, size_t from_x, size_t from_y, size_t to_x,
           size_t to_y, size_t width, size_t height, size_t delta) {
  const bool from_video = operation == BltOperation::VideoToBuffer || operation == BltOperation::VideoToVideo;
  const bool to_video = operation != BltOperation::VideoToBuffer;
  // Comparing before subtracting keeps the unsigned arithmetic from wrapping. With 1024 columns, x
  // = 1000 leaves 24: a width of 24 fits, 25 does not.
  const auto on_screen = [&](size_t x, size_t y) {
    const auto [columns, rows] = gScreen.size;
    return x <= columns && width <= columns - x && y <= rows && height <= rows - y;
  };
  if (!width || !height || (from_video && !on_screen(from_x, from_y)) || (to_video && !on_screen(to_x, to_y)))
    return Status::InvalidParameter;

  // `delta` is the length of a buffer row in bytes; zero means that rows are exactly `width`
  // pixels long.
  const auto pixel = [&](bool video, size_t x, size_t y) {
    return video ? &gScreen.pixels[y * gScreen.size.width + x]
                 : buffer + y * (delta ? delta / sizeof(BltPixel) : width) + x;
  };
  for (size_t i = 0; i < height; ++i) {
    // A move down the screen starts with the last row, or it would overwrite rows still to be
    // read: three rows from y = 0 to y = 1 go in the order 2, 1, 0. memmove takes care of overlap
    // within a row.
    const size_t row = from_video && to_y > from_y ? height - 1 - i : i;
    BltPixel* const to = pixel(to_video, to_x, to_y + row);
    // A fill reads just the first pixel of the buffer and ignores the source position.
    if (operation == BltOperation::VideoFill)
      std::fill_n(to, width, *buffer);
    else
      std::memmove(to, pixel(from_video, from_x, from_y + row), width * sizeof(BltPixel));
  }
  if (to_video) gScreen.pixels_sent += width * height;
  return Status::Success;
}

Output output = {QueryMode, SetMode, Blt, &mode};

}  // namespace

void SetScreenModes(std::vector<Resolution> modes) {
  resolutions = std::move(modes);
  mode.max_mode = static_cast<uint32_t>(resolutions.size());
  SetMode(&output, 0);
}

void StartScreen() {
  SetScreenModes({{1024, 768}, {800, 600}, {1920, 1080}});
  InstallProtocol(gST->console_out_handle, output);
}

efi::Status GiveScreenADevicePath() {
  // Static, because the interface is installed by its address and must outlive this call.
  static constexpr uint8_t kEndOfPath[] = {0x7F, 0xFF, 4, 0};
  efi::Handle display = gST->console_out_handle;
  return gBS->InstallProtocolInterface(&display, &efi::DevicePathProtocol::kGuid, efi::InterfaceType::Native,
                                       const_cast<uint8_t*>(kEndOfPath));
}

}  // namespace fake
