// The cost of the views, the layout and the compositor alone, on a page of rows made of bare labels and
// boxes.
#include <string>

#include "platform/base/format.h"
#include "tests/bench/budget.h"
#include "tests/bench/page_budgets.h"
#include "tests/support/gui/gui.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/views/list_layout.h"

namespace {

using namespace foyer;
using fake::Gui;

// Returns the view so that a placement can be chained, as Row and ShowPage do.
CView* Place(CView* view, const gfx::Rect& rect) {
  view->SetPosition(rect.left, rect.top);
  view->SetSize(rect.width(), rect.height());
  return view;
}

class Row : public CWidget {
 public:
  Row(CView* parent, int number) : CWidget(parent) {
    GetView()->SetSize(780, 40);
    GetView()->SetColor(theme::kText);
    auto* title = MakeWidget<CTextLabel>(GetView());
    Place(title->GetView(), {10, 0, 500, 40});
    title->SetText(Format(u"The setting with the number %d", number));
    auto* value = MakeWidget<CTextLabel>(GetView());
    Place(value->GetView(), {520, 5, 770, 35})->SetBackgroundColor(theme::kPanel);
    value->SetText(u"Enabled");
    GetKeyNavigator().Register(GetView(), true);
  }

  void Paint(gfx::Canvas& canvas) override {
    // The frame runs one pixel outside the value's label at {520, 5, 770, 35}, so the label's own
    // background does not cover it.
    canvas.StrokeRoundRect(gfx::Rect{519, 4, 771, 36}, 3, 1,
                           {.color = focused_ ? theme::kAccent : theme::kText});
  }

  bool OnKeyAction(UiAction action) override {
    CKeyNavigator& navigator = GetKeyNavigator();
    // Every action but Up moves on to the next row, and all of them count as handled.
    navigator.SetFocus(
        navigator.GetFocusTarget(action == UiAction::Up ? FocusTarget::Previous : FocusTarget::Next));
    return true;
  }
  void OnFocusGained() override { ShowFocus(true); }
  void OnFocusLost() override { ShowFocus(false); }

 private:
  void ShowFocus(bool focused) {
    // Paint picks the frame's colour from this flag, while the row's tint is a property of its
    // view.
    focused_ = focused;
    GetView()->SetBackgroundColor(focused ? gfx::WithAlpha(theme::kAccent, 0x40) : gfx::kTransparent);
  }

  bool focused_ = false;
};

void ShowPage(CView* content, int rows) {
  // The page must be the content's first child, since that is the one MeasurePage removes between
  // builds.
  CView* page = Place(CView::Create(content), content->GetBounds());
  page->SetBackgroundColor(theme::kScreen);
  CView* viewport = Place(CView::Create(page), {10, 100, 790, 700});
  viewport->SetBackgroundColor(gfx::WithAlpha(theme::kPanel, 0x80));
  viewport->SetClipChildren(true);
  // The height starts at 0 and follows the rows: 60 of them at 40 each need at least 2400, of
  // which the viewport shows 600.
  CView* list = Place(CView::Create(viewport), {0, 0, 780, 0});
  list->SetAutoHeight(true);
  list->SetLayout(MakeRef<CListLayout>());
  {
    // The batch closes before the focus is set and the screen settles, so both find the rows laid
    // out.
    const LayoutBatch batch(list);
    for (int row = 0; row < rows; ++row) MakeWidget<Row>(list, row);
  }
  GetKeyNavigator().FocusFirst();
  Gui::Settle();
}

void Run() {
  const Gui gui;
  bench::MeasurePage(Gui::OpenDesktop(), ShowPage, {});
}

const bench::Benchmark kViews("Bare views", Run);

}  // namespace
