#include "toolkit/widgets/fan/fan_curve_point_layout.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "strings/widgets.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/base/framed_widget.h"

namespace foyer {
namespace {

// The tool tip shows below the pointer, where it fits.
constexpr int kToolTipClearanceX = 115;
constexpr int kToolTipClearanceY = 57;
constexpr int kToolTipDrop = 32;
constexpr int kToolTipWidth = 140;
constexpr int kToolTipHeight = 25;

CFramedWidget* WidgetOf(const CView* view) {
  return view && view->GetListener() ? view->GetListener()->AsFramedWidget() : nullptr;
}

int Degrees(const CView* view) { return static_cast<int>(FanGraph::Editor().DegreesAt(view->GetX())); }
// One past the temperature at the point's right edge.
int RightDegrees(const CView* view) {
  return static_cast<int>(FanGraph::Editor().DegreesAt(view->GetX() + view->GetWidth())) + 1;
}

}  // namespace

void CFanCurvePointLayout::OnChildAdded(CView* container, CView* point) {
  container_ = container;
  point->SetPointerTarget(true);
  point->SetNoParentRelayout(true);
  point->SetId(0);
  if (CFramedWidget* widget = WidgetOf(point)) {
    widget->SetMoveDrag(true);
    widget->GetMoveTracker().SetAxes(DragAxes::Both);
  }
  if (points_.size() < kMostPoints) {
    Point entry{point, std::make_unique<CDeferredUpdateNode>([this] { ConstrainFanPointX(); }),
                std::make_unique<CDeferredUpdateNode>([this] { ConstrainFanPointY(); })};
    point->AddChangeSubscriber(*entry.on_x, ViewChange::X);
    point->AddChangeSubscriber(*entry.on_y, ViewChange::Y);
    points_.push_back(std::move(entry));
  }
  point->SetVisible(false);
}

void CFanCurvePointLayout::OnChildRemoved(CView* /*container*/, CView* point) {
  point->SetPointerTarget(false);
  point->SetNoParentRelayout(false);
  if (CFramedWidget* widget = WidgetOf(point)) {
    widget->GetMoveTracker().EndCapture();
    widget->SetMoveDrag(false);
    // It is pressed as before it was a point.
    point->SetPointerTarget(widget->GetDragScroll() || widget->GetKinetic());
  }
  std::erase_if(points_, [point](const Point& entry) { return entry.view.get() == point; });
}

std::vector<CView*> CFanCurvePointLayout::GetPoints() const {
  std::vector<CView*> views;
  for (const Point& entry : points_)
    if (CView* view = entry.view.get()) views.push_back(view);
  return views;
}

std::optional<size_t> CFanCurvePointLayout::IndexOf(const CView* view) const {
  for (size_t i = 0; i < points_.size(); ++i)
    if (At(i) == view) return i;
  return std::nullopt;
}

void CFanCurvePointLayout::ConstrainFanPointX() {
  CView* const container = container_.get();
  if (!drag_enabled_ || !container) return;
  CView* const point = container->GetLastChild();
  const std::optional<size_t> index = IndexOf(point);
  const auto neighbour = [&](size_t i) { return i < points_.size() ? At(i) : nullptr; };
  CView* const before = index && *index > 0 ? neighbour(*index - 1) : nullptr;
  CView* const after = index ? neighbour(*index + 1) : nullptr;
  constexpr size_t kLastInner = 3;
  if (index && *index <= kLastInner && point->GetVisible() && before && after) {
    std::optional<int> target;
    const int gap = static_cast<int>(kPointGap);
    // The first inner point may reach the first point's temperature, the last the last one's.
    if (*index == 1 && point->GetX() < before->GetX())
      target = Degrees(before);
    else if (*index > 1 && Degrees(point) < RightDegrees(before))
      target = Degrees(before) + gap;
    else if (*index == kLastInner && point->GetX() > after->GetX())
      target = Degrees(after);
    else if (*index < kLastInner && RightDegrees(point) > Degrees(after))
      target = Degrees(after) - gap;
    if (target && *target >= 0) {
      const int x = FanGraph::Editor().XOf(static_cast<uint32_t>(*target));
      if (x != point->GetX()) point->SetX(x);
    }
  }
  Finish(point);
}

void CFanCurvePointLayout::ConstrainFanPointY() {
  CView* const container = container_.get();
  if (!drag_enabled_ || !container) return;
  CView* const point = container->GetLastChild();
  if (!point) return;
  const int top = container->GetY();
  const int bottom = std::max(top, container->GetY() + container->GetHeight() - point->GetHeight());
  if (const int y = std::clamp(point->GetY(), top, bottom); y != point->GetY()) point->SetY(y);

  if (const std::optional<size_t> index = IndexOf(point)) {
    // The duties of the points around the dragged one give way to it, but those of hidden ends do not.
    if (*index > 0) {
      if (CView* first = At(0); first && !first->GetVisible() && first->GetY() < point->GetY())
        point->SetY(first->GetY());
      PushEarlierFanPointsDown(*index, point->GetY());
    }
    if (*index + 1 < points_.size()) {
      if (CView* last = At(points_.size() - 1); last && !last->GetVisible() && last->GetY() > point->GetY())
        point->SetY(last->GetY());
      PushLaterFanPointsUp(*index + 1, point->GetY());
    }
  }
  Finish(point);
}

void CFanCurvePointLayout::PushEarlierFanPointsDown(size_t index, int y) {
  for (size_t i = index; i-- > 0;) {
    CView* earlier = At(i);
    if (!earlier || !earlier->GetVisible() || earlier->GetY() >= y) break;
    earlier->SetY(y);
  }
}

void CFanCurvePointLayout::PushLaterFanPointsUp(size_t index, int y) {
  for (size_t i = index; i < points_.size(); ++i) {
    CView* later = At(i);
    if (!later || !later->GetVisible() || later->GetY() <= y) break;
    later->SetY(y);
  }
}

void CFanCurvePointLayout::Finish(CView* dragged) {
  for (CView* view = container_.get(); view; view = view->GetParent()) {
    if (view->GetListener()) {
      view->RequestRedraw();
      break;
    }
  }
  ShowFanPointToolTip(dragged);
}

void CFanCurvePointLayout::ShowFanPointToolTip(CView* point) const {
  const CFramedWidget* widget = WidgetOf(point);
  CView* const cursor = GetCompositor().GetCursorView();
  CToolTipBox* const tip = GetDesktopWidget().GetToolTip();
  if (!widget || !widget->IsBeingDragged() || !cursor || !tip) return;
  const int x = cursor->GetAbsoluteX();
  const int y = cursor->GetAbsoluteY();
  if (x + kToolTipClearanceX >= gScreenWidth || y + kToolTipClearanceY >= gScreenHeight) return;

  CView& view = *tip->GetView();
  view.SetPosition(x, y + kToolTipDrop);
  view.SetSize(kToolTipWidth, kToolTipHeight);
  tip->SetText(
      Format(OwnText(str::kFanPointTip), Degrees(point), FanGraph::Editor().PercentAt(point->GetY())));
  view.SetVisible(true);
  view.BringToFront();
}

}  // namespace foyer
