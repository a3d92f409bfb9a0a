#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/protocols/key_code_input.h"
#include "toolkit/app/animation.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/widgets/base/framed_widget.h"
#include "toolkit/widgets/base/widget_event.h"
#include "toolkit/widgets/style/widget_style.h"
#include "toolkit/widgets/values/bound_value.h"
#include "toolkit/widgets/values/value_details.h"

namespace foyer {

enum class WidgetState : uint8_t { Normal = 0, Disabled = 1, Hidden = 2 };

// The edges that an alignment brings together: top or left, bottom or right.
enum class Edge : uint8_t { Leading, Trailing };

// What every widget of a page has: a state, a style, a bound value, a place in the focus order, and an owner
// to report to. Create one with `MakeWidget<T>(parent)`; then set its callback and context, apply its
// properties, give it its details and value, set its state and register it for the focus.
class CWidgetBase : public CFramedWidget, public CallbackContext {
 public:
  explicit CWidgetBase(CView* parent);
  ~CWidgetBase() override;

  // The widget of a view if it is one of these, else null. The view may be null.
  static CWidgetBase* Of(const CView* view);

  // Where the views of child widgets go. Null for a widget that takes none.
  virtual CView* GetBodyView() { return nullptr; }

  // What Enter and a click do.
  virtual void Activate() {}

  // ---- The owner.

  void SetCallback(PageCallback callback) { callback_ = std::move(callback); }
  // Without a context most widgets report nothing.
  void SetCallbackContext(CallbackContext* context) { context_ = context; }
  CallbackContext* GetCallbackContext() const { return context_; }

  // ---- The style.

  // An override calls this first, and then walks the list again for its own properties.
  virtual void ApplyProperties(PropertyList properties);
  // Changes made through this show at the next UpdateAppearance.
  WidgetStyle& GetStyle() { return style_; }
  const WidgetStyle& GetStyle() const { return style_; }
  // With id 0, `key` names a firmware file; otherwise it is the image source.
  void SetNormalImage(const Guid& key, uint16_t id) {
    style_.EditImages()[Look::Normal] = ImageRef::Of(key, id);
  }
  void SetFocusedImage(const Guid& key, uint16_t id) {
    style_.EditImages()[Look::Focused] = ImageRef::Of(key, id);
  }
  void SetHoverImage(const Guid& key, uint16_t id) {
    style_.EditImages()[Look::Hover] = ImageRef::Of(key, id);
  }
  void SetFont(const Guid& font) { style_.font = font; }

  // Brings the widget in line with its look. The base sets the colours of the frame and the fill.
  virtual void UpdateAppearance();
  Look GetLook() const;
  // The widget looks disabled while its state stays what it is.
  bool IsShownDisabled() const { return shown_disabled_; }
  void SetShownDisabled(bool on) { shown_disabled_ = on; }

  // ---- The value.

  ValueType GetValueType() const { return value_type_; }
  ValueKind GetValueKind() const { return value_kind_; }
  virtual void SetValueType(ValueType type) { value_type_ = type; }
  virtual void SetValueKind(ValueKind kind) { value_kind_ = kind; }

  const BoundValue& GetData() const { return value_; }
  virtual void SetData(BoundValue value) { value_ = std::move(value); }

  virtual void SetUserData(ValueDetails details) { details_ = std::move(details); }
  // The details if they are a LengthRange, NumberRange or OptionData as asked for, else null.
  template <typename Details>
  const Details* GetUserData() const {
    return std::get_if<Details>(&details_);
  }

  // ---- State, focus and pointer.

  WidgetState GetState() const { return state_; }
  // The view is visible unless hidden, and enabled only in the normal state.
  virtual void SetState(WidgetState state);
  // Only then does a widget answer the user.
  bool IsEnabled() const { return state_ == WidgetState::Normal; }
  bool IsFocused() const { return focused_; }
  bool IsHovered() const { return hovered_; }
  // The widget is where the focus last was within a container that keeps a chain highlight.
  bool IsHighlighted() const { return highlighted_; }

  virtual void SetFocusable(bool on) { GetView()->SetFocusable(on); }
  // Enters a focusable widget in the focus list, or updates its entry after a change of state.
  virtual void RegisterFocus();

  // These tell the nearest ancestor widget.
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // Turns the navigation keys into events for the nearest ancestor widget, and handles no others.
  bool OnKeyAction(UiAction action) override;
  // Passes on what concerns the focus, and drops the rest.
  void OnEvent(ViewEvent event) override;
  void UpdateHighlight() override { highlighted_ = GetView()->GetHighlighted(); }
  CWidgetBase* AsWidgetBase() final { return this; }

 protected:
  // After which changes the base calls UpdateAppearance. A hover-aware widget also ignores the pointer
  // unless it is enabled.
  struct Awareness {
    bool focus = false;
    bool hover = false;
    bool state = false;
  };
  void SetAwareness(Awareness awareness) { awareness_ = awareness; }

  // For widgets that look focused or hovered without the ancestors hearing of it.
  void SetFocused(bool on) { focused_ = on; }
  void SetHovered(bool on) { hovered_ = on; }

  bool HasCallback() const { return static_cast<bool>(callback_); }
  bool HasOwner() const { return callback_ && context_; }
  // Calls the callback, if there is one, and returns the event as it left it. The callback may remove the
  // widget: to go on afterwards outside of input handling, hold a KeepAlive.
  WidgetEvent Notify(WidgetEvent event);
  // The same, but only if there is a context too and the view is focusable.
  void NotifyOwner(WidgetEvent event);
  // Makes this widget the owner of one that it is made of.
  void ListenTo(CWidgetBase* part, std::function<void(WidgetEvent&)> handler);

  // The key that is being handled.
  static const KeyRecord& GetKeyRecord();
  static char16_t GetKeyChar() { return GetKeyRecord().character; }
  static efi::ScanCode GetKeyScanCode() { return GetKeyRecord().scan_code; }

  // The key that a descendant has turned into that event, or None.
  static UiAction NavigationKeyOf(ViewEvent event);

  // A view of the focus list, or null. The focus does not move until it is given to SetFocusView.
  static CView* MoveFocus(FocusTarget kind) { return GetKeyNavigator().GetFocusTarget(kind); }
  static void ReorderFocusList(std::span<CView* const> views) { GetKeyNavigator().ReorderViews(views); }
  static void InsertIntoFocusList(CView* anchor, std::span<CView* const> views) {
    GetKeyNavigator().InsertViewsAfter(anchor, views);
  }
  static void RemoveFromFocusListAfter(CView* anchor, std::span<CView* const> views) {
    GetKeyNavigator().RemoveViewsAfter(anchor, views);
  }

  // For a container that hears ViewEvent::FocusGained: records the way to the focus, and passes the news on.
  void RecordFocusScope();
  // For ViewEvent::ChildResized: has the parent put its children back in order, and passes the event on.
  void PassOnResize();

  // Where `view` has to go, along one axis, for an edge of `item` within it to lie `offset` pixels inside the
  // same edge of `frame`.
  static gfx::Point AlignedPosition(const CView* view, const CView* item, const CView* frame, int offset,
                                    Orientation axis, Edge edge);
  // Moves it there in a tenth of a second.
  void AnimateAlign(CView* view, const CView* item, const CView* frame, int offset, Orientation axis,
                    Edge edge);
  // A widget animates one move at a time: each of these ends the one before where it is.
  void AnimateMove(CView* view, gfx::Point to);
  void StopMove() {
    if (move_) move_->Stop();
  }

 private:
  void ApplyToView(const WidgetProperty& property);
  bool ShowsHandCursor() const { return HasOwner() && GetView()->GetFocusable(); }

  WidgetState state_ = WidgetState::Normal;
  bool hovered_ = false;
  bool focused_ = false;
  bool highlighted_ = false;
  bool shown_disabled_ = false;
  Awareness awareness_;

  PageCallback callback_;
  CallbackContext* context_ = nullptr;

  ValueType value_type_ = ValueType::None;
  ValueKind value_kind_ = ValueKind::None;
  BoundValue value_;
  ValueDetails details_;

  WidgetStyle style_;
  // Made on the first move: few widgets ever make one.
  std::unique_ptr<CAnimation> move_;
};

}  // namespace foyer
