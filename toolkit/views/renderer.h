#pragma once

#include <cstdint>

#include "platform/gfx/bitmap.h"
#include "toolkit/app/dirty_region.h"
#include "toolkit/views/scene.h"
#include "toolkit/views/view.h"

namespace foyer {

// One walk over a view tree. It has the dirty views paint, lists what can be seen, and finds what changed on
// the screen by comparing each view with the last frame, so no setter has to work that out.
class Renderer {
 public:
  // Views paint on `easel`, which is as large as the screen, and transparent before and after.
  Renderer(Scene& scene, DirtyRegion& dirty, gfx::Bitmap& easel)
      : scene_(scene), dirty_(dirty), easel_(easel) {}

  void Render(CView& root);

  // Takes a view and its descendants out of the picture, frees their pixels and returns where they were.
  static gfx::Rect Retire(CView& view);

 private:
  // What a view inherits from its ancestors.
  struct Place {
    gfx::Point origin;
    gfx::Rect clip;
    uint8_t alpha = gfx::kOpaque;
    int rotation = Scene::kUpright;
  };

  // Where a subtree that moved as a whole was, and is.
  struct Move {
    gfx::Rect from;
    gfx::Rect to;
  };

  // Retire, from within a walk, which records the ancestors again.
  static gfx::Rect RetireSubtree(CView& view);

  void Visit(CView& view, const Place& parent);
  void Walk(CView& view, const Place& parent);
  // Adds what a subtree in which nothing changed, inheriting what it inherited then, added to the last
  // scene. False when it cannot.
  bool Reuse(CView& view, const Place& parent);
  void VisitChildren(CView& view, const Place& place);
  // Takes a view that shows nothing out of the picture, and notes where it was.
  void LeaveOut(CView& view);
  // The last child of the view whose opaque ground hides everything of the children before it.
  CView* LastCover(const CView& view, const Place& place) const;
  void Show(CView& view, const Place& place);
  void ShowCached(CView& view, const Place& place);
  // Adds the view's own pixels to the scene, and returns their footprint.
  gfx::Rect AddSurface(CView& view, const Place& place);
  // Notes where the view's pixels went, and what of the screen that leaves to draw again.
  void PlaceFootprint(CView& view, const gfx::Rect& own_pixels);
  void SetFootprint(Surface& surface, const gfx::Rect& footprint);

  // Brings the surface up to date for the part that can be seen, and returns the part of the view that
  // changed. Fills are noted apart from the canvas only while it is `laid_plain`, opaque and upright: faded,
  // a fill noted apart would show through what the view painted over it.
  gfx::Rect Refresh(CView& view, const gfx::Rect& seen, bool laid_plain);
  // With `fills` and `texts` set, the view's fills may be handed over to them, to be laid under its canvas,
  // and its text, to be laid over it.
  void PaintOnEasel(CView& view, gfx::Color ground, gfx::Underlay* fills, gfx::TextRuns* texts);
  gfx::Rect TakeFromEasel(CView& view);

  Scene& scene_;
  DirtyRegion& dirty_;
  gfx::Bitmap& easel_;
  gfx::Rect limit_;  // what lies wholly outside is not shown, and nor are its descendants
  Move* move_ = nullptr;
  // Only a walk over the whole screen keeps what it added, for the next one.
  bool records_ = true;
};

}  // namespace foyer
