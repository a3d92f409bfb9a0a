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

gfx::Rect CanvasBounds(const Scene::Layer& layer) {
  const Surface& surface = *layer.surface;
  return surface.CanvasArea().Translated(layer.bounds.left, layer.bounds.top);
}

}  // namespace

bool Scene::Layer::Hides(const gfx::Rect& area) const {
  if (kind != Kind::Surface || alpha != gfx::kOpaque || rotation != kUpright || !footprint.Contains(area)) {
    return false;
  }
  return gfx::AlphaOf(surface->ground) == gfx::kOpaque ||
         (surface->canvas.opaque() && CanvasBounds(*this).Contains(area));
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

gfx::Rect Scene::Map(const gfx::Rect& rect, int rotation) const {
  if (rotation == kUpright) return rect;
  const Rotation& turn = rotations_[static_cast<size_t>(rotation)];
  return Map(RotatedBounds(rect, turn.degrees, turn.pivot), turn.outer);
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
  if (cover == layers_.rend()) canvas.Fill(ground);
  const auto lowest = cover == layers_.rend() ? layers_.begin() : std::prev(cover.base());
  for (auto layer = lowest; layer != layers_.end(); ++layer) {
    if (layer->footprint.Intersects(area) && !IsCovered(layer, area)) DrawLayer(canvas, *layer);
  }
}

// A blur reads the pixels beside those that it covers, so nothing beneath one is left out.
bool Scene::IsCovered(std::vector<Layer>::const_iterator layer, const gfx::Rect& area) const {
  const gfx::Rect shown = layer->footprint.Intersection(area);
  if (shown.width() * shown.height() < kCoverSearchPixels) return false;
  for (auto above = std::next(layer); above != layers_.end() && above->kind != Layer::Kind::BlurBehind;
       ++above) {
    if (above->Hides(shown)) return true;
  }
  return false;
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
  const uint8_t ground_alpha = gfx::MultiplyAlpha(gfx::AlphaOf(surface.ground), layer.alpha);
  if (ground_alpha != 0) canvas.FillRect(layer.bounds, gfx::WithAlpha(surface.ground, ground_alpha));
  if (!surface.canvas.empty()) {
    canvas.DrawBitmap(surface.canvas, CanvasBounds(layer).origin(), {.alpha = layer.alpha});
  }
}

}  // namespace foyer
