/*
 * Provides a widget that records what the toolkit tells it, and two helpers that place boxes and
 * labels. Each pointer, focus, timer, key or view event becomes a short text, which goes first to
 * the probe's callback and then to the shared log, where a test takes and compares it.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gui/gui_test.h"
#include "toolkit/input/key_navigator.h"

namespace foyer {

// A focusable widget that writes what it hears, as in "a down 3,4", to a log that all of them share.
class Probe : public CWidget {
 public:
  Probe(CView* parent, std::string name, const gfx::Rect& rect = {})
      : CWidget(parent), name_(std::move(name)) {
    CView* view = GetView();
    view->SetPosition(rect.left, rect.top);
    view->SetSize(rect.width(), rect.height());
    view->SetPointerTarget(true);
    view->SetFocusable(true);
    view->SetEnabled(true);
    GetKeyNavigator().Register(view, true);
  }

  // Leaves the log empty, so each call returns what came since the last one. Entries that a test
  // does not take turn up in the next call.
  static std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  void OnPointerDown(const PointerEvent& event) override {
    Note("down " + std::to_string(event.x) + "," + std::to_string(event.y));
  }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnMiddleClick(const PointerEvent&) override { Note("middle"); }
  void OnDrop(const PointerEvent&) override { Note("drop"); }
  void OnPointerDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerOver(const PointerEvent&) override { Note("over"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnFocusGained() override { Note("gained"); }
  void OnFocusLost() override { Note("lost"); }
  void OnTimer(uint32_t) override { Note("timer"); }
  void OnEvent(ViewEvent) override { Note("event"); }
  bool OnKeyAction(UiAction action) override {
    Note("key " + std::to_string(static_cast<int>(action)));
    // Read after the callback has run, which may thus still change the answer.
    return handles_keys;
  }

  bool handles_keys = false;
  // Runs for every entry of this widget.
  std::function<void(const std::string& what)> on_note;

 private:
  // The callback runs before the entry is written, so entries that it causes in other probes come
  // first. It may remove other widgets but must not destroy this one, whose name and view are used
  // afterwards.
  void Note(const std::string& what) {
    if (on_note) on_note(what);
    // Afterwards, as the code of a real widget goes on after its callback.
    log_.push_back(name_ + " " + what);
    EXPECT_EQ(GetView()->GetListener(), this);
  }

  // Inline, so that the test files of one program that include this header share one log.
  static inline std::vector<std::string> log_;
  std::string name_;
};

inline CView* AddBox(CView* parent, const gfx::Rect& rect, gfx::Color color = gfx::kTransparent) {
  CView* view = CView::Create(parent);
  view->SetPosition(rect.left, rect.top);
  view->SetSize(rect.width(), rect.height());
  view->SetBackgroundColor(color);
  return view;
}

inline CTextLabel* AddLabel(CView* parent, const gfx::Rect& rect, std::u16string_view text) {
  auto* label = MakeWidget<CTextLabel>(parent);
  label->GetView()->SetPosition(rect.left, rect.top);
  label->GetView()->SetSize(rect.width(), rect.height());
  label->GetView()->SetColor(gfx::kWhite);
  label->SetText(text);
  return label;
}

}  // namespace foyer
