#include "toolkit/widgets/fan/fan_curve_editor.h"

#include "platform/gfx/canvas.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/fan/fan_curve_path.h"

namespace foyer {
namespace {

std::array<gfx::Point, kFanCurvePoints> PointsOf(const FanCurveBlock& block) {
  std::array<gfx::Point, kFanCurvePoints> points;
  for (size_t i = 0; i < kFanCurvePoints; ++i)
    points[i] = {static_cast<int>(block.temperatures[i]), static_cast<int>(block.duties[i])};
  return points;
}

uint32_t Pixel(int value) { return static_cast<uint32_t>(std::max(value, 0)); }

}  // namespace

CFanCurveEditor::CFanCurveEditor(CView* parent)
    : CWidgetBase(parent), points_(CView::Create(GetFrameBody())), layout_(MakeRef<CFanCurvePointLayout>()) {
  GetFrameBody()->SetPointerTarget(true);
  points_->SetPointerTarget(true);
  points_->SetLayout(layout_);
}

void CFanCurveEditor::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    if (const auto block = style::FanCurve.Read(property); block && *block)
      SetRecord(*static_cast<const FanCurveRecord*>(*block));
    style::ChartLeftMargin.Store(property, left_margin_);
    style::ChartTopMargin.Store(property, top_margin_);
  }
}

void CFanCurveEditor::SetRecord(const FanCurveRecord& record) {
  record_ = record;
  fan_stop_ = record.fan_stop != 0;
  programming_ = record.programming;
  fan_type_ = record.fan_type;
  GetView()->RequestRedraw();
}

void CFanCurveEditor::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  points_->SetWidth(GetFrameBody()->GetWidth());
}

void CFanCurveEditor::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  points_->SetHeight(GetFrameBody()->GetHeight());
}

void CFanCurveEditor::SetMode(FanProfile profile) {
  profile_ = profile;
  const std::vector<CView*> points = layout_->GetPoints();
  const bool manual = profile == FanProfile::Manual;
  for (size_t i = 0; i < points.size(); ++i) points[i]->SetVisible(manual && i > 0 && i + 1 < points.size());
  layout_->SetDragEnabled(manual);
  GetView()->RequestRedraw();
}

FanCurveBlock CFanCurveEditor::GetPoints() const {
  FanCurveBlock pixels;
  const std::vector<CView*> points = layout_->GetPoints();
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i) {
    pixels.temperatures[i] = Pixel(points[i]->GetX());
    pixels.duties[i] = Pixel(points[i]->GetY());
  }
  return pixels;
}

void CFanCurveEditor::MovePoints(const FanCurveBlock& pixels) {
  const std::vector<CView*> points = layout_->GetPoints();
  // Moving them one by one would have each pushed by the others.
  const bool drag = layout_->GetDragEnabled();
  layout_->SetDragEnabled(false);
  for (size_t i = 0; i < std::min(points.size(), kFanCurvePoints); ++i)
    points[i]->SetPosition(static_cast<int>(pixels.temperatures[i]), static_cast<int>(pixels.duties[i]));
  GetDeferredUpdateList().Flush();
  layout_->SetDragEnabled(drag);
  GetView()->RequestRedraw();
}

void CFanCurveEditor::SavePoints() {
  record_.manual = GetPoints();
  record_.fan_stop = fan_stop_;
  record_.programming = programming_;
  if (profile_ == FanProfile::Manual) modified_ = false;
}

void CFanCurveEditor::RestorePoints() {
  if (profile_ != FanProfile::Manual) return;
  MovePoints(record_.manual);
  SavePoints();
}

void CFanCurveEditor::OnPointerUp(const PointerEvent& /*event*/) {
  GetView()->RequestRedraw();
  if (CToolTipBox* tip = GetDesktopWidget().GetToolTip()) {
    CView& view = *tip->GetView();
    view.SetPosition(0, 0);
    view.SetSize(0, 0);
    view.SetVisible(false);
    view.SendToBack();
  }
  modified_ = true;
  if (HasOwner()) Notify({.code = WidgetEventCode::Activated});
}

void CFanCurveEditor::Paint(gfx::Canvas& canvas) {
  CWidgetBase::Paint(canvas);
  if (layout_->TakeSaveRequest()) SavePoints();
  if (layout_->GetPoints().empty()) return;

  const ChartFrame frame{left_margin_, top_margin_, GetView()->GetWidth(), GetFrameBody()->GetHeight()};
  const auto stroke = [&](std::span<const gfx::PointF> line, gfx::Color color) {
    canvas.DrawPolyline(line, theme::kFanEditorLine, {.color = color, .anti_alias = false});
  };
  if (profile_ != FanProfile::Manual) {
    if (const FanCurveBlock* curve = CurveOf(record_, profile_))
      stroke(CurvePoints(*curve, frame), theme::kFanCurve);
    return;
  }
  stroke(ManualCurvePoints(PointsOf(record_.manual), fan_stop_, frame), theme::kFanSavedCurve);
  stroke(ManualCurvePoints(PointsOf(GetPoints()), fan_stop_, frame), theme::kFanLiveCurve);
}

}  // namespace foyer
