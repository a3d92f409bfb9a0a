// The cost of the views, the layout and the compositor alone, on a page of rows made of bare labels and
// boxes.
#include <string>

#include "platform/base/format.h"
#include "tests/bench/budget.h"
#include "tests/support/gui/gui.h"
#include "toolkit/app/compositor.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/views/renderer.h"

namespace {

using namespace foyer;
using bench::Copies;
using bench::Report;
using fake::Gui;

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
    canvas.StrokeRoundRect(gfx::Rect{519, 4, 771, 36}, 3, 1,
                           {.color = focused_ ? theme::kAccent : theme::kText});
  }

  bool OnKeyAction(UiAction action) override {
    CKeyNavigator& navigator = GetKeyNavigator();
    navigator.SetFocus(
        navigator.GetFocusTarget(action == UiAction::Up ? FocusTarget::Previous : FocusTarget::Next));
    return true;
  }
  void OnFocusGained() override { ShowFocus(true); }
  void OnFocusLost() override { ShowFocus(false); }

 private:
  void ShowFocus(bool focused) {
    focused_ = focused;
    GetView()->SetBackgroundColor(focused ? gfx::WithAlpha(theme::kAccent, 0x40) : gfx::kTransparent);
  }

  bool focused_ = false;
};

void ShowPage(CView* content, int rows) {
  CView* page = Place(CView::Create(content), content->GetBounds());
  page->SetBackgroundColor(theme::kScreen);
  CView* viewport = Place(CView::Create(page), {10, 100, 790, 700});
  viewport->SetBackgroundColor(gfx::WithAlpha(theme::kPanel, 0x80));
  viewport->SetClipChildren(true);
  CView* list = Place(CView::Create(viewport), {0, 0, 780, 0});
  list->SetAutoHeight(true);
  list->SetLayout(MakeRef<CListLayout>());
  {
    const LayoutBatch batch(list);
    for (int row = 0; row < rows; ++row) MakeWidget<Row>(list, row);
  }
  GetKeyNavigator().FocusFirst();
  Gui::Settle();
}

void Run() {
  const Gui gui;
  CView* content = Gui::OpenDesktop();
  const auto clear = [content] {
    content->RemoveChild(content->GetFirstChild());
    Gui::Settle();
  };
  const double long_page = Copies([content] { ShowPage(content, 600); }, clear);
  const double page = Copies([content] { ShowPage(content, 60); }, clear);
  Report("build and show 60 rows", page, 80, "copies");
  Report("the same with 600 rows", long_page / page, 12, "times that");

  const auto up = [] {
    Gui::Press(efi::ScanCode::Up);
    Gui::TakePixelsSent();
  };
  Report("move the focus one row", Copies([] { Gui::Press(efi::ScanCode::Down); }, up), 3, "copies");
  Report("  pixels sent", 100.0 * Gui::TakePixelsSent() / (1024 * 768), 15, "% of the screen");

  const auto redraw = [content] {
    Renderer::Retire(*content);
    GetCompositor().InvalidateScreen();
    Gui::Settle();
  };
  Report("paint and redraw the whole screen", Copies(redraw), 12, "copies");

  Gui::TakePixelsSent();
  Gui::Wait(Seconds(1));
  Report("a second of idleness", Gui::TakePixelsSent(), 0, "pixels sent");
  Report("peak stack", Gui::PeakStack() / 1024.0, 64, "KiB");
}

const bench::Benchmark kViews("Bare views", Run);

}  // namespace
