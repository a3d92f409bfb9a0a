#include "toolkit/widgets/style/widget_style.h"

#include "toolkit/text/text_label.h"

namespace foyer {
namespace {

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
  style::TextColor.Store(property, text_colors);
  style::BackgroundColor.Store(property, background_colors);
  style::FrameColor.Store(property, frame_colors);
  style::FillColor.Store(property, fill_colors);
  style::HighlightedTextColor.Store(property, highlighted_text_color);
  style::Font.Store(property, font);
  style::FontSize.Store(property, font_size);
  StoreLayoutParameter(property, layout);
  if (const auto source = style::IconSource.Read(property)) icons[source->look].source = source->value;
  if (const auto id = style::IconId.Read(property)) icons[id->look].id = id->value;
  return StoreImageProperty(property, style::ImageFile, style::ImageSource, style::ImageId, images);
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
