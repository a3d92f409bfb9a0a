#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/ref_ptr.h"

namespace foyer {

// Bends a progress of 0 to 1.
using Easing = double (*)(double progress);

constexpr double EaseLinear(double progress) { return progress; }
constexpr double EaseOutQuad(double progress) { return progress * (2 - progress); }
constexpr double EaseInCubic(double progress) { return progress * progress * progress; }

// The position that lies `progress` of the way from one to the other, truncated.
constexpr int Interpolate(int from, int to, double progress) {
  return static_cast<int>((to - from) * progress + from);
}

// Reports a progress once per frame for a length of time. Make it a member of the object that it animates:
// destroying it stops it. Its callbacks may stop, restart or destroy it.
class CAnimation : public Weakable {
 public:
  static constexpr size_t kCueCount = 5;

  // What happens when the time is up.
  enum class Ending : uint8_t { Stop, Repeat, TurnBack };

  explicit CAnimation(uint32_t duration_ms = 0, Easing easing = EaseLinear)
      : duration_ms_(duration_ms), easing_(easing) {}
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation();

  void SetDuration(uint32_t duration_ms) { duration_ms_ = duration_ms; }
  void SetDelay(uint32_t delay_ms) { delay_ms_ = delay_ms; }
  void SetEasing(Easing easing) { easing_ = easing; }
  void SetEnding(Ending ending) { ending_ = ending; }
  // A reversed animation runs from 1 to 0.
  void SetReversed(bool reversed) { reversed_ = reversed; }
  // Asks for one call of `on_cue` when the animation has run for that long.
  void SetCue(size_t index, uint32_t time_ms) { cues_[index] = time_ms; }

  // Starts from the beginning, even when it is running.
  void Start();
  // Halts where it is, and reports nothing.
  void Stop();
  // Goes on from where Stop left it. Nothing happens when it was not stopped on its way.
  void Resume();
  // When it is running: stops, and reports the last progress and the end at once.
  void Finish();

  bool IsRunning() const { return running_; }
  // Before easing.
  double GetProgress() const { return progress_; }

  std::function<void()> on_started;
  std::function<void(double eased)> on_progress;
  std::function<void()> on_finished;
  std::function<void()> on_turned_back;
  std::function<void(size_t index)> on_cue;

 private:
  friend class CAnimationManager;

  void Tick(uint64_t now);
  void EndRun(Ending ending, uint64_t now);
  // False when the callback has stopped, restarted or destroyed the animation.
  template <typename Callback, typename... Arguments>
  bool Report(Callback callback, Arguments... arguments);

  uint32_t duration_ms_;
  uint32_t delay_ms_ = 0;
  Easing easing_;
  Ending ending_ = Ending::Stop;
  bool reversed_ = false;
  bool running_ = false;
  uint32_t run_ = 0;  // changes with every start and stop
  uint64_t started_at_ = 0;
  std::optional<uint64_t> stopped_at_;
  double progress_ = 0;
  std::array<std::optional<uint32_t>, kCueCount> cues_;
};

// Advances the running animations once per round of the loop, and asks for no rounds while there are none.
class CAnimationManager {
 public:
  static constexpr size_t kSlotCount = 400;

  CAnimationManager();

  void Tick();
  bool IsTicking() const;

 private:
  friend class CAnimation;

  // With every slot taken, the animation is never ticked.
  void Add(CAnimation* animation);
  void Remove(CAnimation* animation);

  std::array<CAnimation*, kSlotCount> slots_{};
};

CAnimationManager& GetAnimationManager();

}  // namespace foyer
