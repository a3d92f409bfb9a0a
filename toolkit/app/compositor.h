#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/ref_ptr.h"
#include "platform/gfx/bitmap.h"
#include "toolkit/app/dirty_region.h"
#include "toolkit/views/scene.h"
#include "toolkit/views/view.h"

namespace foyer {

// Keeps the screen equal to the view tree with as little copying as possible. Once per frame it has the
// views that changed paint themselves, composes the dirty rectangles in memory, and sends only those.
class CCompositor {
 public:
  CCompositor();

  // Shows the tree of `root`, whose size is the screen's. False when there is no memory for the screen.
  bool Attach(CView* root, CView* cursor, CView* tool_tip);
  // Stops drawing, and frees every picture.
  void Detach();

  // All are null while detached.
  CView* GetRootView() const { return root_.get(); }
  CView* GetCursorView() const { return cursor_.get(); }
  CView* GetToolTipView() const { return tool_tip_.get(); }

  // The page shown last. It gets the keys while no view has the focus.
  CView* GetPageView() const { return page_.get(); }
  void SetPageView(CView* page) { page_ = page; }

  // Has the view painted again in the next frame.
  void RequestRedraw(CView* view) { view->RequestRedraw(); }
  // Has the view's part of the screen, with its outer margin and its rotation, composed and sent again.
  void InvalidateViewRect(const CView* view);
  void InvalidateRect(const gfx::Rect& area);
  // For when somebody else has drawn on the screen.
  void InvalidateScreen() { InvalidateRect(screen_bounds_); }
  // Has the next frame look for views that changed.
  void RequestFrame();

  gfx::Rect GetScreenBounds() const { return screen_bounds_; }

  // Called when a round finds nothing to draw. The first such round after a frame was drawn completes the
  // first page, whose time the debug log is given, with that of sending the whole screen.
  void NoteCalm();

 private:
  void Render();
  void Draw();
  // Makes the bitmap of the screen's size, if it is not there yet. False when there is no memory for it.
  bool MakeScreenBitmap();
  // The median time of a few full-screen Blts of what the screen shows, in ticks of the time-stamp counter.
  // None when there is no memory for a copy of the screen.
  std::optional<uint64_t> TimeScreenBlt();

  WeakPtr<CView> root_;
  WeakPtr<CView> cursor_;
  WeakPtr<CView> tool_tip_;
  WeakPtr<CView> page_;
  gfx::Rect screen_bounds_;
  // Where a scene that must be composed on the screen's own bitmap is composed, once there is one, and where
  // the bands of any other are.
  gfx::Bitmap screen_;
  gfx::Bitmap band_;
  gfx::Bitmap easel_;  // where views paint; transparent between uses
  bool frame_wanted_ = false;
  bool first_page_pending_ = false;  // from Attach until the first calm round after a frame
  bool drawn_ = false;
  DirtyRegion dirty_;
  Scene scene_;  // holds layers only from a frame's render to its draw
};

CCompositor& GetCompositor();

}  // namespace foyer
