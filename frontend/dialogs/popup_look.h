// What the popups have in common: the geometry of their buttons and the pieces of their style sheets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/nodes/style_sheet.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/fonts.h"
#include "toolkit/theme.h"

namespace foyer::popup {

inline constexpr int kButtonWidth = 130;
inline constexpr int kButtonHeight = 35;

// The whole screen, darkened.
constexpr std::array<StyleRecord, 6> Backdrop(ElementId id) {
  using namespace style;
  return JoinSheets(
      Place(id, 0, 0, kDesignWidth, kDesignHeight),
      std::array{Style(id, BackgroundColor(theme::kScreen)), Style(id, Alpha(theme::kBackdropAlpha))});
}

// A band of the panel colour.
constexpr std::array<StyleRecord, 5> Panel(ElementId id, int top, int height) {
  using namespace style;
  return JoinSheets(Place(id, 0, top, kDesignWidth, height),
                    std::array{Style(id, BackgroundColor(theme::kPanel))});
}

// A white text from its top left corner.
constexpr std::array<StyleRecord, 9> Text(ElementId id, int x, int y, int width, int height, int font_size) {
  using namespace style;
  return JoinSheets(Place(id, x, y, width, height),
                    std::array{Style(id, FontSize(font_size)), Style(id, Font(kTextFontGuid)),
                               Style(id, TextColor(theme::kText)), Style(id, TextAlignX(Alignment::Start)),
                               Style(id, TextAlignY(Alignment::Start))});
}

// A flat button: white on grey, dark on the accent while it has the focus, the text in the accent under the
// pointer.
constexpr std::array<StyleRecord, 19> Button(ElementId id, int x, int y) {
  using namespace style;
  return JoinSheets(Place(id, x, y, kButtonWidth, kButtonHeight),
                    std::array{
                        Style(id, FontSize(theme::kMessageFont)),
                        Style(id, Font(kTextFontGuid)),
                        Style(id, TextAlignX(Alignment::Center)),
                        Style(id, TextAlignY(Alignment::Center)),
                        Style(id, TextColor(theme::kText)),
                        Style(id, TextColor(Look::Focused, theme::kButtonFocusedText)),
                        Style(id, TextColor(Look::Hover, theme::kAccent)),
                        Style(id, TextColor(Look::HoverFocused, theme::kButtonFocusedText)),
                        Style(id, TextColor(Look::Disabled, theme::kButtonDisabledText)),
                        Style(id, BackgroundColor(theme::kButton)),
                        Style(id, BackgroundColor(Look::Focused, theme::kButtonFocused)),
                        Style(id, BackgroundColor(Look::Hover, theme::kButtonHover)),
                        Style(id, BackgroundColor(Look::HoverFocused, theme::kButtonHoverFocused)),
                        Style(id, BackgroundColor(Look::Disabled, theme::kButton)),
                        Style(id, ReportHover(true)),
                    });
}

// A field for typed text: white on the ground of a value, inset from its edges, framed in the accent while it
// has the focus.
constexpr std::array<StyleRecord, 18> Entry(ElementId id, int x, int y, int width, int height) {
  using namespace style;
  constexpr int kInsetX = 8;
  return JoinSheets(Place(id, x, y, width, height),
                    std::array{
                        Style(id, FontSize(theme::kMessageFont)),
                        Style(id, Font(kTextFontGuid)),
                        Style(id, MarginX(kInsetX)),
                        Style(id, MarginY((height - theme::kMessageFont) / 2 - 1)),
                        Style(id, TextColor(theme::kText)),
                        Style(id, TextColor(Look::Focused, theme::kText)),
                        Style(id, BackgroundColor(theme::kValueGround)),
                        Style(id, BackgroundColor(Look::Hover, theme::kValueHoverGround)),
                        Style(id, BackgroundColor(Look::Focused, theme::kValueGround)),
                        Style(id, FillColor(theme::kValueGround)),
                        Style(id, FrameColor(theme::kValueGround)),
                        Style(id, FrameColor(Look::Focused, theme::kAccent)),
                        Style(id, DrawFrame(true)),
                        Style(id, Focusable(true)),
                    });
}

// A list of entries that scrolls: white rows on a dark ground, the chosen one in the accent.
constexpr std::array<StyleRecord, 15> ListAt(ElementId id, int x, int y, int width, int height) {
  using namespace style;
  return JoinSheets(Place(id, x, y, width, height),
                    std::array{
                        Style(id, Focusable(true)),
                        Style(id, ListFitsRows(false)),
                        Style(id, FrameColor(theme::kButton)),
                        Style(id, FontSize(theme::kMessageFont)),
                        Style(id, Font(kTextFontGuid)),
                        Style(id, FillColor(theme::kPopupList)),
                        Style(id, RowTextColor(theme::kText)),
                        Style(id, RowTextColor(Look::Hover, theme::kAccent)),
                        Style(id, RowBackgroundColor(theme::kPopupList)),
                        Style(id, RowBackgroundColor(Look::Focused, theme::kOptionFocus)),
                        Style(id, RowBackgroundColor(Look::Hover, theme::kButtonHover)),
                    });
}

// The same, placed by its container.
constexpr std::array<StyleRecord, 15> List(ElementId id, int width, int height) {
  return ListAt(id, 0, 0, width, height);
}

}  // namespace foyer::popup
