#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/ref_ptr.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/paint.h"
#include "platform/uefi/guid.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/views/object_heap.h"
#include "toolkit/views/surface.h"
#include "toolkit/views/view_event.h"
#include "toolkit/views/widget.h"

namespace foyer {

class CLayoutManager;
class Renderer;

enum class Alignment : uint8_t { Start = 0, Center = 1, End = 2, None = 3 };

// A node of the scene: a rectangle in its parent, with a look, children, and a widget that gives it
// behaviour.
//
// A parent owns its children, and a view owns its widget and its layout. Keep a plain pointer only to a view
// that you own in this way, and a WeakPtr to any other. Setters are cheap: they note what changed, and the
// compositor works out once per frame what that means for the screen.
class CView final : public RefCounted {
 public:
  // A view without a parent; make it with MakeRef.
  CView();
  ~CView() override;
  static void* operator new(size_t size) { return TakeObjectBlock(size); }
  static void operator delete(void* block, size_t size) { GiveObjectBlock(block, size); }
  // The pool aligns its blocks for no more than `BlockPool::kGrain`: a type that needs more is not made here.
  static void* operator new(size_t size, std::align_val_t alignment) = delete;

  // A new last child of `parent`, which owns it and lends it its colour. The parent's layout is not told.
  static CView* Create(CView* parent);

  // ---- The tree. Later children are drawn over earlier ones.

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_; }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_; }
  CView* GetPrevSibling() const { return prev_sibling_; }
  // The children as they are now: safe to walk while they are added, removed or reordered.
  std::vector<RefPtr<CView>> GetChildren() const;
  // True for a child, a child's child, and so on.
  bool IsDescendantOf(const CView* ancestor) const;
  // True while the view is in the tree that the compositor shows, visible or not.
  bool IsOnDesktop() const;

  // Takes the child from its present parent, if any. The layout hears of it only through NotifyChildAdded.
  void AddChild(CView* child);
  void NotifyChildAdded(CView* child);
  // Destroys the child, unless somebody else holds it; either way it and its descendants leave the focus
  // list. Nothing happens when it is not a child.
  void RemoveChild(CView* child);
  void RemoveFromParent();

  void BringChildToFront(CView* child);
  void SendChildToBack(CView* child);
  void BringToFront();
  void SendToBack();
  // Puts the given children in the given order, after all others. It does not lay out.
  void ReorderChildren(std::span<CView* const> order);

  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  // This view or a descendant, depth first.
  CView* FindById(uint32_t id);

  CWidget* GetListener() const { return listener_.get(); }
  void SetListener(CWidget* listener);

  // ---- Geometry. The position is relative to the parent.

  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Each tells the subscribers and the listener. A new value also has the parent re-size and lay out.
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  // On the screen.
  int GetAbsoluteX() const { return GetBounds().left; }
  int GetAbsoluteY() const { return GetBounds().top; }
  gfx::Rect GetBounds() const;
  int GetOffsetXTo(const CView* other) const { return other->GetAbsoluteX() - GetAbsoluteX(); }
  int GetOffsetYTo(const CView* other) const { return other->GetAbsoluteY() - GetAbsoluteY(); }
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(gfx::Point{x, y}); }
  bool IntersectsScreen() const;

  // An aligned view is placed again whenever it or its parent changes size, at its margin from the edge.
  Alignment GetHAlign() const { return h_align_; }
  Alignment GetVAlign() const { return v_align_; }
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  int GetMarginX() const { return PeekRare().margin_x; }
  int GetMarginY() const { return PeekRare().margin_y; }
  void SetMarginX(int margin);
  void SetMarginY(int margin);

  // Which sides follow the visible children, or a label's text. Auto size stands for both.
  bool GetAutoSize() const { return auto_size_; }
  bool GetAutoWidth() const { return auto_width_; }
  bool GetAutoHeight() const { return auto_height_; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  // Both are added to an automatic width.
  int GetInsetLeft() const { return PeekRare().inset_left; }
  int GetInsetRight() const { return PeekRare().inset_right; }
  void SetInsetLeft(int inset) { SetRare(&Rare::inset_left, inset); }
  void SetInsetRight(int inset) { SetRare(&Rare::inset_right, inset); }
  void AutoSize() { UpdateSize(false); }
  void UpdateSize(bool relayout);

  CLayoutManager* GetLayout() const { return layout_.get(); }
  // Lays out at once. A null layout is ignored.
  void SetLayout(RefPtr<CLayoutManager> layout);
  // Lays out at once, in one pass over the children, unless a LayoutBatch holds it back.
  void RequestLayout();
  // While set, moving the view does not have its parent lay out, and a list gives it no room.
  bool GetNoParentRelayout() const { return no_parent_relayout_; }
  void SetNoParentRelayout(bool on) { no_parent_relayout_ = on; }

  // The nearest ancestor that clips its children, or else the compositor's root view.
  CView* GetClippingAncestor() const;
  // Moves the view by the least that brings it inside that ancestor; the top and left edges come first.
  void ScrollIntoView();
  bool GetKeepVisibleOnResize() const { return keep_visible_on_resize_; }
  void SetKeepVisibleOnResize(bool on) { keep_visible_on_resize_ = on; }

  // The node is asked to update after each change in `mask`, for as long as both it and the view exist.
  void AddChangeSubscriber(CDeferredUpdateNode& node, ViewChange mask);
  void RemoveChangeSubscriber(const CDeferredUpdateNode& node);
  void FireChange(ViewChange change) {
    if (rare_ && !rare_->subscribers.empty()) NotifySubscribers(change);
  }

  // ---- The look. A view that is hidden, empty or off the screen shows none of its children either.

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  // Children are cut off at the view's edges, for the eye and for the pointer.
  bool GetClipChildren() const { return clip_children_; }
  void SetClipChildren(bool on) { ChangePlacement(clip_children_, on); }

  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha) { ChangePlacement(alpha_, alpha); }
  // Multiplied by that of every ancestor.
  uint8_t GetEffectiveAlpha() const;

  // Only a view that has content is painted. The setters below that give it some also set this.
  bool GetHasContent() const { return has_content_; }
  void SetHasContent(bool on) { ChangePaint(has_content_, on); }
  gfx::Color GetBackgroundColor() const { return background_color_; }
  void SetBackgroundColor(gfx::Color color);
  // What the listener draws its text and shapes in.
  gfx::Color GetColor() const { return color_; }
  void SetColor(gfx::Color color);

  // The layers that the listener should paint.
  bool GetDrawShadow() const { return draw_shadow_; }
  bool GetDrawFrame() const { return draw_frame_; }
  bool GetDrawFill() const { return draw_fill_; }
  void SetDrawShadow(bool on) { SetPaintFlag(draw_shadow_, on); }
  void SetDrawFrame(bool on) { SetPaintFlag(draw_frame_, on); }
  void SetDrawFill(bool on) { SetPaintFlag(draw_fill_, on); }
  gfx::BlurStyle GetGlowStyle() const { return glow_style_; }
  void SetGlowStyle(gfx::BlurStyle style) { ChangePaint(glow_style_, style); }

  // The image is stretched over the view, but only while this is set.
  bool GetDrawBackgroundImage() const { return draw_background_image_; }
  void SetDrawBackgroundImage(bool on) { SetPaintFlag(draw_background_image_, on); }
  const gfx::Bitmap* GetImage() const { return PeekRare().image; }
  // The image may be null, and must outlive its use, as those of the image cache do.
  void SetImage(const gfx::Bitmap* image) { ChangeRare(&Rare::image, image, &CView::RequestRedraw); }
  // From the image cache. With id 0, `source` names a file of the firmware volumes.
  void SetImageById(const Guid& source, uint16_t id);
  // From rows as wide as the view, kept in the image cache under `key`.
  void SetImageFromBuffer(ByteSpan pixels, const Guid& key);

  // Degrees clockwise about the pivot, which is relative to the view. The children turn with it.
  int GetRotation() const { return PeekRare().rotation; }
  int GetPivotX() const { return PeekRare().pivot_x; }
  int GetPivotY() const { return PeekRare().pivot_y; }
  void SetRotation(int degrees) { ChangeRare(&Rare::rotation, degrees, &CView::NotePlacement); }
  void SetPivotX(int x) { ChangeRare(&Rare::pivot_x, x, &CView::NotePlacement); }
  void SetPivotY(int y) { ChangeRare(&Rare::pivot_y, y, &CView::NotePlacement); }

  // Magnifies what the view itself paints.
  float GetScale() const { return PeekRare().scale; }
  void SetScale(float scale) { ChangeRare(&Rare::scale, scale, &CView::RequestRedraw); }
  // Recolours what the view itself paints.
  void SetColorMatrix(const gfx::ColorMatrix& matrix);
  bool GetColorMatrixEnabled() const { return color_matrix_enabled_; }
  void SetColorMatrixEnabled(bool on) { ChangePaint(color_matrix_enabled_, on); }
  // Promises that the view paints every one of its pixels opaquely, so that nothing need be drawn under it.
  bool GetOpaque() const { return opaque_; }
  void SetOpaque(bool on) { opaque_ = on; }
  // Each painting goes over the last instead of replacing it.
  bool GetKeepCanvasContents() const { return keep_canvas_contents_; }
  void SetKeepCanvasContents(bool on) { keep_canvas_contents_ = on; }
  // The view and its descendants are kept as one bitmap, which is cheap to move and fade.
  bool GetCacheSubtree() const { return cache_subtree_; }
  void SetCacheSubtree(bool on) { ChangePlacement(cache_subtree_, on); }
  // Everything under the view is blurred, all over the screen. Every frame is then a whole one.
  bool GetBlurBehind() const { return blur_behind_; }
  void SetBlurBehind(bool on) { ChangePlacement(blur_behind_, on); }
  // While enabled, Invalidate reaches this far beyond the view.
  bool GetOuterMarginEnabled() const { return outer_margin_enabled_; }
  int GetOuterMargin() const { return PeekRare().outer_margin; }
  void SetOuterMarginEnabled(bool on) { outer_margin_enabled_ = on; }
  void SetOuterMargin(int margin) { SetRare(&Rare::outer_margin, margin); }

  // Has the view painted again in the next frame. Widgets ask for it far more often than anything changes.
  void RequestRedraw() {
    dirty_ = true;
    FireChange(ViewChange::Redraw);
    NoteChange();
  }
  bool IsDirty() const { return dirty_; }
  // Has its part of the screen composed and sent again, without painting.
  void Invalidate();

  // What the view painted last. Null while it is out of sight, and when a background colour is all it has.
  const gfx::Bitmap* GetCanvas() const {
    const Surface& surface = PeekSurface();
    return surface.canvas.empty() ? nullptr : &surface.canvas;
  }
  // Where in the view it holds what it painted last, its pixels and its text. Empty when GetCanvas is null
  // and the view has no text.
  gfx::Rect GetPaintedPart() const {
    const Surface& surface = PeekSurface();
    return surface.CanvasArea().Union(surface.texts.Bounds());
  }
  // A canvas of the view's size, to draw into directly while its contents are kept.
  gfx::Bitmap& EnsureCanvas();
  // Frees the canvases of the view and its descendants. They are painted again when they are next shown.
  void ReleaseCanvases();

  // ---- Focus.

  bool GetFocusable() const { return focusable_; }
  void SetFocusable(bool on) { focusable_ = on; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // While the view has the focus, its keys go to the view registered after it.
  bool GetPassKeysToNext() const { return pass_keys_to_next_; }
  void SetPassKeysToNext(bool on) { pass_keys_to_next_ = on; }

  // The descendant through which the focus last entered the view, or null when there is none or it has gone.
  CView* GetFocusScope() const;
  void SetFocusScope(CView* view);

  // The first view that can take the focus: `start` or one of its later, or earlier, siblings, or one inside
  // them, where the focus scope comes first. Null when there is none, or no start.
  static CView* FindNextFocusable(CView* start);
  static CView* FindPrevFocusable(CView* start);

  // While enabled, UpdateChainHighlight highlights the view at the end of this one's chain of focus scopes.
  bool GetChainHighlightEnabled() const { return chain_highlight_enabled_; }
  void SetChainHighlightEnabled(bool on) { chain_highlight_enabled_ = on; }
  void UpdateChainHighlight();
  CView* GetHighlightedChild() const { return PeekRare().highlighted_child.get(); }
  bool GetHighlighted() const { return highlighted_; }
  void SetHighlighted(bool on) { highlighted_ = on; }

  // ---- Input and events, all of which go to the listener.

  bool GetPointerTarget() const { return pointer_target_; }
  void SetPointerTarget(bool on) { pointer_target_ = on; }
  // The topmost view at a point of the screen. With `pointer_targets_only`, descendants that are no pointer
  // targets are passed over; this view itself never is.
  CView* HitTest(int x, int y, bool pointer_targets_only);

  // Without a listener, these go on to the parent.
  void OnPointerDown(const PointerEvent& event) { Bubble(&CWidget::OnPointerDown, event); }
  void OnPointerUp(const PointerEvent& event) { Bubble(&CWidget::OnPointerUp, event); }
  void OnDrop(const PointerEvent& event) { Bubble(&CWidget::OnDrop, event); }
  void OnPointerOver(const PointerEvent& event) { Bubble(&CWidget::OnPointerOver, event); }
  void OnPointerLeave(const PointerEvent& event) { Bubble(&CWidget::OnPointerLeave, event); }

  void OnClick(const PointerEvent& event);
  void OnMiddleClick(const PointerEvent& event);
  void OnPointerDrag(const PointerEvent& event);
  bool OnKeyAction(UiAction action);
  void OnFocusGained();
  void OnFocusLost();
  void OnTimer(uint32_t argument);

  void SendEvent(ViewEvent event);
  // To this view and every descendant.
  void BroadcastEvent(ViewEvent event);
  // To the nearest ancestor that has a listener, and no other.
  void PostEventToAncestors(ViewEvent event);

 private:
  friend class CKeyNavigator;
  friend class CLayoutManager;
  friend class LayoutBatch;
  friend class Renderer;

  // The view's place in the focus list, which runs through its views so that entering and leaving it
  // allocates nothing and a view learns at once whether it is listed.
  struct FocusLink {
    CView* previous = nullptr;
    CView* next = nullptr;
  };

  struct Subscriber {
    WeakPtr<CDeferredUpdateNode> node;
    ViewChange mask;
  };

  // What few views set: made when one of them is first given a value other than its default, and read as
  // the defaults until then, so that the many views of a long page stay small.
  struct Rare {
    std::vector<Subscriber> subscribers;
    int margin_x = 0;
    int margin_y = 0;
    int inset_left = 0;
    int inset_right = 0;
    int outer_margin = 0;
    int rotation = 0;
    int pivot_x = 0;
    int pivot_y = 0;
    float scale = 1;
    const gfx::Bitmap* image = nullptr;
    std::unique_ptr<gfx::ColorMatrix> color_matrix;
    WeakPtr<CView> focus_scope;
    WeakPtr<CView> highlighted_child;
  };
  static const Rare kNoRare;
  const Rare& PeekRare() const { return rare_ ? *rare_ : kNoRare; }
  Rare& EditRare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
  }
  // A default value needs no record.
  template <typename Value>
  void SetRare(Value Rare::*field, Value value) {
    if (rare_ || value != kNoRare.*field) EditRare().*field = value;
  }
  template <typename Value>
  void ChangeRare(Value Rare::*field, Value value, void (CView::*note)()) {
    if (PeekRare().*field == value) return;
    EditRare().*field = value;
    (this->*note)();
  }

  void Link(CView* child, CView* before);
  void Unlink(CView* child);
  void Detach(CView* child);
  void LeaveFocusList();
  void Restack(CView* child, CView* before);

  void SetCoordinate(int& coordinate, int value, ViewChange change, void (CWidget::*notify)());
  void SetExtent(int& extent, int value, ViewChange change, void (CWidget::*notify)());
  // Most views are not aligned, and most sizes settle nothing: these are asked very often, so they return
  // early inline.
  bool IsAligned() const { return h_align_ != Alignment::None || v_align_ != Alignment::None; }
  void Align() {
    if (parent_ && IsAligned()) AlignNow();
  }
  void AlignNow();
  void AlignChildren();
  void AlignSubtree();
  void FitToChildren();
  // A pass over the children of a view without a layout would only tell the subscribers, if it has any.
  bool HearsOfLayout() const { return layout_ || (rare_ && !rare_->subscribers.empty()); }
  void Arrange() {
    if (layout_holds_ == 0 && (needs_fit_ || needs_layout_)) ArrangeNow();
  }
  void ArrangeNow();
  void NotifySubscribers(ViewChange change);

  // A view's drawing state is made when it is first drawn, so that a view never shown costs none. Until then
  // it reads as a fresh one: out of the scene, nothing painted.
  Surface& GetSurface() {
    if (!surface_) surface_ = std::make_unique<Surface>();
    return *surface_;
  }
  const Surface& PeekSurface() const;

  void SetPaintFlag(bool& flag, bool on);
  // Both store a value, and when it is a new one ask for a painting, or only for composing.
  template <typename Value>
  void ChangePaint(Value& field, Value value) {
    if (std::exchange(field, value) != value) RequestRedraw();
  }
  template <typename Value>
  void ChangePlacement(Value& field, Value value) {
    if (std::exchange(field, value) != value) NotePlacement();
  }
  // Notes that the view and its descendants belong elsewhere on the screen, or look different there.
  void NotePlacement();
  // Spoils the subtree caches of this view and its ancestors, and asks for a frame if they are on the
  // desktop. A view marked already that the walk has never drawn has nothing to spoil: most views of a page
  // that is being built.
  void NoteChange() {
    if (!subtree_changed_ || surface_) NoteChangeNow();
  }
  void NoteChangeNow();

  CView* HitTestIn(gfx::Point in_parent, bool pointer_targets_only);
  void Bubble(void (CWidget::*operation)(const PointerEvent&), const PointerEvent& event);
  template <typename Result, typename... Parameters, typename... Arguments>
  Result CallListener(Result (CWidget::*operation)(Parameters...), const Arguments&... arguments);

  CView* parent_ = nullptr;
  CView* first_child_ = nullptr;  // each child counts one reference from its parent
  CView* last_child_ = nullptr;
  CView* next_sibling_ = nullptr;
  CView* prev_sibling_ = nullptr;

  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  // What every change of geometry reads.
  bool needs_fit_ = false;
  bool needs_layout_ = false;
  uint16_t layout_holds_ = 0;  // the batches, and the pass, in progress
  // While the layout places the children: what it moves is where it belongs.
  bool laying_out_ = false;
  RefPtr<CWidget> listener_;
  RefPtr<CLayoutManager> layout_;
  // Where the parent's layout heard of the view among its siblings: 0 unheard of.
  uint32_t layout_order_ = 0;
  uint32_t id_ = 0;
  std::unique_ptr<Rare> rare_;
  std::unique_ptr<Surface> surface_;

  // What each frame's walk over the tree reads, together.
  gfx::Color background_color_ = gfx::kTransparent;
  gfx::Color color_ = gfx::kTransparent;
  uint8_t alpha_ = gfx::kOpaque;
  gfx::BlurStyle glow_style_ = gfx::BlurStyle::Normal;
  bool has_content_ = false;
  bool clip_children_ = false;
  bool draw_shadow_ = false;
  bool draw_frame_ = true;
  bool draw_fill_ = true;
  bool draw_background_image_ = false;
  bool color_matrix_enabled_ = false;
  bool opaque_ = false;
  bool keep_canvas_contents_ = false;
  bool cache_subtree_ = false;
  bool blur_behind_ = false;
  bool outer_margin_enabled_ = false;

  bool dirty_ = true;
  bool placement_changed_ = false;
  // Cleared by the walk over the tree, also where it leaves the view out, and set again by any change of the
  // view or of a descendant.
  bool subtree_changed_ = true;
  bool no_parent_relayout_ = false;
  Alignment h_align_ = Alignment::None;
  Alignment v_align_ = Alignment::None;

  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool keep_visible_on_resize_ = false;

  bool focus_listed_ = false;
  bool focus_enabled_ = false;  // whether the focus list lets it take the focus
  bool focusable_ = false;
  bool enabled_ = false;
  bool pass_keys_to_next_ = false;
  bool pointer_target_ = false;
  bool chain_highlight_enabled_ = false;
  bool highlighted_ = false;
  FocusLink focus_link_;
};

// The view that last gained the focus. Each container that passes the news upwards puts its own view here.
inline WeakPtr<CView> gFocusedView;

// Holds back a view's auto-sizing and layout until the end of the scope. Put one around any loop that adds,
// re-sizes or hides many children of one view, and they are laid out once instead of after every change.
class LayoutBatch {
 public:
  // Inline, since every move and every new child holds one.
  explicit LayoutBatch(CView* view) : view_(view) {
    if (view_) ++view_->layout_holds_;
  }
  LayoutBatch(const LayoutBatch&) = delete;
  LayoutBatch& operator=(const LayoutBatch&) = delete;
  ~LayoutBatch() {
    if (!view_) return;
    --view_->layout_holds_;
    view_->Arrange();
  }

 private:
  RefPtr<CView> view_;
};

// Keeps a view and all of its ancestors alive until the end of the scope. Input is delivered under one, so
// a page that its own handler removes stays whole until that handler and its callers have returned.
class KeepAlive {
 public:
  // Either may be null.
  explicit KeepAlive(CView* view, CView* other = nullptr);

 private:
  std::vector<RefPtr<CView>> views_;
};

}  // namespace foyer
