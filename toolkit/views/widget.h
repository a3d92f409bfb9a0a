#pragma once

#include <new>
#include <string_view>
#include <utility>

#include "engine/input/ui_action.h"
#include "platform/base/ref_ptr.h"
#include "platform/gfx/canvas.h"
#include "toolkit/views/object_heap.h"
#include "toolkit/views/view_event.h"

namespace foyer {

class CFramedWidget;
class CWidgetBase;

// Its address identifies a class of widgets. Declare it as the class's `static constexpr kClass`.
struct ClassDescriptor {
  std::string_view name;
};

// Gives a view its behaviour: the view calls its widget for painting, input, focus, geometry and events.
// The view owns the widget, and keeps it and all of its own children alive for the length of each such call,
// even when the call removes the page that they are on.
class CWidget : public RefCounted {
 public:
  // Of the subclasses too.
  static void* operator new(size_t size) { return TakeObjectBlock(size); }
  static void operator delete(void* block, size_t size) { GiveObjectBlock(block, size); }
  // The pool aligns its blocks for no more than `BlockPool::kGrain`: a type that needs more is not made here.
  static void* operator new(size_t size, std::align_val_t alignment) = delete;

  // Null only while the widget is being destroyed, or is kept by somebody after its view has gone.
  CView* GetView() const { return view_; }

  // The canvas has the view's coordinates and is clipped to it. Background colour and image are there
  // already.
  virtual void Paint(gfx::Canvas& /*canvas*/) {}

  // These pass the event on to the parent view.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnMiddleClick(const PointerEvent& event);
  virtual void OnPointerOver(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);
  // The view has the focus, and a press on another has ended. The position is relative to the event's target.
  virtual void OnDrop(const PointerEvent& event);

  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}

  // True when the action was handled; otherwise the ancestors get it.
  virtual bool OnKeyAction(UiAction /*action*/) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}

  // Called by the view's setters, even when the value stays the same.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(uint32_t /*argument*/) {}
  virtual void OnEvent(ViewEvent /*event*/) {}
  // The view has gained or lost a chain highlight.
  virtual void UpdateHighlight() {}

  const ClassDescriptor* GetClass() const { return class_; }
  void SetClass(const ClassDescriptor* descriptor) { class_ = descriptor; }
  bool IsClass(const ClassDescriptor* descriptor) const { return class_ && class_ == descriptor; }

  // The widget as one of the two base classes of a page's widgets, or null when it is none.
  virtual CFramedWidget* AsFramedWidget() { return nullptr; }
  virtual CWidgetBase* AsWidgetBase() { return nullptr; }

 protected:
  // Without a view, until one takes it as its listener.
  CWidget() = default;
  // With a new view, the last child of `parent`, which must not be null. The parent's layout is told of it.
  explicit CWidget(CView* parent);

 private:
  friend class CView;

  CView* view_ = nullptr;
  const ClassDescriptor* class_ = nullptr;
};

// Creates a widget that makes its own view, as in `MakeWidget<CTextLabel>(parent)`. That view owns it.
template <typename Widget, typename... Arguments>
Widget* MakeWidget(CView* parent, Arguments&&... arguments) {
  return MakeRef<Widget>(parent, std::forward<Arguments>(arguments)...).get();
}

// The widget as a `Widget` when it carries that class's descriptor, else null.
template <typename Widget>
Widget* WidgetCast(CWidget* widget) {
  return widget && widget->IsClass(&Widget::kClass) ? static_cast<Widget*>(widget) : nullptr;
}

}  // namespace foyer
