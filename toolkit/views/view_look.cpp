// What a view looks like. The renderer does the painting.
#include "toolkit/app/compositor.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/views/view.h"

namespace foyer {

uint8_t CView::GetEffectiveAlpha() const {
  int alpha = alpha_;
  for (const CView* view = parent_; view; view = view->parent_) alpha = alpha * view->alpha_ / gfx::kOpaque;
  return static_cast<uint8_t>(alpha);
}

void CView::SetBackgroundColor(gfx::Color color) {
  SetHasContent(true);
  ChangePaint(background_color_, color);
}

void CView::SetColor(gfx::Color color) {
  SetHasContent(true);
  ChangePaint(color_, color);
}

void CView::SetPaintFlag(bool& flag, bool on) {
  if (on) SetHasContent(true);
  ChangePaint(flag, on);
}

void CView::SetImageById(const Guid& source, uint16_t id) { SetImage(GetImageCache().GetById(source, id)); }

void CView::SetImageFromBuffer(ByteSpan pixels, const Guid& key) {
  EditRare().image = GetImageCache().GetFromBuffer(pixels, width_, height_, key);
  RequestRedraw();  // The bitmap may be the same, with other pixels in it.
}

void CView::SetColorMatrix(const gfx::ColorMatrix& matrix) {
  EditRare().color_matrix = std::make_unique<gfx::ColorMatrix>(matrix);
  RequestRedraw();
}

void CView::Invalidate() { GetCompositor().InvalidateViewRect(this); }

void CView::NotePlacement() {
  placement_changed_ = true;
  // The view's own cache stays good wherever it is drawn.
  if (parent_) return parent_->NoteChange();
  NoteChange();
}

void CView::NoteChangeNow() {
  CView* top = this;
  for (CView* view = this; view; view = view->parent_) {
    // A view already marked since the last frame had its ancestors marked, and a frame asked for, then.
    // Only one that the last frame did not reach is marked alone, and nothing of it shows.
    if (view->subtree_changed_ && !view->PeekSurface().subtree_valid) return;
    view->subtree_changed_ = true;
    if (view->surface_) view->surface_->subtree_valid = false;
    top = view;
  }
  if (top == GetCompositor().GetRootView()) GetCompositor().RequestFrame();
}

namespace {

constinit const Surface kFreshSurface;

}  // namespace

constinit const CView::Rare CView::kNoRare;

const Surface& CView::PeekSurface() const { return surface_ ? *surface_ : kFreshSurface; }

gfx::Bitmap& CView::EnsureCanvas() {
  has_content_ = true;
  RequestRedraw();
  Surface& surface = GetSurface();
  if (surface.CanvasArea() != gfx::Rect{0, 0, width_, height_}) {
    gfx::Bitmap whole(width_, height_);
    gfx::Canvas(whole).DrawBitmap(surface.canvas, surface.canvas_origin);
    surface.canvas = std::move(whole);
    surface.canvas_origin = {};
  }
  return surface.canvas;
}

void CView::ReleaseCanvases() {
  if (surface_ && !surface_->canvas.empty()) {
    surface_->canvas = {};
    RequestRedraw();
  }
  for (CView* child = first_child_; child; child = child->next_sibling_) child->ReleaseCanvases();
}

}  // namespace foyer
