// Uses the graphical setup as a person does: keys and pointer go through the real loops, on simulated time,
// and what is checked is what reached the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/pointer.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/gui/coroutine.h"
#include "toolkit/text/text_label.h"
#include "toolkit/views/view.h"

namespace fake {

struct VisibleText {
  std::u16string text;  // without colour codes
  gfx::Rect rect;       // of the part that shows
  gfx::Color color;
  bool
      cut;  // some of it is missing, because it does not fit its label or a view around the label cuts it off
  CTextLabel* label;
};

// Where a pointer goes: to a point, or to the middle of a rectangle, of a view or of a visible text.
struct Spot {
  Spot(int x, int y) : point{x, y} {}
  Spot(gfx::Point point) : point(point) {}
  Spot(const gfx::Rect& rect) : point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2} {}
  Spot(const CView* view) : Spot(view->GetBounds()) {}
  Spot(const char16_t* text);

  gfx::Point point;
};

// The program under test runs beside the test, and stands still between its steps. The test may then look at
// the views and change them. Steps that give input settle afterwards, unless they say otherwise.
class Gui {
 public:
  // The simulated time that a round of a loop takes at least.
  static constexpr Duration kRoundTime = Milliseconds(5);

  // Installs the fonts, the pictures and the pointer.
  Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;
  ~Gui();

  // ---- Starting: use one of these two.

  // Brings the bare toolkit up, in the main loop, and returns the content view to build in.
  static CView* OpenDesktop(int width = 1024, int height = 768);
  // Runs a program that brings the toolkit up itself, until it has settled or returned. One that has returned
  // may be followed by another.
  static void Launch(std::function<void()> program);
  static bool IsRunning();
  // Runs an action inside the loop, where it may open a dialog that later steps answer.
  static void Do(std::function<void()> action);

  // ---- Time.

  static void Rounds(int count = 1);
  static void Wait(Duration duration);
  // Until nothing is left to draw and nothing moves. It gives up on an endless animation after five seconds.
  static void Settle();

  // ---- Input.

  static void Press(efi::ScanCode key, Flags<efi::ShiftState> shift = {});
  static void Press(char16_t character, Flags<efi::ShiftState> shift = {});
  static void Type(std::u16string_view text);

  static void MoveTo(Spot spot);
  static void Click(Spot spot, PointerButton button = PointerButton::Left);
  // These two do not settle, so that a drag can be made at any pace.
  static void SetPointer(Spot spot, PointerButton button);
  static void Release() { SetPointer(gPointer.position, PointerButton::None); }
  // With the left button, in even steps. It rests before the release, unless it is to fling.
  static void Drag(Spot from, Spot to, bool fling = false);
  // Positive is down.
  static void Wheel(int notches);

  // ---- The screen.

  // Opaque, so that it compares with a colour.
  static gfx::Color PixelAt(Spot spot);
  static int CountPixels(const gfx::Rect& area, gfx::Color color);
  // How many were sent to the screen since the last call.
  static size_t TakePixelsSent();
  // Draws everything afresh, and returns the bounds of the pixels that were different: empty when all is
  // well.
  static gfx::Rect StrayPixels();

  // The texts that show, at least in part, from the bottom of the stack to its top.
  static std::vector<VisibleText> Texts();
  // The topmost that is `text`, or else the topmost that contains it.
  static std::optional<VisibleText> FindText(std::u16string_view text);
  static bool Shows(std::u16string_view text) { return FindText(text).has_value(); }

  static bool SavePng(const std::string& path);
  // Of the program, in bytes.
  static size_t PeakStack();
};

}  // namespace fake
