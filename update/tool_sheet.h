// The look that the update tool and the profile tool share.
#pragma once

#include "frontend/nodes/style_sheet.h"
#include "toolkit/theme.h"

namespace foyer::tool_sheet {

using namespace style;

enum Element : uint32_t {
  kPage = 56001,
  kTitle,
  kLabel,
  kLine,
  kPanel,
  kList,
  kButton,
  kStatus,
  kProgress,
};

inline constexpr StyleRecord kSheet[] = {
    Style(kPage, BackgroundColor(theme::kScreen)),
    Style(kTitle, FontSize(theme::kWidgetFont)),
    Style(kTitle, TextColor(theme::kAccent)),
    Style(kLabel, FontSize(theme::kBody)),
    Style(kLabel, TextColor(theme::kAccent)),
    Style(kLine, FontSize(theme::kBody)),
    Style(kLine, TextColor(theme::kText)),
    Style(kPanel, BackgroundColor(theme::kPanel)),
    Style(kList, BackgroundColor(theme::kPanel)),
    Style(kList, TextColor(theme::kText)),
    Style(kList, TextColor(Look::Focused, theme::kAccent)),
    Style(kList, Focusable(true)),
    Style(kButton, TextColor(theme::kText)),
    Style(kButton, TextColor(Look::Focused, theme::kAccent)),
    Style(kButton, Focusable(true)),
    Style(kStatus, TextColor(theme::kAccent)),
    Style(kProgress, BackgroundColor(theme::kPanel)),
    Style(kProgress, TextColor(theme::kAccent)),
};

}  // namespace foyer::tool_sheet
