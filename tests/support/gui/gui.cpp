/*
 * Runs the program under test as a coroutine and drives it by turns from the test. Each time the
 * program reads its pointer, TakeTurns fills the round up to its least length and yields; Resume
 * then lets it go on to the next read. Input steps change the fake keys or pointer and run rounds
 * until IsQuiet holds twice in a row. The program, the waiting action and the start of the round
 * are shared by all tests in the process, so one program must have returned before the next is
 * launched. Texts and StrayPixels draw at once from the test's side, without giving the program a
 * turn.
 */
#include "tests/support/gui/gui.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/base/panic.h"
#include "platform/uefi/protocol.h"
#include "tests/support/graphics_resources.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/fonts.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/renderer.h"

namespace fake {
namespace {

// A program that is still in its loop when the test ends is never unwound, as in the firmware.
std::unique_ptr<Coroutine> program;
// There is one slot: TakeTurns empties it, inside the program, on the turn after Do has filled it.
std::function<void()> pending_action;
Duration round_start;

// Inside the program, once per round.
void TakeTurns() {
  // The pointer may also be read from the test's side, where there is nothing to yield from.
  if (!program || !program->inside()) return;
  const uint64_t taken = Now().ticks - round_start.ticks;
  // Simulated time moves only when told to, so a round that used 2 ms is given 3 more. One that
  // took longer than kRoundTime is left as it is.
  if (taken < Gui::kRoundTime.ticks) Advance({Gui::kRoundTime.ticks - taken});
  program->Yield();
  round_start = Now();
  // The slot is emptied before the action runs. An action that opens a dialog comes back to this
  // function from the dialog's own loop, and would otherwise be started again there.
  if (pending_action) std::exchange(pending_action, nullptr)();
}

bool IsQuiet() {
  const CGuiApplication& application = GetGuiApplication();
  return gKeys.empty() && !application.IsRequested(LoopHook::Render) &&
         !application.IsRequested(LoopHook::Tick) && !GetDeferredUpdateList().IsPending();
}

void DrawNow() {
  GetGuiApplication().RunHooks(LoopHook::Render);
  GetGuiApplication().RunHooks(LoopHook::Draw);
}

// A view counts as within itself, and a null view is within nothing.
bool IsWithin(const CView* view, const CView* ancestor) {
  for (; view; view = view->GetParent()) {
    if (view == ancestor) return true;
  }
  return false;
}

// Whether the part of a text that reaches out of the sides of its widget lies under a layer of another widget
// of the same parent.
bool IsUnderNeighbour(const gfx::Rect& text, const CView& owner, const Scene::Layer& above) {
  const gfx::Rect bounds = owner.GetBounds();
  const CView* const view = above.view.get();
  // The owner's own views may lie over its text, and views outside its parent are not neighbours.
  if (!owner.GetParent() || IsWithin(view, &owner) || !IsWithin(view, owner.GetParent())) return false;
  // The strips left and right of the owner, at its full height. A text from 90 to 210 in an owner
  // from 100 to 200 gives 90 to 100 and 200 to 210.
  const gfx::Rect outside[] = {{text.left, bounds.top, bounds.left, bounds.bottom},
                               {bounds.right, bounds.top, text.right, bounds.bottom}};
  return std::ranges::any_of(outside,
                             [&](const gfx::Rect& part) { return part.Intersects(above.footprint); });
}

}  // namespace

Spot::Spot(const char16_t* text) {
  const auto found = Gui::FindText(text);
  Require(found.has_value(), "the text to point at is not on the screen");
  point = Spot(found->rect).point;
}

Gui::Gui() {
  PowerOn();
  InstallFontsAndPictures();
  InstallPointer();
  gPointer.on_update = TakeTurns;
}

Gui::~Gui() {
  // The hook goes first, so that a pointer read after the test no longer takes turns.
  gPointer.on_update = nullptr;
  gPointer.hand_overs.clear();
}

CView* Gui::OpenDesktop(int width, int height) {
  // Launch refuses to start while a program runs, so the old desktop gets one round in which to
  // leave its main loop and close.
  if (IsRunning()) {
    GetGuiApplication().Quit();
    Rounds();
  }
  SetScreenModes({{static_cast<uint32_t>(width), static_cast<uint32_t>(height)}});
  Launch([width, height] {
    LoadSetupFonts();
    CPointerDevice pointer(LocateProtocol<PointerInputProtocol>(), width, height);
    GetGuiApplication().AttachInput(&pointer);
    Require(GetDesktopWidget().Open(LocateProtocol<efi::GraphicsOutputProtocol>()),
            "the desktop does not open");
    GetGuiApplication().RunMainLoop();
    GetDesktopWidget().Close();
    // The pointer device lives on the program's stack, so the application must let go of it before
    // this body returns.
    GetGuiApplication().AttachInput(nullptr);
  });
  // Out of the way of whatever the test looks at.
  MoveTo({width - 1, height - 1});
  return GetDesktopWidget().GetContentView();
}

void Gui::Launch(std::function<void()> body) {
  Require(!IsRunning(), "the last program has not returned");
  program = std::make_unique<Coroutine>(std::move(body));
  round_start = Now();
  Rounds(2);  // The pointer is read once before the first round.
  Settle();
}

bool Gui::IsRunning() { return program && !program->finished(); }

void Gui::Do(std::function<void()> action) {
  pending_action = std::move(action);
  Settle();
}

void Gui::Rounds(int count) {
  for (int round = 0; round < count && IsRunning(); ++round) program->Resume();
}

// Goes by whole rounds, so it may overshoot: with rounds of 5 ms, a wait of 12 ms ends after 15.
void Gui::Wait(Duration duration) {
  const uint64_t end = Now().ticks + duration.ticks;
  while (IsRunning() && Now().ticks < end) Rounds();
}

void Gui::Settle() {
  const uint64_t end = Now().ticks + Seconds(5).ticks;
  // The program stands between reading the keys and the pointer, so a key's round ends only in the next turn.
  int quiet_rounds = 0;
  while (IsRunning() && quiet_rounds < 2 && Now().ticks < end) {
    Rounds();
    // A single busy round starts the count again.
    quiet_rounds = IsQuiet() ? quiet_rounds + 1 : 0;
  }
}

void Gui::Press(efi::ScanCode key, Flags<efi::ShiftState> shift) {
  PressKey(key, shift);
  Settle();
}

void Gui::Press(char16_t character, Flags<efi::ShiftState> shift) {
  PressKey(character, shift);
  Settle();
}

void Gui::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

// The one round lets the program read this state before the next call replaces it. Without it, a
// press followed by a release would never be seen.
void Gui::SetPointer(Spot spot, PointerButton button) {
  gPointer.position = spot.point;
  gPointer.button = button;
  Rounds();
}

void Gui::MoveTo(Spot spot) {
  SetPointer(spot, gPointer.button);
  Settle();
}

// The move settles first, so the press meets a view that has already reacted to the pointer being
// over it.
void Gui::Click(Spot spot, PointerButton button) {
  MoveTo(spot);
  SetPointer(spot, button);
  Release();
  Settle();
}

void Gui::Drag(Spot from, Spot to, bool fling) {
  constexpr int kSteps = 8;
  constexpr int kRests = 5;
  MoveTo(from);
  SetPointer(from, PointerButton::Left);
  const gfx::Point start = from.point;
  const gfx::Point end = to.point;
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing keeps the steps even and lands the last one exactly on the end:
    // from 0 to 100 they are 12, 25, 37, 50, 62, 75, 87 and 100.
    SetPointer({start.x + (end.x - start.x) * step / kSteps, start.y + (end.y - start.y) * step / kSteps},
               PointerButton::Left);
  }
  // A pointer that stands still reports nothing, so a resting hand trembles: those moves make the speed 0.
  for (int rest = 0; !fling && rest <= kRests; ++rest) {
    Wait(Milliseconds(100));
    // The tremble goes across the main direction of the drag, so it adds no movement along it. The
    // offsets run 1, 0, 1, 0, 1, 0, which puts the pointer back on the end point for the release.
    const bool across = std::abs(end.x - start.x) > std::abs(end.y - start.y);
    const int tremble = rest % 2 == 0 ? 1 : 0;
    SetPointer({end.x + (across ? 0 : tremble), end.y + (across ? tremble : 0)}, PointerButton::Left);
  }
  Release();
  Settle();
}

void Gui::Wheel(int notches) {
  for (int notch = 0; notch < std::abs(notches); ++notch) {
    // A wheel notch arrives as a button, so each needs a release of its own to be told from the
    // next.
    SetPointer(gPointer.position, notches > 0 ? PointerButton::WheelDown : PointerButton::WheelUp);
    Release();
    Settle();
  }
}

gfx::Color Gui::PixelAt(Spot spot) {
  return gfx::WithAlpha(gScreen.At(spot.point.x, spot.point.y), gfx::kOpaque);
}

int Gui::CountPixels(const gfx::Rect& area, gfx::Color color) {
  // Parts of the area beyond the screen have no pixels to read, and count as none.
  const gfx::Rect part = area.Intersection(GetCompositor().GetScreenBounds());
  int count = 0;
  for (int y = part.top; y < part.bottom; ++y) {
    for (int x = part.left; x < part.right; ++x) count += PixelAt({x, y}) == color;
  }
  return count;
}

size_t Gui::TakePixelsSent() { return std::exchange(gScreen.pixels_sent, 0); }

gfx::Rect Gui::StrayPixels() {
  DrawNow();
  // Whatever was still waiting has been drawn by now, so a difference after the full redraw is a
  // fault of partial drawing and not just a late update.
  const Screen before = gScreen;
  Renderer::Retire(*GetCompositor().GetRootView());
  GetCompositor().InvalidateScreen();
  DrawNow();
  // The redraw made for this check must not show up in TakePixelsSent.
  gScreen.pixels_sent = before.pixels_sent;

  gfx::Rect stray;
  if (before.pixels == gScreen.pixels) return stray;
  for (int y = 0; y < static_cast<int>(before.size.height); ++y) {
    for (int x = 0; x < static_cast<int>(before.size.width); ++x) {
      if (before.At(x, y) != gScreen.At(x, y)) stray = stray.Union(gfx::Rect::FromSize(x, y, 1, 1));
    }
  }
  return stray;
}

std::vector<VisibleText> Gui::Texts() {
  std::vector<VisibleText> texts;
  CView* const root = GetCompositor().GetRootView();
  if (!root) return texts;
  DrawNow();
  // Renders into a scene and a bitmap of its own, to learn the order and footprints of the layers
  // without touching the screen.
  Scene scene;
  DirtyRegion unused;
  gfx::Bitmap easel(root->GetWidth(), root->GetHeight());
  Renderer(scene, unused, easel).Render(*root);

  const auto layers = scene.layers();
  for (auto layer = layers.begin(); layer != layers.end(); ++layer) {
    CTextLabel* const label = WidgetCast<CTextLabel>(layer->view->GetListener());
    if (!label) continue;
    // The label gives its text bounds relative to itself; the layer's position turns them into
    // screen coordinates.
    const gfx::Rect whole = label->GetTextBounds().Translated(layer->bounds.left, layer->bounds.top);
    // Only a text that one layer above hides entirely is left out. One that is partly covered
    // stays in the list.
    const gfx::Rect rect = whole.Intersection(layer->footprint);
    if (rect.empty() || std::any_of(layer + 1, layers.end(), [&](auto& above) { return above.Hides(rect); }))
      continue;
    // A label may fit its text and still be cut off at the sides by a view around it that clips, or reach out
    // of the widget that it belongs to and under a neighbour.
    gfx::Rect room = whole;
    // The nearest view around the label that has a listener stands for the widget that the label
    // belongs to.
    const CView* owner = nullptr;
    for (const CView* around = layer->view->GetParent(); around; around = around->GetParent()) {
      if (!owner && around->GetListener()) owner = around;
      // The root limits the room even if it does not clip, since nothing shows beyond the screen.
      if (around->GetClipChildren() || !around->GetParent()) room = room.Intersection(around->GetBounds());
    }
    // Only the sides are compared, so a text cut at the top or bottom, as in a scrolled list, is
    // not reported as cut here.
    const bool clipped = room.left != whole.left || room.right != whole.right;
    const bool covered = owner && std::any_of(layer + 1, layers.end(), [&](const Scene::Layer& above) {
                           return IsUnderNeighbour(whole, *owner, above);
                         });
    const bool cut = label->IsTextCut() || clipped || covered;
    texts.push_back({label->GetPlainText(), rect, layer->view->GetColor(), cut, label});
  }
  return texts;
}

std::optional<VisibleText> Gui::FindText(std::u16string_view text) {
  const std::vector<VisibleText> texts = Texts();
  // Texts runs from bottom to top, so the search goes backwards. An exact match wins even from
  // below: "Save" finds the label "Save" under a later "Save and Exit".
  auto found = std::find_if(texts.rbegin(), texts.rend(), [text](auto& shown) { return shown.text == text; });
  if (found == texts.rend()) {
    found = std::find_if(texts.rbegin(), texts.rend(),
                         [text](auto& shown) { return shown.text.find(text) != text.npos; });
  }
  return found == texts.rend() ? std::nullopt : std::optional(*found);
}

bool Gui::SavePng(const std::string& path) { return SaveScreenPng(path); }

size_t Gui::PeakStack() { return program ? program->PeakStack() : 0; }

}  // namespace fake
