// The header buttons' tool tips: the desktop's one tip box, placed below the pointer and kept on the screen,
// shown while the pointer is over a button of the page on screen and hidden when it leaves or the button is
// activated.
#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

// Tool tips: placed below the pointer, and kept on the screen. Lengths are of the design screen.
constexpr int kTipWidth = 115, kTipHeight = 25, kTipReachX = 115, kTipReachY = 57, kTipBelow = 32,
              kTipFromRight = 125, kTipAbove = 8;

void ShowToolTip(StringId text, bool keep_inside) {
  CToolTipBox* tip = GetDesktopWidget().GetToolTip();
  if (!tip) return;
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  int x = pointer.x;
  const int y = pointer.y;
  const int width = gScreenWidth, height = gScreenHeight;
  const bool fits = x + ScaleX(kTipReachX) < width && y + ScaleY(kTipReachY) < height;
  if (!fits && !keep_inside) {
    tip->GetView()->BringToFront();
    return;
  }
  // Near the right edge it moves left.
  if (x + ScaleX(kTipReachX) >= width) x = width - ScaleX(kTipFromRight);
  CView* view = tip->GetView();
  view->SetPosition(x, y + ScaleY(kTipBelow));
  view->SetSize(ScaleX(kTipWidth), ScaleY(kTipHeight));
  view->SetVisible(true);
  tip->SetText(OwnText(text));
  // Near the bottom, or when its text wraps below the screen, it goes above the pointer.
  if (y + ScaleY(kTipReachY) >= height || view->GetY() + view->GetHeight() > height)
    view->SetY(std::max(0, y - view->GetHeight() - ScaleY(kTipAbove)));
  view->BringToFront();
}

void HideToolTip() {
  if (CToolTipBox* tip = GetDesktopWidget().GetToolTip(); tip && tip->GetView()->GetVisible()) {
    tip->GetView()->SetVisible(false);
    tip->GetView()->RequestRedraw();
  }
}
}  // namespace

void FollowHeaderToolTip(StringId tip, bool keep_inside, const BoundValue& argument) {
  if (Activated(argument)) return HideToolTip();
  const std::optional<bool> entered = PointerEntered(argument);
  if (!entered) return;
  // While a popup stands over the page its buttons give no tip.
  if (*entered && tip && gShownTree == CurrentRun().gCurrentPageRoot) ShowToolTip(tip, keep_inside);
  if (!*entered) HideToolTip();
}

}  // namespace foyer
