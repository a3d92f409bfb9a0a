// The budgets that every kind of page is held to.
#pragma once

#include <functional>

#include "toolkit/views/view.h"

namespace bench {

// Measures and reports building, focus moves, a full redraw, idleness and the stack, on pages that
// `show(content, rows)` builds in the desktop's content view. `more` runs on the 60-row page after the focus
// moves, for what only that kind of page can measure.
void MeasurePage(
    foyer::CView* content, const std::function<void(foyer::CView*, int)>& show,
    const std::function<void()>& more = [] {});

}  // namespace bench
