// How the language and lighting popups look: a short list that drops from its button, on the ground of the
// popups' lists, its rows lit in the accent.
#pragma once

#include <array>

#include "frontend/dialogs/popup_look.h"
#include "frontend/pages/language_popup.h"
#include "toolkit/fonts.h"
#include "toolkit/theme.h"

namespace foyer {

inline constexpr gfx::Color kChoiceRowFocused = 0x991CECFE;
inline constexpr gfx::Color kChoiceRowHover = 0x661CECFE;
inline constexpr int kChoicePopupHeight = 300;

constexpr auto ChoicePopupSheet(int width) {
  using namespace style;
  using enum Look;
  constexpr ChoicePopupElement kRoot = ChoicePopupElement::Root;
  constexpr ChoicePopupElement kList = ChoicePopupElement::List;
  return JoinSheets(Place(kRoot, 0, 0, width, kChoicePopupHeight),
                    Place(kList, 0, 0, width, kChoicePopupHeight),
                    std::array{
                        Style(kList, Focusable(true)),
                        Style(kList, FontSize(14)),
                        Style(kList, Font(kTextFontGuid)),
                        Style(kList, TextColor(theme::kText)),
                        Style(kList, TextColor(Focused, theme::kAccent)),
                        Style(kList, TextColor(Hover, theme::kAccent)),
                        Style(kList, BackgroundColor(0)),
                        Style(kList, FillColor(theme::kPopupList)),
                        Style(kList, FrameColor(theme::kButton)),
                        Style(kList, RowTextColor(theme::kText)),
                        Style(kList, RowTextColor(Focused, theme::kText)),
                        Style(kList, RowTextColor(Hover, theme::kText)),
                        Style(kList, RowBackgroundColor(0)),
                        Style(kList, RowBackgroundColor(Focused, kChoiceRowFocused)),
                        Style(kList, RowBackgroundColor(Hover, kChoiceRowHover)),
                        Style(kList, MarginX(0)),
                        Style(kList, MarginY(0)),
                        Style(kList, CloseOnDrop(true)),
                    });
}

inline constexpr auto kLanguagePopupSheet = ChoicePopupSheet(250);
inline constexpr auto kLedPopupSheet = ChoicePopupSheet(160);

}  // namespace foyer
