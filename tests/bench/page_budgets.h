// The budgets that every kind of page is held to.
#pragma once

#include <functional>

#include "toolkit/views/view.h"

namespace bench {

// In copies of the screen, but for the long page, which is a multiple of the short one.
struct PageBudgets {
  double build = 80;
  double long_build = 12;
  double focus_move = 3;
  double redraw = 12;
};

// Measures and reports building, focus moves, a full redraw, idleness and the stack, on pages that
// `show(content, rows)` builds in the desktop's content view, and draws. `more` runs on the 60-row page after
// the focus moves, for what only that kind of page can measure.
void MeasurePage(
    foyer::CView* content, const std::function<void(foyer::CView*, int)>& show, const PageBudgets& budgets,
    const std::function<void()>& more = [] {});

}  // namespace bench
