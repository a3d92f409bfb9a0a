#pragma once

#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

namespace foyer {

// What the renderer remembers of a view from one frame to the next.
struct Surface {
  gfx::Rect CanvasArea() const { return canvas.bounds().Translated(canvas_origin.x, canvas_origin.y); }
  // Where the view has anything to show: its ground, its fills, its canvas and its text.
  gfx::Rect PaintedArea() const {
    const gfx::Rect laid = fills.Bounds().Union(CanvasArea()).Union(texts.Bounds());
    return gfx::AlphaOf(ground) == 0 ? laid : ground_area.Union(laid);
  }

  // A background colour, or else the first fill that the view painted, and the fills after it, are only
  // noted here, and laid in turn under the canvas, so a plain panel needs no pixels, whatever its size.
  gfx::Color ground = gfx::kTransparent;
  gfx::Rect ground_area;  // in the view
  // Whether the view was last painted to be laid opaque and upright, and whether any fill, the ground among
  // them, or any text was then noted rather than painted.
  bool painted_plain = false;
  bool fills_noted = false;
  // Whatever else the view painted, cropped, and where in the view that lies.
  gfx::Bitmap canvas;
  gfx::Point canvas_origin;
  // The part of the view that was painted: all of it, unless it is larger than the screen.
  gfx::Rect window;

  // Whether the last frame reached the view at all, and where its own pixels went.
  bool in_scene = false;
  gfx::Rect footprint;
  // Of a view that blurs what lies behind it, whose footprint is the whole screen: where its own pixels went.
  gfx::Rect own_footprint;

  // The view with its descendants, while it caches its subtree.
  std::unique_ptr<gfx::Bitmap> subtree;
  bool subtree_valid = false;

  // The layers that the view and its descendants added to a scene, and what they inherited there.
  struct Record {
    uint32_t scene = 0;  // none: nothing recorded
    size_t first_layer = 0;
    size_t layers = 0;
    gfx::Point origin;
    gfx::Rect clip;
    uint8_t alpha = 0;
  };
  Record record;

  // Last, as only the views that paint look at them: the fills laid after the ground, and the text laid
  // over the canvas, in the view.
  gfx::Underlay fills;
  gfx::TextRuns texts;
};

}  // namespace foyer
