#pragma once

#include <cstdint>
#include <span>

#include "engine/input/ui_action.h"
#include "toolkit/views/view.h"

namespace foyer {

enum class FocusTarget : uint8_t {
  Previous = 1,  // the nearest enabled view before the focused one
  Next = 2,      // the nearest enabled view after it
  First = 3,     // enabled or not
  Last = 4,      // enabled or not
  LastEnabled = 5,
  FirstEnabled = 6,
  Current = 7,
};

// Owns the keyboard focus, and the list of views that can take it, in focus order.
// A view that is destroyed leaves the list, and loses the focus, by itself.
class CKeyNavigator {
 public:
  // Offers the action to the focused view and then to its ancestors, until one handles it.
  // While no view has the focus, the compositor's page view gets it.
  void OnKey(UiAction action);

  // Appends the view to the list, or only updates its flag. The focus stays where it is.
  void Register(CView* view, bool enabled);
  // Takes the view out of the list, without telling it.
  void Forget(CView* view);
  // Empties the list. The focused view is told, unless the application is quitting.
  void Reset();

  // Nothing happens for a view that is not registered and enabled. One that has the focus loses it first.
  void SetFocus(CView* view);
  void Unfocus(CView* view);
  void FocusFirst();
  // Focuses the first enabled view, unless an enabled one has the focus.
  void EnsureFocus();

  CView* GetFocusedView() const { return focused_; }
  // Null when there is none.
  CView* GetFocusTarget(FocusTarget kind) const;

  // Puts registered views in the given order, as one run that begins where the earliest of them was.
  void ReorderViews(std::span<CView* const> views);
  // Both do nothing unless `anchor` is registered. Inserted views are enabled.
  void InsertViewsAfter(CView* anchor, std::span<CView* const> views);
  void RemoveViewsAfter(CView* anchor, std::span<CView* const> views);

 private:
  static bool IsListed(const CView* view) { return view && view->focus_listed_; }
  bool IsEnabled(const CView* view) const { return IsListed(view) && view->focus_enabled_; }
  CView* GetKeyReceiver() const;
  // The first enabled view from `view` on, towards the end of the list or towards its start.
  static CView* FirstEnabled(CView* view, bool forward);
  // Null `before` puts the view last.
  void Link(CView* view, CView* before);
  void Unlink(CView* view);

  // The list runs through the views' own links; a view that is destroyed unlinks itself.
  CView* first_ = nullptr;
  CView* last_ = nullptr;
  CView* focused_ = nullptr;
};

CKeyNavigator& GetKeyNavigator();

}  // namespace foyer
