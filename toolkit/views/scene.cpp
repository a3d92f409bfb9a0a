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

// A part hidden by the layers above is drawn around when that leaves at most this many pieces; beyond that
// the pieces would cost more to draw than the pixels that they save.
constexpr size_t kMostPieces = 48;
// A smaller opaque layer is not cut out of those beneath it.
constexpr int kSmallestCover = kCoverSearchPixels / 4;

gfx::Rect CanvasBounds(const Scene::Layer& layer) {
  const Surface& surface = *layer.surface;
  return surface.CanvasArea().Translated(layer.bounds.left, layer.bounds.top);
}

// Where the layer lays its ground, before any rotation.
gfx::Rect GroundBounds(const Scene::Layer& layer) {
  return layer.surface->ground_area.Translated(layer.bounds.left, layer.bounds.top);
}

// Where it lays anything over its ground.
gfx::Rect LaidOverGround(const Scene::Layer& layer) {
  const Surface& surface = *layer.surface;
  return surface.fills.Bounds()
      .Union(surface.CanvasArea())
      .Union(surface.texts.Bounds())
      .Translated(layer.bounds.left, layer.bounds.top);
}

// The same, of a layer laid straight, as it lands on the screen.
gfx::Rect LaidGround(const Scene::Layer& layer) { return GroundBounds(layer).Intersection(layer.footprint); }

// Laid straight and whole over what is beneath.
bool IsPlain(const Scene::Layer& layer) {
  return layer.kind == Scene::Layer::Kind::Surface && layer.alpha == gfx::kOpaque &&
         layer.rotation == Scene::kUpright;
}

int64_t PixelsOf(const gfx::Rect& rect) { return int64_t{rect.width()} * rect.height(); }

// Takes `hidden` out of the pieces, each of which becomes at most four. Returns how many there are.
size_t CutOut(std::vector<gfx::Rect>& pieces, const gfx::Rect& hidden) {
  const size_t count = pieces.size();
  for (size_t i = 0; i < count; ++i) {
    const gfx::Rect piece = pieces[i];
    const gfx::Rect cut = piece.Intersection(hidden);
    if (cut.empty()) {
      pieces.push_back(piece);
      continue;
    }
    const gfx::Rect around[] = {{piece.left, piece.top, piece.right, cut.top},
                                {piece.left, cut.bottom, piece.right, piece.bottom},
                                {piece.left, cut.top, cut.left, cut.bottom},
                                {cut.right, cut.top, piece.right, cut.bottom}};
    for (const gfx::Rect& part : around) {
      if (!part.empty()) pieces.push_back(part);
    }
  }
  pieces.erase(pieces.begin(), pieces.begin() + static_cast<ptrdiff_t>(count));
  return pieces.size();
}

}  // namespace

bool Scene::Layer::Hides(const gfx::Rect& area) const { return OpaqueArea().Contains(area); }

gfx::Rect Scene::Layer::OpaqueArea() const {
  if (!IsPlain(*this)) return {};
  if (gfx::AlphaOf(Ground()) == gfx::kOpaque) return LaidGround(*this);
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
  if (!layers_.empty()) {
    kept_.clear();
    for (Layer& layer : layers_) {
      CView* const view = layer.view.get();
      layer.view = nullptr;
      kept_.push_back({std::move(layer), view});
    }
    kept_number_ = number_++;
  }
  layers_.clear();
  rotations_.clear();
}

bool Scene::AddKept(size_t first, size_t count) {
  if (first + count > kept_.size()) return false;
  const auto kept = std::span(kept_).subspan(first, count);
  if (std::ranges::any_of(kept, [](const KeptLayer& each) { return each.layer.rotation != kUpright; }))
    return false;
  for (const KeptLayer& each : kept) {
    Layer layer = each.layer;
    layer.view = each.view;
    layer.folded_ground = std::nullopt;
    layers_.push_back(std::move(layer));
  }
  return true;
}

gfx::Rect Scene::MapTurned(const gfx::Rect& rect, int rotation) const {
  const Rotation& turn = rotations_[static_cast<size_t>(rotation)];
  return Map(RotatedBounds(rect, turn.degrees, turn.pivot), turn.outer);
}

void Scene::FoldSeeThroughGrounds() {
  for (auto layer = layers_.begin(); layer != layers_.end(); ++layer) {
    const uint8_t alpha = gfx::AlphaOf(layer->Ground());
    if (!IsPlain(*layer) || alpha == 0 || alpha == gfx::kOpaque) continue;
    const gfx::Rect laid = LaidGround(*layer);
    const auto beneath = std::find_if(std::make_reverse_iterator(layer), layers_.rend(),
                                      [&](const Layer& below) { return below.footprint.Intersects(laid); });
    // All under the ground must be that of the layer beneath: nothing lies between, nor any of its pixels.
    if (beneath == layers_.rend() || !IsPlain(*beneath) || gfx::AlphaOf(beneath->Ground()) != gfx::kOpaque ||
        !LaidGround(*beneath).Contains(laid) || LaidOverGround(*beneath).Intersects(laid)) {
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

void Scene::Draw(gfx::Bitmap& target, const gfx::Rect& area, gfx::Color ground, gfx::Point origin) const {
  // From the top down, what each layer leaves to be seen of the area; then drawn from the bottom up.
  std::vector<Exposure>& exposures = scratch_.exposures;
  std::vector<gfx::Rect>& pieces = scratch_.pieces;
  std::vector<gfx::Rect>& hidden = scratch_.hidden;
  std::vector<gfx::Rect>& cut = scratch_.cut;
  exposures.clear();
  pieces.clear();
  hidden.clear();
  const auto hides = [&hidden](const gfx::Rect& part) {
    return std::ranges::any_of(hidden, [&part](const gfx::Rect& by) { return by.Contains(part); });
  };
  // Leaves in `cut` the parts of `part` that nothing looked at so far hides. False when they are too many.
  const auto exposed = [&](const gfx::Rect& part) {
    cut.assign(1, part);
    for (const gfx::Rect& by : hidden) {
      if (CutOut(cut, by) > kMostPieces) return false;
    }
    return true;
  };

  bool covered = false;
  for (auto layer = layers_.rbegin(); layer != layers_.rend() && !covered; ++layer) {
    const gfx::Rect shown = layer->footprint.Intersection(area);
    if (shown.empty() || hides(shown)) continue;
    const size_t first = pieces.size();
    // A blur works on the whole screen, and reads what lies beneath it everywhere.
    if (layer->kind == Layer::Kind::BlurBehind) {
      hidden.clear();
    } else if (PixelsOf(shown) >= kCoverSearchPixels && exposed(shown)) {
      pieces.insert(pieces.end(), cut.begin(), cut.end());
    }
    exposures.push_back({&*layer, first, pieces.size() - first});
    const gfx::Rect opaque = layer->OpaqueArea().Intersection(area);
    covered = opaque == area;
    if (PixelsOf(opaque) >= kSmallestCover) hidden.push_back(opaque);
  }

  gfx::Canvas canvas(target);
  canvas.Translate(-origin.x, -origin.y);
  canvas.ClipRect(area);
  if (!covered && exposed(area)) {
    for (const gfx::Rect& piece : cut) canvas.FillRect(piece, ground);
  } else if (!covered) {
    canvas.FillRect(area, ground);
  }
  for (auto exposure = exposures.rbegin(); exposure != exposures.rend(); ++exposure) {
    if (exposure->pieces == 0) {
      DrawLayer(canvas, *exposure->layer);
      continue;
    }
    for (const gfx::Rect& piece : std::span(pieces).subspan(exposure->first_piece, exposure->pieces)) {
      const gfx::ScopedSave saved(canvas);
      canvas.ClipRect(piece);
      DrawLayer(canvas, *exposure->layer);
    }
  }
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
  if (ground_alpha != 0) canvas.FillRect(GroundBounds(layer), gfx::WithAlpha(ground, ground_alpha));
  for (const gfx::Underlay::Fill& fill : surface.fills.fills()) {
    const uint8_t alpha = gfx::MultiplyAlpha(gfx::AlphaOf(fill.color), layer.alpha);
    canvas.FillRect(fill.area.Translated(layer.bounds.left, layer.bounds.top),
                    gfx::WithAlpha(fill.color, alpha));
  }
  if (!surface.canvas.empty()) {
    canvas.DrawBitmap(surface.canvas, CanvasBounds(layer).origin(), {.alpha = layer.alpha});
  }
  for (const gfx::TextRuns::Run& run : surface.texts.runs)
    canvas.DrawTextRun(run, layer.bounds.origin(), layer.alpha);
}

}  // namespace foyer
