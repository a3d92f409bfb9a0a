#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/color.h"
#include "toolkit/theme.h"
#include "toolkit/widgets/style/image_ref.h"
#include "toolkit/widgets/style/style.h"

namespace foyer {

class CTextLabel;

// As a colour of a look it means that the present colour stays.
inline constexpr gfx::Color kUnsetColor = 0;

// What style sheets tell a container about placing its children. The lengths are not scaled yet.
struct LayoutParameters {
  static constexpr int kUnset = -1;
  static constexpr int kVertical = 0;
  static constexpr int kHorizontal = 1;

  int orientation = kUnset;
  int cross_extra = 0;
  int inset_x = 0;
  int inset_y = 0;
  int spacing_x = 0;
  int spacing_y = 0;
  int start = 0;
  int spacing = 0;
};

// The pictures of each look, and the icons.
struct Pictures {
  PerLook<ImageRef> images;
  PerLook<ImageRef> icons;
};

// The colours, pictures, font and layout parameters that every widget can be given.
struct WidgetStyle {
  // Takes over a property if it is one of these. Returns the look whose background image it changed, if any.
  std::optional<Look> Store(const WidgetProperty& property);

  // Gives a label the font and the font size, where they are set.
  void ApplyFontTo(CTextLabel* label) const;

  PerLook<gfx::Color> text_colors = {{theme::kWidgetText}};
  PerLook<gfx::Color> background_colors;
  PerLook<gfx::Color> frame_colors = {
      {theme::kWidgetFrame, theme::kWidgetActiveFrame, kUnsetColor, theme::kWidgetActiveFrame, kUnsetColor}};
  PerLook<gfx::Color> fill_colors = {
      {theme::kWidgetFill, theme::kWidgetFill, theme::kWidgetDisabledFill, theme::kWidgetFill, kUnsetColor}};
  // Of a widget that carries a chain highlight but not the focus.
  gfx::Color highlighted_text_color = kUnsetColor;

  // Few widgets show a picture, so the pictures are made when the first is set, and read as unset until then.
  const PerLook<ImageRef>& Images() const { return (pictures ? *pictures : kNoPictures).images; }
  const PerLook<ImageRef>& Icons() const { return (pictures ? *pictures : kNoPictures).icons; }
  PerLook<ImageRef>& EditImages() { return EditPictures().images; }
  PerLook<ImageRef>& EditIcons() { return EditPictures().icons; }
  Pictures& EditPictures();
  // The pictures' files are given again by each list of properties.
  void ForgetImageFiles();

  std::optional<Guid> font;
  int font_size = 0;  // 0 leaves a label its own.

  LayoutParameters layout;

  std::unique_ptr<Pictures> pictures;
  static constexpr Pictures kNoPictures{};
};

// Takes over a property if it is one of three keys that together name a picture for each look, and returns
// that look.
std::optional<Look> StoreImageProperty(const WidgetProperty& property, const style::LookKey<Guid>& file,
                                       const style::LookKey<Guid>& source, const style::LookKey<uint16_t>& id,
                                       PerLook<ImageRef>& images);

}  // namespace foyer
