/*
 * Passes pointer events that a widget does not override to the same method of its view's parent,
 * which may hand them to its own widget in turn.
 */
#include "toolkit/views/widget.h"

#include "toolkit/views/view.h"

namespace foyer {
namespace {

void PassOn(const CView* view, void (CView::*operation)(const PointerEvent&), const PointerEvent& event) {
  // The event goes up unchanged, and stops where there is no view or no parent.
  if (CView* parent = view ? view->GetParent() : nullptr) (parent->*operation)(event);
}

}  // namespace

CWidget::CWidget(CView* parent) {
  CView::Create(parent)->SetListener(this);
  // This must follow SetListener: view_ is null until the new view has taken this widget.
  parent->NotifyChildAdded(view_);
}

void CWidget::OnPointerDown(const PointerEvent& event) { PassOn(view_, &CView::OnPointerDown, event); }

void CWidget::OnPointerUp(const PointerEvent& event) { PassOn(view_, &CView::OnPointerUp, event); }

void CWidget::OnClick(const PointerEvent& event) { PassOn(view_, &CView::OnClick, event); }

void CWidget::OnMiddleClick(const PointerEvent& event) { PassOn(view_, &CView::OnMiddleClick, event); }

void CWidget::OnPointerOver(const PointerEvent& event) { PassOn(view_, &CView::OnPointerOver, event); }

void CWidget::OnPointerLeave(const PointerEvent& event) { PassOn(view_, &CView::OnPointerLeave, event); }

void CWidget::OnDrop(const PointerEvent& event) { PassOn(view_, &CView::OnDrop, event); }

}  // namespace foyer
