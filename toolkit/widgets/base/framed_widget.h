#pragma once

#include <memory>

#include "platform/gfx/color.h"
#include "toolkit/theme.h"
#include "toolkit/views/view.h"
#include "toolkit/views/widget.h"
#include "toolkit/widgets/motion/kinetic_scroller.h"

namespace foyer {

// How a framed widget is painted. Its view's flags choose which of shadow, outline and fill appear.
struct Frame {
  // Of the body view within the widget's view, on either side.
  int margin_x = 30;
  int margin_y = 30;
  // Of the painted rectangle within the widget's view, on every side.
  int inset = 10;
  int corner_radius = 5;
  gfx::Color fill_color = theme::kFrameFill;
  gfx::Color frame_color = theme::kFrameOutline;
  gfx::Color shadow_color = theme::kFrameShadow;
};

// A widget with a painted frame around a body view, which the pointer can be allowed to move.
class CFramedWidget : public CWidget {
 public:
  // The new view is the last child of `parent`, whose layout hears of it once the frame is complete.
  explicit CFramedWidget(CView* parent, const Frame& frame = {});

  const Frame& GetFrame() const { return frame_; }
  // Each redraws if it is a change.
  void SetFrameColor(gfx::Color color) { Recolor(frame_.frame_color, color); }
  void SetFillColor(gfx::Color color) { Recolor(frame_.fill_color, color); }

  // The child view inside the margins, which clips what is put into it.
  CView* GetFrameBody() const { return body_; }

  // What a press does, of which the first that is switched on wins; with none it goes to the parent view.
  // A move drag raises the widget above its siblings and has it follow the pointer.
  bool GetMoveDrag() const { return move_drag_; }
  void SetMoveDrag(bool on) { move_drag_ = on; }
  // A drag scroll has it follow the pointer where it is, within the bounds of the scroll tracker.
  bool GetDragScroll() const { return drag_scroll_; }
  void SetDragScroll(bool on) { drag_scroll_ = on; }
  // A kinetic drag does the same through the scroller, and ends in a fling.
  bool GetKinetic() const { return kinetic_; }
  void SetKinetic(bool on) { kinetic_ = on; }

  // All three start with both axes, no bounds, and the widget's view as their target.
  CDragTracker& GetMoveTracker() { return GetMotion().move_tracker; }
  CDragTracker& GetScrollTracker() { return GetMotion().scroll_tracker; }
  CKineticScroller& GetScroller() { return GetMotion().scroller; }
  // True from the press of a move drag to its release.
  bool IsBeingDragged() const { return motion_ && motion_->move_tracker.IsActive(); }

  void Paint(gfx::Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // These keep the body view at the view's size less the margins.
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  CFramedWidget* AsFramedWidget() final { return this; }

 private:
  // Few widgets are ever dragged, so this is made on first use.
  struct Motion {
    explicit Motion(CView* view)
        : move_tracker(DragAxes::Both, view),
          scroll_tracker(DragAxes::Both, view),
          scroller(DragAxes::Both, view) {}

    CDragTracker move_tracker;
    CDragTracker scroll_tracker;
    CKineticScroller scroller;
  };

  Motion& GetMotion();
  // Whether any of the shadow is left to see once the frame is drawn over it.
  bool ShadowShows() const;
  void Recolor(gfx::Color& field, gfx::Color color);

  Frame frame_;
  CView* body_ = nullptr;
  bool move_drag_ = false;
  bool drag_scroll_ = false;
  bool kinetic_ = false;
  std::unique_ptr<Motion> motion_;
};

}  // namespace foyer
