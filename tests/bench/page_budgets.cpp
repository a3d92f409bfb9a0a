/*
 * Times a page that the caller builds, from its first showing to idling, and reports each figure
 * against its budget. The steps share one page and one count of pixels sent, so their order
 * matters: the 60-row page is built last and stays up for the focus moves, `more`, the redraw and
 * the idle second.
 */
#include "tests/bench/page_budgets.h"

#include "tests/bench/budget.h"
#include "tests/support/gui/gui.h"
#include "toolkit/app/compositor.h"
#include "toolkit/views/renderer.h"

namespace bench {

using namespace foyer;
using fake::Gui;

void MeasurePage(CView* content, const std::function<void(CView*, int)>& show, const PageBudgets& budgets,
                 const std::function<void()>& more) {
  const auto clear = [content] {
    content->RemoveChild(content->GetFirstChild());
    Gui::Settle();
  };
  const Timing long_page = Copies([&] { show(content, 600); }, clear);
  const Timing page = Copies([&] { show(content, 60); }, clear);
  Report("build and show 60 rows", page, budgets.build);
  ReportMultiple("the same with 600 rows", long_page, page, budgets.long_build);

  const auto up = [] {
    Gui::Press(efi::ScanCode::Up);
    Gui::TakePixelsSent();
  };
  Report("move the focus one row", Copies([] { Gui::Press(efi::ScanCode::Down); }, up), budgets.focus_move);
  // The limit of 15% is about 117965 of the 786432 pixels; `up` empties the count, so earlier
  // moves are not in it.
  Report("  pixels sent", 100.0 * Gui::TakePixelsSent() / (1024 * 768), 15, "% of the screen");
  more();

  const auto redraw = [content] {
    Renderer::Retire(*content);
    GetCompositor().InvalidateScreen();
    Gui::Settle();
  };
  Report("paint and redraw the whole screen", Copies(redraw), budgets.redraw);

  Gui::TakePixelsSent();
  Gui::Wait(Seconds(1));
  Report("a second of idleness", Gui::TakePixelsSent(), 0, "pixels sent");
  Report("peak stack", Gui::PeakStack() / 1024.0, 64, "KiB");
}

}  // namespace bench
