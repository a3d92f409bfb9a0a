#include "toolkit/widgets/style/widget_style.h"

#include <array>
#include <cstddef>

#include "platform/base/panic.h"
#include "toolkit/text/text_label.h"

namespace foyer {
namespace {

// The fields of a style that a property may go to.
enum class Part : uint8_t {
  None,
  Text,
  Background,
  Frame,
  Fill,
  Highlighted,
  Font,
  FontSize,
  Layout,
  Icon,
  Image
};

// Above every id that a style takes: the table below does not compile otherwise.
constexpr size_t kIdLimit = 1100;

// Which part each id goes to. Most properties of a list are another part's: one look here turns those away,
// where asking every key in turn would take twenty.
constexpr std::array<Part, kIdLimit> kParts = [] {
  std::array<Part, kIdLimit> parts{};
  const auto mark = [&parts](PropertyId id, Part part) {
    if (id == PropertyId::None) return;
    // Each id is one key's, and lies within the table.
    if (static_cast<size_t>(id) >= kIdLimit || parts[static_cast<size_t>(id)] != Part::None)
      Panic("style ids");
    parts[static_cast<size_t>(id)] = part;
  };
  const auto mark_looks = [&mark](const auto& key, Part part) {
    for (const PropertyId id : key.ids().values) mark(id, part);
  };
  mark_looks(style::TextColor, Part::Text);
  mark_looks(style::BackgroundColor, Part::Background);
  mark_looks(style::FrameColor, Part::Frame);
  mark_looks(style::FillColor, Part::Fill);
  mark(style::HighlightedTextColor.id(), Part::Highlighted);
  mark(style::Font.id(), Part::Font);
  mark(style::FontSize.id(), Part::FontSize);
  for (const PropertyId id : {style::LayoutOrientation.id(), style::LayoutCrossExtra.id(),
                              style::LayoutInsetX.id(), style::LayoutInsetY.id(), style::LayoutSpacingX.id(),
                              style::LayoutSpacingY.id(), style::LayoutStart.id(), style::LayoutSpacing.id()})
    mark(id, Part::Layout);
  mark_looks(style::IconSource, Part::Icon);
  mark_looks(style::IconId, Part::Icon);
  mark_looks(style::ImageFile, Part::Image);
  mark_looks(style::ImageSource, Part::Image);
  mark_looks(style::ImageId, Part::Image);
  return parts;
}();

void StoreLayoutParameter(const WidgetProperty& property, LayoutParameters& layout) {
  style::LayoutOrientation.Store(property, layout.orientation);
  style::LayoutCrossExtra.Store(property, layout.cross_extra);
  style::LayoutInsetX.Store(property, layout.inset_x);
  style::LayoutInsetY.Store(property, layout.inset_y);
  style::LayoutSpacingX.Store(property, layout.spacing_x);
  style::LayoutSpacingY.Store(property, layout.spacing_y);
  style::LayoutStart.Store(property, layout.start);
  style::LayoutSpacing.Store(property, layout.spacing);
}

}  // namespace

std::optional<Look> WidgetStyle::Store(const WidgetProperty& property) {
  const auto index = static_cast<size_t>(property.id);
  switch (index < kParts.size() ? kParts[index] : Part::None) {
    case Part::None:
      break;
    case Part::Text:
      style::TextColor.Store(property, text_colors);
      break;
    case Part::Background:
      style::BackgroundColor.Store(property, background_colors);
      break;
    case Part::Frame:
      style::FrameColor.Store(property, frame_colors);
      break;
    case Part::Fill:
      style::FillColor.Store(property, fill_colors);
      break;
    case Part::Highlighted:
      style::HighlightedTextColor.Store(property, highlighted_text_color);
      break;
    case Part::Font:
      style::Font.Store(property, font);
      break;
    case Part::FontSize:
      style::FontSize.Store(property, font_size);
      break;
    case Part::Layout:
      StoreLayoutParameter(property, layout);
      break;
    case Part::Icon:
      if (const auto source = style::IconSource.Read(property))
        EditIcons()[source->look].source = source->value;
      if (const auto id = style::IconId.Read(property)) EditIcons()[id->look].id = id->value;
      break;
    case Part::Image:
      return StoreImageProperty(property, style::ImageFile, style::ImageSource, style::ImageId, EditImages());
  }
  return std::nullopt;
}

Pictures& WidgetStyle::EditPictures() {
  if (!pictures) pictures = std::make_unique<Pictures>();
  return *pictures;
}

void WidgetStyle::ForgetImageFiles() {
  if (!pictures) return;
  for (ImageRef& image : pictures->images.values) image.file.reset();
}

void WidgetStyle::ApplyFontTo(CTextLabel* label) const {
  if (font) label->SetFont(font);
  if (font_size != 0) label->SetFontSize(font_size);
}

std::optional<Look> StoreImageProperty(const WidgetProperty& property, const style::LookKey<Guid>& file,
                                       const style::LookKey<Guid>& source, const style::LookKey<uint16_t>& id,
                                       PerLook<ImageRef>& images) {
  if (const auto entry = file.Read(property)) {
    images[entry->look].file = entry->value;
    return entry->look;
  }
  if (const auto entry = source.Read(property)) {
    images[entry->look].source = entry->value;
    return entry->look;
  }
  if (const auto entry = id.Read(property)) {
    images[entry->look].id = entry->value;
    return entry->look;
  }
  return std::nullopt;
}

}  // namespace foyer
