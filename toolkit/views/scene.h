#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "toolkit/views/view.h"

namespace foyer {

// The bounding box of a turned rectangle, with a pixel of room for its smoothed edges.
gfx::Rect RotatedBounds(const gfx::Rect& rect, int degrees, gfx::Point pivot);

// A view tree flattened for one frame: only what can be seen, from the bottom to the top.
class Scene {
 public:
  // A turn about a point, after which the turn of an enclosing view may follow.
  struct Rotation {
    int degrees;
    gfx::Point pivot;
    int outer;
  };
  static constexpr int kUpright = -1;

  struct Layer {
    enum class Kind : uint8_t { Surface, Subtree, BlurBehind };

    // Whether nothing under the layer shows anywhere in an area of the screen.
    bool Hides(const gfx::Rect& area) const;
    // Where nothing under the layer shows.
    gfx::Rect OpaqueArea() const;
    gfx::Color Ground() const { return folded_ground.value_or(surface->ground); }

    Kind kind;
    RefPtr<CView> view;  // keeps `surface` alive
    const Surface* surface;
    gfx::Rect bounds;     // of the view, before any rotation
    gfx::Rect footprint;  // nothing outside it is touched
    uint8_t alpha;
    int rotation;
    // A see-through ground laid over the one opaque colour beneath it, once for the whole frame.
    std::optional<gfx::Color> folded_ground = {};
  };

  void Add(Layer layer) { layers_.push_back(std::move(layer)); }
  // The number of the scene being built, never 0, and the number of the last scene cleared, whose layers
  // it keeps without holding their views.
  uint32_t number() const { return number_; }
  uint32_t kept_number() const { return kept_number_; }
  // Adds again `count` layers of the last scene cleared, from `first` on, whose views must still be in the
  // tree as they were. False, adding nothing, when one of them is turned.
  bool AddKept(size_t first, size_t count);
  // Returns the number by which layers and inner rotations refer to it.
  int AddRotation(const Rotation& rotation);
  void Clear();
  std::span<const Layer> layers() const { return layers_; }

  // The bounds of a rectangle after a rotation and all of its outer ones. Every view is mapped in every
  // frame, and nearly all of them stand upright.
  gfx::Rect Map(const gfx::Rect& rect, int rotation) const {
    return rotation == kUpright ? rect : MapTurned(rect, rotation);
  }
  // Blends each see-through ground over the opaque ground beneath it, where nothing else lies between, so
  // that it is laid as one colour and hides what is under it. Drawing gives the same pixels with or without.
  void FoldSeeThroughGrounds();
  // A blur spreads every change, so such a scene is only ever drawn whole.
  bool HasBlur() const;
  bool HasTurns() const { return !rotations_.empty(); }

  // Composes one area of the screen over `ground`, into a target whose top left corner lies at `origin` on
  // the screen. Every large layer is drawn only where no opaque layer above it hides it, and a layer hidden
  // there wholly costs nothing. A scene with turns is composed with the origin at the screen's.
  void Draw(gfx::Bitmap& target, const gfx::Rect& area, gfx::Color ground, gfx::Point origin = {}) const;

 private:
  gfx::Rect MapTurned(const gfx::Rect& rect, int rotation) const;
  void Rotate(gfx::Canvas& canvas, int rotation) const;
  void DrawLayer(gfx::Canvas& canvas, const Layer& layer) const;

  std::vector<Layer> layers_;
  std::vector<Rotation> rotations_;

  // Room that each Draw starts from empty, kept for the next, since a frame draws many bands.
  struct Exposure {
    const Layer* layer;
    size_t first_piece;
    size_t pieces;  // none: the layer is drawn whole
  };
  struct DrawScratch {
    std::vector<Exposure> exposures;
    std::vector<gfx::Rect> pieces;
    std::vector<gfx::Rect> hidden;  // by the layers looked at so far
    std::vector<gfx::Rect> cut;
  };
  mutable DrawScratch scratch_;

  struct KeptLayer {
    Layer layer;  // without its view
    CView* view;
  };
  std::vector<KeptLayer> kept_;
  uint32_t number_ = 1;
  uint32_t kept_number_ = 0;
};

}  // namespace foyer
