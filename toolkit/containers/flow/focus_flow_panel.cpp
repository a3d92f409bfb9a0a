/*
 * Gives a group of widgets its size, its focus cycle and its highlight. Sizes come from the packed
 * layout, which calls FitToContent after each pass; under auto height the measured height is then
 * set on the content, the backdrop and the frame body. Focus and pointer events end in LightUp or
 * Darken, and focus_within_ keeps a group with the focus lit when the pointer leaves. placement_
 * decides both which keys cycle among the children and which corner the layout packs from.
 */
#include "toolkit/containers/flow/focus_flow_panel.h"

#include "toolkit/app/application.h"

namespace foyer {
namespace {

// Above and below the backdrop.
constexpr int kBackdropInset = 3;

}  // namespace

CFocusFlowPanel::CFocusFlowPanel(CView* parent)
    : CWidgetBase(parent), content_(CView::Create(GetFrameBody())) {
  GetFrameBody()->SetClipChildren(false);
  content_->SetLayout(layout_);
  // At once rather than at the end of the round, so that a page of rows is laid out within its owner's batch.
  layout_->on_laid_out = [this] { FitToContent(); };
}

void CFocusFlowPanel::ApplyProperties(PropertyList properties) {
  {
    const LayoutBatch batch(content_);
    CWidgetBase::ApplyProperties(properties);
    for (const WidgetProperty& property : properties) style::Placement.Store(property, placement_);
    layout_->SetGaps(GetStyle().layout);
    layout_->SetCorner(placement_ == placement::kFromRight ? CPackedFlowLayout::Corner::BottomRight
                                                           : CPackedFlowLayout::Corner::TopLeft);
    content_->RequestLayout();
  }
  GetView()->AutoSize();
}

void CFocusFlowPanel::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  content_->SetWidth(GetFrameBody()->GetWidth());
  if (backdrop_) FitBackdrop();
}

void CFocusFlowPanel::OnHeightChanged() {
  // Under auto height the height is a result of the children, set through FitToContent, so a
  // change of the view's own height is not fed back inward.
  if (!GetView()->GetAutoHeight()) SetInnerHeight(GetView()->GetHeight());
}

// The panel's own view then fits itself to the body.
void CFocusFlowPanel::FitToContent() {
  const int height = layout_->GetContentHeight();
  // Packing from the bottom right follows the height, so setting it can bring on another layout.
  // An unchanged measurement ends that round here.
  if (GetView()->GetAutoHeight() && height != content_->GetHeight()) SetInnerHeight(height);
}

void CFocusFlowPanel::SetInnerHeight(int height) {
  content_->SetHeight(height);
  // FitBackdrop reads the content's height, so it has to come after the content is resized.
  if (backdrop_) FitBackdrop();
  GetFrameBody()->SetHeight(height);
}

CView& CFocusFlowPanel::GetBackdrop() {
  if (!backdrop_) {
    backdrop_ = CView::Create(GetFrameBody());
    GetFrameBody()->SendChildToBack(backdrop_);
    // The size handlers skip a backdrop that does not exist yet, so a new one must be fitted at
    // once.
    FitBackdrop();
  }
  return *backdrop_;
}

void CFocusFlowPanel::FitBackdrop() {
  backdrop_->SetPosition(0, kBackdropInset);
  // A content height of 40 gives a backdrop 34 high, reaching from 3 to 37.
  backdrop_->SetSize(GetFrameBody()->GetWidth(), content_->GetHeight() - 2 * kBackdropInset);
}

void CFocusFlowPanel::OnEvent(ViewEvent event) {
  const bool cycles = placement_ != placement::kPassKeys;
  switch (event) {
    case ViewEvent::ChildResized:
      if (GetView()->GetParent() && GetView()->GetParent()->GetLayout()) PassOnResize();
      return;
    case ViewEvent::Left:
      // The key is used up even if Cycle finds no view to focus.
      if (cycles) return Cycle(FocusDirection::Backward);
      break;
    case ViewEvent::Right:
      if (cycles) return Cycle(FocusDirection::Forward);
      break;
    case ViewEvent::NextField:
      // With kCycle and kFromRight, Tab still goes to the ancestors; only Left and Right stay in
      // the group.
      if (placement_ == placement::kCycleWithTab) return Cycle(FocusDirection::Forward);
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      return OnFocusWithin(true);
    case ViewEvent::FocusLost:
      GetView()->PostEventToAncestors(event);
      return OnFocusWithin(false);
    case ViewEvent::PointerEntered:
      return LightUp(focus_within_ ? Look::Focused : Look::Hover);
    case ViewEvent::PointerLeft:
      if (!focus_within_) Darken();
      return;
    default:
      break;
  }
  GetView()->PostEventToAncestors(event);
}

void CFocusFlowPanel::Cycle(FocusDirection direction) {
  if (CView* target = FindFocusNeighbour(GetView()->GetFocusScope(), direction, true)) {
    GetGuiApplication().SetFocusView(target);
  }
}

// The owner comes last, because it may move the focus again.
void CFocusFlowPanel::OnFocusWithin(bool entered) {
  focus_within_ = entered;
  if (entered) {
    LightUp(Look::Focused);
  } else {
    Darken();
  }
  Notify({.code = WidgetEventCode::FocusWithin, .detail = entered ? EventDetail::None : EventDetail::Left});
}

void CFocusFlowPanel::LightUp(Look look) {
  const WidgetStyle& style = GetStyle();
  // A focused image takes the place of the colours, for hover too, and no backdrop is made for it.
  if (style.Images()[Look::Focused].IsSet()) return style.Images()[Look::Focused].ShowIn(GetView());
  const gfx::Color color = style.background_colors[look];
  GetBackdrop().SetBackgroundColor(color != kUnsetColor ? color : style.background_colors[Look::Focused]);
}

void CFocusFlowPanel::Darken() {
  if (GetStyle().Images()[Look::Focused].IsSet()) GetView()->SetDrawBackgroundImage(false);
  // Cleared even when an image is set, since a backdrop may remain from an earlier style without
  // one.
  if (backdrop_) backdrop_->SetBackgroundColor(gfx::kTransparent);
}

}  // namespace foyer
