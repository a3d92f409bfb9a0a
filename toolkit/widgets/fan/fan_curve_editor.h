#pragma once

#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/fan/fan_curve.h"
#include "toolkit/widgets/fan/fan_curve_point_layout.h"

namespace foyer {

// The fan page's graph: the curve of the chosen profile, and in the Manual profile the saved curve under one
// that follows the three inner points as the pointer drags them. Its owner puts five point widgets into its
// body, and hears Activated when a drag ends. Everything is in the pixels of FanGraph::Editor(), from the
// record's block: x for temperatures, y for duties.
class CFanCurveEditor final : public CWidgetBase {
 public:
  explicit CFanCurveEditor(CView* parent);

  CView* GetBodyView() override { return points_; }
  void ApplyProperties(PropertyList properties) override;
  void Paint(gfx::Canvas& canvas) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKeyAction(UiAction /*action*/) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(ViewEvent event) override { GetView()->PostEventToAncestors(event); }

  // Only the Manual profile shows its inner points, and lets them be dragged.
  void SetMode(FanProfile profile);
  FanProfile GetMode() const { return profile_; }
  // Where the points are now.
  FanCurveBlock GetPoints() const;
  // Puts the points there; the first five of the block's values are x, the others y.
  void MovePoints(const FanCurveBlock& pixels);
  // Keeps the points' places, the fan-stop flag and the programming form in the record.
  void SavePoints();
  // In the Manual profile: moves the points back to where they were saved.
  void RestorePoints();

  const FanCurveRecord& GetRecord() const { return record_; }
  void SetRecord(const FanCurveRecord& record);
  bool GetFanStop() const { return fan_stop_; }
  void SetFanStop(bool on) { fan_stop_ = on; }
  FanProgramming GetProgramming() const { return programming_; }
  void SetProgramming(FanProgramming programming) { programming_ = programming; }
  FanType GetFanType() const { return fan_type_; }
  // A drag has ended since the points were last saved.
  bool IsModified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }
  CFanCurvePointLayout& GetPointLayout() { return *layout_; }

 private:
  CView* points_;
  RefPtr<CFanCurvePointLayout> layout_;
  int left_margin_ = 0;
  int top_margin_ = 0;
  FanCurveRecord record_;
  FanProfile profile_ = FanProfile::Manual;
  bool fan_stop_ = false;
  FanProgramming programming_ = FanProgramming::TwoSlope;
  FanType fan_type_ = FanType::Cpu;
  bool modified_ = false;
};

}  // namespace foyer
