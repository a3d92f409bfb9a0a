#include "toolkit/views/renderer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <utility>

#include "platform/base/scope.h"

namespace foyer {
namespace {

using Kind = Scene::Layer::Kind;

gfx::Rect OwnBounds(const CView& view) { return {0, 0, view.GetWidth(), view.GetHeight()}; }

gfx::Rect At(gfx::Point origin, const gfx::Rect& rect) { return rect.Translated(origin.x, origin.y); }

bool Fits(const gfx::Rect& rect, const gfx::Bitmap& bitmap) {
  return rect.width() <= bitmap.width() && rect.height() <= bitmap.height();
}

// Whether `bitmap` is a copy of an area of `source`.
bool IsCopy(const gfx::Bitmap& bitmap, const gfx::Bitmap& source, const gfx::Rect& area) {
  if (bitmap.width() != area.width() || bitmap.height() != area.height()) return false;
  for (int y = 0; y < area.height(); ++y) {
    if (!std::equal(bitmap.row(y), bitmap.row(y) + area.width(), source.row(area.top + y) + area.left)) {
      return false;
    }
  }
  return true;
}

// A test per run of pixels rather than per pixel, which the compiler makes a vector loop of.
bool IsOpaque(const gfx::Bitmap& bitmap) {
  constexpr size_t kRun = 64;
  const std::span<const gfx::Pixel> pixels = bitmap.pixels();
  for (size_t start = 0; start < pixels.size(); start += kRun) {
    const auto run = pixels.subspan(start, std::min(kRun, pixels.size() - start));
    if (gfx::AlphaOf(std::accumulate(run.begin(), run.end(), gfx::kBlack, std::bit_and<>())) != gfx::kOpaque)
      return false;
  }
  return true;
}

// Whether a fill would leave every pixel as it is: it lays the colour of an opaque ground again, inside it,
// where no fill before it lies. Widgets paint their inside so, in the colour that their frame has at rest.
bool RepeatsGround(const gfx::Underlay::Fill& fill, gfx::Color ground, const gfx::Rect& ground_area,
                   const gfx::Underlay& before) {
  return fill.color == ground && gfx::AlphaOf(ground) == gfx::kOpaque && ground_area.Contains(fill.area) &&
         std::ranges::none_of(before.fills(),
                              [&](const auto& earlier) { return earlier.area.Intersects(fill.area); });
}

// Frees what the view painted, so that it is painted again when it is next seen.
void DropPainting(Surface& surface) {
  surface.canvas = {};
  surface.texts = {};
  surface.window = {};
}

}  // namespace

void Renderer::Render(CView& root) {
  limit_ = easel_.bounds();
  Visit(root, {.origin = {}, .clip = limit_});
}

gfx::Rect Renderer::Retire(CView& view) {
  if (!view.PeekSurface().in_scene) return {};
  // What the ancestors added to the last scene, and their cached pictures, hold the view's.
  if (view.parent_) view.parent_->NoteChange();
  return RetireSubtree(view);
}

gfx::Rect Renderer::RetireSubtree(CView& view) {
  if (!view.PeekSurface().in_scene) return {};
  // The state stays where it is, since the last scene's layers point to it. Whether the view changed since
  // the last walk is no part of it, so that a marked view always has marked ancestors.
  Surface& surface = view.GetSurface();
  gfx::Rect area = surface.footprint;
  // Made afresh in place, which costs less than moving a fresh one over it.
  std::destroy_at(&surface);
  std::construct_at(&surface);
  for (CView* child = view.first_child_; child; child = child->next_sibling_)
    area = area.Union(RetireSubtree(*child));
  return area;
}

void Renderer::Visit(CView& view, const Place& parent) {
  if (!records_) return Walk(view, parent);
  if (Reuse(view, parent)) return;
  const size_t first = scene_.layers().size();
  Walk(view, parent);
  // A view left out has nothing to be reused, and needs no drawing state for it.
  if (!view.PeekSurface().in_scene) return;
  view.GetSurface().record = {.scene = scene_.number(),
                              .first_layer = first,
                              .layers = scene_.layers().size() - first,
                              .origin = parent.origin,
                              .clip = parent.clip,
                              .alpha = parent.alpha};
}

bool Renderer::Reuse(CView& view, const Place& parent) {
  if (view.subtree_changed_ || view.placement_changed_ || move_ || !view.PeekSurface().in_scene) return false;
  Surface& surface = view.GetSurface();
  const Surface::Record& record = surface.record;
  if (parent.rotation != Scene::kUpright || record.scene != scene_.kept_number() ||
      record.origin != parent.origin || record.clip != parent.clip || record.alpha != parent.alpha) {
    return false;
  }
  const size_t first = scene_.layers().size();
  if (!scene_.AddKept(record.first_layer, record.layers)) return false;
  surface.record.scene = scene_.number();
  surface.record.first_layer = first;
  return true;
}

void Renderer::Walk(CView& view, const Place& parent) {
  // Before anything is painted, which may change the subtree again.
  view.subtree_changed_ = false;
  // Written only when set, so that the walk leaves the views that stayed as they were untouched.
  const bool placement_changed = view.placement_changed_;
  if (placement_changed) view.placement_changed_ = false;
  Place place = parent;
  place.origin = {parent.origin.x + view.x_, parent.origin.y + view.y_};
  place.alpha = static_cast<uint8_t>(view.alpha_ * parent.alpha / gfx::kOpaque);
  if (view.GetRotation() != 0 && view.visible_) {
    const gfx::Point pivot{place.origin.x + view.GetPivotX(), place.origin.y + view.GetPivotY()};
    place.rotation = scene_.AddRotation({view.GetRotation(), pivot, parent.rotation});
  }
  const gfx::Rect reach = scene_.Map(At(place.origin, OwnBounds(view)), place.rotation);
  if (view.clip_children_) place.clip = place.clip.Intersection(reach);

  if (!view.visible_ || place.clip.empty() || !reach.Intersects(limit_)) return LeaveOut(view);
  if (!placement_changed || move_) return Show(view, place);

  // A subtree that moves costs two rectangles, however many views it has.
  Move move;
  const ScopedValue moving(move_, &move);
  Show(view, place);
  dirty_.Add(move.from);
  dirty_.Add(move.to);
}

void Renderer::LeaveOut(CView& view) {
  const gfx::Rect area = RetireSubtree(view);
  if (move_) move_->from = move_->from.Union(area);
  if (!move_) dirty_.Add(area);
}

CView* Renderer::LastCover(const CView& view, const Place& place) const {
  if (place.alpha != gfx::kOpaque || place.rotation != Scene::kUpright) return nullptr;
  const gfx::Rect reach = place.clip.Intersection(limit_);
  const auto covers = [&](const CView& child) {
    // Its ground is laid whole and opaque, before anything else of it, over its bounds.
    const bool opaque_ground = child.has_content_ && gfx::AlphaOf(child.background_color_) == gfx::kOpaque &&
                               !child.keep_canvas_contents_ && !child.color_matrix_enabled_;
    return child.visible_ && opaque_ground && child.alpha_ == gfx::kOpaque && child.GetRotation() == 0 &&
           !child.cache_subtree_ && !child.blur_behind_ &&
           At(place.origin, gfx::Rect::FromSize(child.x_, child.y_, child.width_, child.height_))
               .Contains(reach);
  };
  for (CView* child = view.last_child_; child; child = child->prev_sibling_) {
    if (covers(*child)) return child;
  }
  return nullptr;
}

void Renderer::VisitChildren(CView& view, const Place& place) {
  // The children beneath one that hides all they could show are left out, as hidden ones are, until it
  // changes.
  CView* const cover = LastCover(view, place);
  RefPtr child = view.first_child_;
  for (; cover && child != cover; child = child->next_sibling_) LeaveOut(*child);
  for (; child; child = child->next_sibling_) Visit(*child, place);
}

void Renderer::Show(CView& view, const Place& place) {
  Surface& surface = view.GetSurface();
  const bool cached = view.cache_subtree_ && Fits(OwnBounds(view), easel_);
  // Inside a cache, footprints are relative to it and not to the screen.
  if (cached != (surface.subtree != nullptr)) dirty_.Add(RetireSubtree(view));
  surface.in_scene = true;

  if (view.blur_behind_)
    scene_.Add({Kind::BlurBehind, &view, &surface, {}, limit_, gfx::kOpaque, Scene::kUpright});
  if (cached) return ShowCached(view, place);
  PlaceFootprint(view, AddSurface(view, place));
  VisitChildren(view, place);
}

void Renderer::ShowCached(CView& view, const Place& place) {
  Surface& surface = view.GetSurface();
  const gfx::Rect own = OwnBounds(view);
  const gfx::Rect footprint = scene_.Map(At(place.origin, own), place.rotation).Intersection(place.clip);

  if (!std::exchange(surface.subtree_valid, true)) {
    Scene scene;
    DirtyRegion unused;
    Renderer inner(scene, unused, easel_);
    inner.limit_ = own;
    inner.records_ = false;
    const Place inside{.origin = {}, .clip = own};
    inner.AddSurface(view, inside);
    inner.VisitChildren(view, inside);
    surface.subtree = std::make_unique<gfx::Bitmap>(own.width(), own.height());
    scene.Draw(*surface.subtree, own, gfx::kTransparent);
    dirty_.Add(footprint);
  }
  scene_.Add({Kind::Subtree, &view, &surface, At(place.origin, own), footprint, place.alpha, place.rotation});
  PlaceFootprint(view, footprint);
}

gfx::Rect Renderer::AddSurface(CView& view, const Place& place) {
  Surface& surface = view.GetSurface();
  const auto on_screen = [&](const gfx::Rect& part) {
    return scene_.Map(At(place.origin, part), place.rotation).Intersection(place.clip);
  };
  const gfx::Rect own = OwnBounds(view);
  const gfx::Rect visible = on_screen(own);
  if (!view.has_content_ || visible.empty()) {
    DropPainting(surface);
    return {};
  }

  // Of a turned view, as much is painted as there is room for.
  const bool upright = place.rotation == Scene::kUpright;
  const gfx::Rect seen =
      own.Intersection(upright ? visible.Translated(-place.origin.x, -place.origin.y) : easel_.bounds());
  const gfx::Rect changed = on_screen(Refresh(view, seen, upright && place.alpha == gfx::kOpaque));
  if (!move_ && !changed.empty()) dirty_.Add(changed);

  const gfx::Rect footprint = on_screen(surface.PaintedArea());
  if (!footprint.empty() && place.alpha != 0) {
    scene_.Add(
        {Kind::Surface, &view, &surface, At(place.origin, own), footprint, place.alpha, place.rotation});
  }
  return footprint;
}

void Renderer::PlaceFootprint(CView& view, const gfx::Rect& own_pixels) {
  Surface& surface = view.GetSurface();
  if (!view.blur_behind_) return SetFootprint(surface, own_pixels);
  // Its blur covers the whole screen whatever its size, so of a view that stays only its own pixels can move.
  const gfx::Rect before = std::exchange(surface.own_footprint, own_pixels);
  if (!move_ && before != own_pixels) {
    dirty_.Add(before);
    dirty_.Add(own_pixels);
  }
  SetFootprint(surface, limit_);
}

void Renderer::SetFootprint(Surface& surface, const gfx::Rect& footprint) {
  const gfx::Rect before = std::exchange(surface.footprint, footprint);
  if (move_) {
    *move_ = {move_->from.Union(before), move_->to.Union(footprint)};
  } else if (before != footprint) {
    dirty_.Add(before);
    dirty_.Add(footprint);
  }
}

gfx::Rect Renderer::Refresh(CView& view, const gfx::Rect& seen, bool laid_plain) {
  Surface& surface = view.GetSurface();
  const gfx::Rect own = OwnBounds(view);
  const gfx::Rect wanted = Fits(own, easel_) ? own : seen;
  // Painted to be laid the other way, it would look otherwise than painted afresh.
  const bool other_way = laid_plain ? !surface.painted_plain && !surface.canvas.empty() : surface.fills_noted;
  if (!std::exchange(view.dirty_, false) && surface.window.Contains(wanted) && !other_way) return {};
  surface.window = wanted;

  // These two work on the pixels, so the background colour, and any fill, have to be among them.
  const bool ground_in_canvas = view.keep_canvas_contents_ || view.color_matrix_enabled_;
  const gfx::Color background = ground_in_canvas ? gfx::kTransparent : view.background_color_;
  // A view said to be opaque has its canvas taken as such, so all of its pixels must be there.
  const bool hands_over = !ground_in_canvas && !view.opaque_ && laid_plain;
  gfx::Underlay handed;
  gfx::TextRuns texts;
  PaintOnEasel(view, background, hands_over ? &handed : nullptr, hands_over ? &texts : nullptr);
  if (texts.spoiled) {
    // It painted over its text, which has to be among its pixels then.
    easel_.Clear();
    handed = {};
    texts = {};
    PaintOnEasel(view, background, &handed, nullptr);
  }
  surface.painted_plain = laid_plain;
  surface.fills_noted = handed.count > 0 || !texts.runs.empty();
  for (gfx::Underlay::Fill& fill : std::span(handed.all).first(handed.count))
    fill.area = At(surface.window.origin(), fill.area);
  texts.Move(surface.window.origin());
  const gfx::Rect text_changed =
      surface.texts == texts ? gfx::Rect{} : surface.texts.Bounds().Union(texts.Bounds());
  surface.texts = std::move(texts);

  // The ground is the background colour, or else the first fill.
  const bool first_is_ground = gfx::AlphaOf(background) == 0 && handed.count > 0;
  const gfx::Color ground = first_is_ground ? handed.all[0].color : background;
  const gfx::Rect ground_area = first_is_ground ? handed.all[0].area : own;
  gfx::Underlay fills;
  for (const gfx::Underlay::Fill& fill : handed.fills().subspan(first_is_ground ? 1 : 0)) {
    if (!RepeatsGround(fill, ground, ground_area, fills)) fills.all[fills.count++] = fill;
  }
  const bool ground_changed = std::exchange(surface.ground, ground) != ground ||
                              (gfx::AlphaOf(ground) != 0 && surface.ground_area != ground_area) ||
                              !(surface.fills == fills);
  surface.ground_area = ground_area;
  surface.fills = fills;

  const gfx::Rect changed = TakeFromEasel(view).Union(text_changed);
  easel_.Clear();
  return ground_changed ? own : changed;
}

void Renderer::PaintOnEasel(CView& view, gfx::Color ground, gfx::Underlay* fills, gfx::TextRuns* texts) {
  const Surface& surface = view.GetSurface();
  gfx::Canvas canvas(easel_);
  canvas.Translate(-surface.window.left, -surface.window.top);
  canvas.ClipRect(surface.window);
  canvas.HandOverFills(fills);
  canvas.HandOverText(texts);

  if (view.keep_canvas_contents_) canvas.DrawBitmap(surface.canvas, surface.canvas_origin);
  if (view.background_color_ != ground) canvas.Fill(view.background_color_);
  if (view.GetScale() != 1) canvas.Scale(view.GetScale(), view.GetScale());
  if (view.draw_background_image_ && view.GetImage()) canvas.DrawBitmap(*view.GetImage(), OwnBounds(view));
  if (const RefPtr<CWidget> listener = view.listener_) listener->Paint(canvas);
}

gfx::Rect Renderer::TakeFromEasel(CView& view) {
  Surface& surface = view.GetSurface();
  const gfx::Rect painted = easel_.painted();
  const gfx::Rect before = surface.CanvasArea();
  const gfx::Rect area = At(surface.window.origin(), painted);
  const gfx::ColorMatrix* matrix = view.color_matrix_enabled_ ? view.PeekRare().color_matrix.get() : nullptr;
  // Widgets ask for far more paintings than change anything. Kept contents may have been drawn into.
  if (!matrix && !view.keep_canvas_contents_ && area == before && IsCopy(surface.canvas, easel_, painted))
    return {};

  surface.canvas = {};  // First, so that the two never need room at once.
  surface.canvas_origin = area.origin();
  if (matrix) {
    surface.canvas = gfx::Bitmap(area.width(), area.height());
    gfx::Canvas(surface.canvas)
        .DrawBitmap(easel_, gfx::Point{-painted.left, -painted.top}, {.color_matrix = matrix});
  } else {
    surface.canvas = easel_.Take(painted);
  }
  // What is taken from the easel knows already whether it is opaque.
  if (!surface.canvas.empty() && (view.opaque_ || (matrix && IsOpaque(surface.canvas))))
    surface.canvas.MarkOpaque();
  return before.Union(area);
}

}  // namespace foyer
