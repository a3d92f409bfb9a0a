#include "toolkit/views/scene.h"

#include <algorithm>

#include "platform/gfx/blur.h"
#include "platform/gfx/transform.h"

namespace foyer {
namespace {

constexpr int kBlurBehindRadius = 10;
// Only a layer at least this large is looked for among those above: for a smaller one the search would cost
// more than the drawing that it saves.
constexpr int kCoverSearchPixels = 128 * 128;

// A part hidden by a layer above is drawn around when it leaves at most this many pieces; beyond that the
// pieces would cost more to draw than the pixels that they save.
constexpr size_t kMostPieces = 16;

gfx::Rect CanvasBounds(const Scene::Layer& layer) {
  const Surface& surface = *layer.surface;
  return surface.CanvasArea().Translated(layer.bounds.left, layer.bounds.top);
}

// Laid straight and whole over what is beneath.
bool IsPlain(const Scene::Layer& layer) {
  return layer.kind == Scene::Layer::Kind::Surface && layer.alpha == gfx::kOpaque &&
         layer.rotation == Scene::kUpright;
}

int64_t PixelsOf(const gfx::Rect& rect) { return int64_t{rect.width()} * rect.height(); }

// Takes `hidden` out of the pieces, each of which becomes at most four.
void CutOut(std::vector<gfx::Rect>& pieces, const gfx::Rect& hidden) {
  std::vector<gfx::Rect> kept;
  for (const gfx::Rect& piece : pieces) {
    const gfx::Rect cut = piece.Intersection(hidden);
    if (cut.empty()) {
      kept.push_back(piece);
      continue;
    }
    const gfx::Rect around[] = {{piece.left, piece.top, piece.right, cut.top},
                                {piece.left, cut.bottom, piece.right, piece.bottom},
                                {piece.left, cut.top, cut.left, cut.bottom},
                                {cut.right, cut.top, piece.right, cut.bottom}};
    for (const gfx::Rect& part : around) {
      if (!part.empty()) kept.push_back(part);
    }
  }
  pieces = std::move(kept);
}

}  // namespace

bool Scene::Layer::Hides(const gfx::Rect& area) const { return OpaqueArea().Contains(area); }

gfx::Rect Scene::Layer::OpaqueArea() const {
  if (!IsPlain(*this)) return {};
  if (gfx::AlphaOf(Ground()) == gfx::kOpaque) return footprint;
  return surface->canvas.opaque() ? CanvasBounds(*this).Intersection(footprint) : gfx::Rect{};
}

gfx::Rect RotatedBounds(const gfx::Rect& rect, int degrees, gfx::Point pivot) {
  if (rect.empty()) return {};
  return gfx::Transform::Rotation(static_cast<float>(degrees), pivot).Map(rect).RoundedOut().Inflated(1);
}

int Scene::AddRotation(const Rotation& rotation) {
  rotations_.push_back(rotation);
  return static_cast<int>(rotations_.size()) - 1;
}

void Scene::Clear() {
  layers_.clear();
  rotations_.clear();
}

gfx::Rect Scene::MapTurned(const gfx::Rect& rect, int rotation) const {
  const Rotation& turn = rotations_[static_cast<size_t>(rotation)];
  return Map(RotatedBounds(rect, turn.degrees, turn.pivot), turn.outer);
}

void Scene::FoldSeeThroughGrounds() {
  for (auto layer = layers_.begin(); layer != layers_.end(); ++layer) {
    const uint8_t alpha = gfx::AlphaOf(layer->Ground());
    if (!IsPlain(*layer) || alpha == 0 || alpha == gfx::kOpaque) continue;
    const auto beneath =
        std::find_if(std::make_reverse_iterator(layer), layers_.rend(),
                     [&](const Layer& below) { return below.footprint.Intersects(layer->footprint); });
    // All under the ground must be that of the layer beneath: nothing lies between, nor any of its pixels.
    if (beneath == layers_.rend() || !IsPlain(*beneath) || gfx::AlphaOf(beneath->Ground()) != gfx::kOpaque ||
        !beneath->footprint.Contains(layer->footprint) ||
        CanvasBounds(*beneath).Intersects(layer->footprint)) {
      continue;
    }
    layer->folded_ground =
        gfx::BlendPixel(gfx::Premultiply(layer->Ground()), gfx::Premultiply(beneath->Ground()));
  }
}

bool Scene::HasBlur() const {
  return std::ranges::any_of(layers_,
                             [](const Layer& layer) { return layer.kind == Layer::Kind::BlurBehind; });
}

void Scene::Draw(gfx::Bitmap& target, const gfx::Rect& area, gfx::Color ground) const {
  gfx::Canvas canvas(target);
  canvas.ClipRect(area);

  const auto cover = std::find_if(layers_.rbegin(), layers_.rend(),
                                  [&area](const Layer& layer) { return layer.Hides(area); });
  const auto lowest = cover == layers_.rend() ? layers_.begin() : std::prev(cover.base());
  if (cover == layers_.rend()) {
    for (const gfx::Rect& piece : ExposedPieces(lowest, area)) canvas.FillRect(piece, ground);
  }
  for (auto layer = lowest; layer != layers_.end(); ++layer) {
    const gfx::Rect shown = layer->footprint.Intersection(area);
    if (shown.empty()) continue;
    // A blur works on the whole screen, whatever lies above it.
    if (PixelsOf(shown) < kCoverSearchPixels || layer->kind == Layer::Kind::BlurBehind) {
      DrawLayer(canvas, *layer);
      continue;
    }
    for (const gfx::Rect& piece : ExposedPieces(std::next(layer), shown)) {
      const gfx::ScopedSave saved(canvas);
      canvas.ClipRect(piece);
      DrawLayer(canvas, *layer);
    }
  }
}

// A blur reads the pixels beside those that it covers, so nothing beneath one is left out.
std::vector<gfx::Rect> Scene::ExposedPieces(std::vector<Layer>::const_iterator above,
                                            const gfx::Rect& area) const {
  std::vector<gfx::Rect> pieces = {area};
  for (; above != layers_.end() && above->kind != Layer::Kind::BlurBehind && !pieces.empty(); ++above) {
    const gfx::Rect hidden = above->OpaqueArea().Intersection(area);
    if (PixelsOf(hidden) < kCoverSearchPixels / 4) continue;
    std::vector<gfx::Rect> fewer = pieces;
    CutOut(fewer, hidden);
    if (fewer.size() <= kMostPieces) pieces = std::move(fewer);
  }
  return pieces;
}

void Scene::Rotate(gfx::Canvas& canvas, int rotation) const {
  if (rotation == kUpright) return;
  const Rotation& turn = rotations_[static_cast<size_t>(rotation)];
  Rotate(canvas, turn.outer);
  canvas.Rotate(static_cast<float>(turn.degrees), turn.pivot);
}

void Scene::DrawLayer(gfx::Canvas& canvas, const Layer& layer) const {
  if (layer.kind == Layer::Kind::BlurBehind) return gfx::BoxBlur(canvas.bitmap(), kBlurBehindRadius);

  const gfx::ScopedSave saved(canvas);
  canvas.ClipRect(layer.footprint);
  Rotate(canvas, layer.rotation);
  const Surface& surface = *layer.surface;
  if (layer.kind == Layer::Kind::Subtree) {
    if (surface.subtree) canvas.DrawBitmap(*surface.subtree, layer.bounds.origin(), {.alpha = layer.alpha});
    return;
  }
  const gfx::Color ground = layer.Ground();
  const uint8_t ground_alpha = gfx::MultiplyAlpha(gfx::AlphaOf(ground), layer.alpha);
  if (ground_alpha != 0) canvas.FillRect(layer.bounds, gfx::WithAlpha(ground, ground_alpha));
  if (!surface.canvas.empty()) {
    canvas.DrawBitmap(surface.canvas, CanvasBounds(layer).origin(), {.alpha = layer.alpha});
  }
}

}  // namespace foyer
