#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/input/ui_action.h"
#include "platform/gfx/geometry.h"
#include "platform/protocols/key_code_input.h"
#include "platform/uefi/event.h"
#include "toolkit/input/pointer_handler.h"

namespace foyer {

class CallbackContext;
class CPointerDevice;
class CView;
struct PointerRecord;

// While set, a modal loop ends after one round: a long operation redraws its progress this way.
inline bool gModalSingleRound = false;
// Set when the user has chosen another language; the main loop then shows the page again.
inline bool gLanguageChanged = false;
// Clear while a page slides or fades, or a drop-down list is open: timed refreshes wait meanwhile.
inline bool gLiveRefreshAllowed = true;

// The steps of a round that run only on request, in their order.
enum class LoopHook : uint8_t { Render, Draw, Tick };

// What the toolkit tells the program that runs on it, which installs them before the first round. One that is
// not installed does nothing, as for a program of the toolkit alone.
struct ApplicationCallbacks {
  // The main loop took a change of language (gLanguageChanged): the shown texts are to follow it.
  void (*language_changed)() = nullptr;
  // The pointer driver has begun a new image: what reflects whether it is shown is to be evaluated again.
  void (*pointer_image_started)() = nullptr;
  // A widget's message box has closed: the page behind it is to take the keys again, with the focus on the
  // element of `focus` when there is one.
  void (*message_box_closed)(CallbackContext* focus) = nullptr;
  // The screen shows all that was asked of it, and the loop would wait: work put off until then may be done.
  // True when some was, and the loop goes round again without waiting.
  bool (*calm)() = nullptr;
};

// Runs the graphical setup. Everything on the screen happens inside its main loop, or a modal loop within it.
class CGuiApplication {
 public:
  static constexpr size_t kHookCount = 10;
  static constexpr size_t kIntervalTimerCount = 20;
  static constexpr size_t kPointerHandlerCount = 5;

  CGuiApplication();

  // Runs rounds until Quit is called. The round in which that happens is completed.
  void RunMainLoop();
  void Quit() { quit_ = true; }
  bool IsQuitting() const { return quit_; }

  // Runs rounds until QuitModalLoop is called, leaving a change of language or of HII packages for later.
  void RunModalLoop();
  // Ends the innermost modal loop, if there is one, and no other.
  void QuitModalLoop();
  bool InModalLoop() const { return modal_quit_ != nullptr; }

  // Both are false when every slot is taken.
  bool AddHook(LoopHook type, std::function<void()> hook);
  bool AddIntervalTimer(uint32_t interval_ms, std::function<void()> on_timer);
  // Has the next round run the hooks of a type.
  void Request(LoopHook type) { requests_[static_cast<size_t>(type)] = true; }
  bool IsRequested(LoopHook type) const { return requests_[static_cast<size_t>(type)]; }
  void RunHooks(LoopHook type);

  // Takes up the keyboard of the present console, and `pointer`, which may be null and must outlive its use.
  // It begins a new run: the last Quit is forgotten, and so is the time that passed without a loop.
  void AttachInput(CPointerDevice* pointer);
  CPointerDevice* GetPointerDevice() const { return pointer_device_; }

  // The key that is being handled.
  const KeyRecord& GetKeyRecord() const { return key_; }
  // False when keys come from the plain text input, whose records lack the further key data.
  bool HasKeyCodeInput() const { return key_code_input_ != nullptr; }
  // Maps a key to its action and hands that to the key navigator.
  void DispatchKey(const KeyRecord& key);

  // These four pass on to the key navigator.
  void RegisterFocusList(CView* view, bool enabled);
  void FocusFirstView();
  void SetFocusView(CView* view);
  void ResetKeyNavigation();

  gfx::Point GetPointerPosition() const { return pointer_; }
  bool IsLeftButtonHeld() const { return held_ == Button::Left; }
  // Forgets that the left button is down, so that its release is not reported.
  void ClearLeftButtonHeld();

  // False when every slot is taken. Adding a handler twice, or removing one that is not there, does nothing.
  bool AddPointerHandler(CPointerHandler* handler);
  void RemovePointerHandler(CPointerHandler* handler);
  bool HasPointerHandler(const CPointerHandler* handler) const;
  // Ends every press and drag with a release that is no click, and keeps only the pointer controller.
  void ResetPointerHandlers();
  void ClearPointerHover();

  void SetCallbacks(const ApplicationCallbacks& callbacks) { callbacks_ = callbacks; }
  const ApplicationCallbacks& GetCallbacks() const { return callbacks_; }

 private:
  enum class Button : uint8_t { None, Left, Right, Middle };

  struct Hook {
    LoopHook type = LoopHook::Render;
    std::function<void()> run;
  };

  struct IntervalTimer {
    uint32_t interval_ms = 0;
    uint64_t last_run = 0;
    std::function<void()> run;
  };

  // The part of a round that both loops share.
  void ServeScreenAndInput();
  // Runs the hooks of a type if they were asked for, and says whether they were.
  bool ServeRequest(LoopHook type);
  // Gives up the processor for a moment.
  void Idle();
  std::optional<KeyRecord> ReadKey();
  void PollKeys();
  void PollPointer();
  void ReportButtons(const PointerRecord& record);
  void TellPointerHandlers(void (CPointerHandler::*operation)(gfx::Point), gfx::Point position);
  void RunTimers();

  bool quit_ = false;
  bool* modal_quit_ = nullptr;  // the innermost modal loop's own flag
  std::array<bool, 3> requests_{};
  std::array<Hook, kHookCount> hooks_;
  std::array<IntervalTimer, kIntervalTimerCount> timers_;
  Event idle_timer_;

  KeyCodeInputProtocol* key_code_input_ = nullptr;
  efi::SimpleTextInputExProtocol* text_input_ = nullptr;
  KeyRecord key_{};

  CPointerDevice* pointer_device_ = nullptr;
  gfx::Point pointer_;
  Button held_ = Button::None;
  std::array<CPointerHandler*, kPointerHandlerCount> pointer_handlers_{};
  ApplicationCallbacks callbacks_;
};

CGuiApplication& GetGuiApplication();

}  // namespace foyer
