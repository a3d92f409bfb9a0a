#include "engine/strings/console_font.h"

#include <algorithm>
#include <optional>

#include "engine/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "platform/uefi/pool.h"

namespace foyer {
namespace {

constexpr size_t kCharacterCount = 0x10000;
constexpr std::u16string_view kLineBreak = u"\r\n";

// Pixels by character; 0 until measured.
std::vector<uint8_t> gGlyphWidthCache;

// An image that the font protocol allocates.
class FontImage {
 public:
  ~FontImage() {
    if (image_) FreePool(image_->bitmap);
  }
  efi::ImageOutput** out() { return image_.out(); }
  const efi::ImageOutput* get() const { return image_.get(); }

 private:
  PoolPtr<efi::ImageOutput> image_;
};

std::optional<uint8_t> GetGlyphWidth(char16_t character) {
  uint8_t& width = gGlyphWidthCache[character];
  if (width != 0) return width;

  if (IsError(LocateHiiProtocols())) return std::nullopt;
  FontImage glyph;
  const Status status = gHiiFont->GetGlyph(gHiiFont, character, nullptr, glyph.out(), nullptr);
  if (status == Status::WarnUnknownGlyph && character != u' ') return GetGlyphWidth(u' ');
  if (IsError(status) || !glyph.get()) return std::nullopt;
  width = static_cast<uint8_t>(glyph.get()->width);
  return width;
}

}  // namespace

size_t GetTextCellWidth(std::u16string_view text) {
  gGlyphWidthCache.resize(kCharacterCount);
  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GetGlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / efi::kGlyphWidth;
}

size_t GetStringCellWidth(HiiHandle handle, StringId id) {
  return id == kNoString ? 0 : GetTextCellWidth(HiiText(handle, id));
}

size_t GetMultiLineStringCellWidth(HiiHandle handle, StringId id) {
  const std::u16string text = HiiText(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, GetTextCellWidth(std::u16string_view(text).substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

void FreeGlyphWidthCache() { gGlyphWidthCache = std::vector<uint8_t>(); }

Result<TextImage> RenderStringToImage(std::u16string_view text, efi::BltPixel foreground,
                                      efi::BltPixel background) {
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  const std::u16string terminated(text);
  const efi::FontDisplayInfo display = {.foreground = foreground, .background = background};
  PoolPtr<efi::HiiRowInfo> rows;
  size_t row_count = 0;
  const auto render = [&](efi::ImageOutput** image) {
    return gHiiFont->StringToImage(gHiiFont, efi::HiiOutFlag::Wrap, terminated.c_str(), &display, image, 0, 0,
                                   rows.out(), &row_count, nullptr);
  };

  FontImage trial;
  if (const Status status = render(trial.out()); IsError(status)) return status;
  if (!rows || row_count == 0) return TextImage{};

  efi::ImageOutput output = {
      static_cast<uint16_t>(rows->line_width), static_cast<uint16_t>(rows->line_height), {}};
  TextImage image = {output.width, output.height,
                     std::vector(size_t{output.width} * output.height, background)};
  output.bitmap = image.pixels.data();
  efi::ImageOutput* target = &output;
  if (const Status status = render(&target); IsError(status)) return status;
  return image;
}

}  // namespace foyer
