#pragma once

#include <cstdint>

#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// Shows one picture of its image source, or else the frames of a turning fan.
class CImageWidget final : public CWidgetBase {
 public:
  enum class AnimationStyle : uint8_t {
    SixFrames = 0,  // a fast fan
    TenFrames = 1,  // a slow one
    // These keep the frames, and only set the time of each.
    Quick = 2,
    AlsoQuick = 3,
    Slow = 4,
    Moderate = 5,
  };

  explicit CImageWidget(CView* parent);

  CView* GetBodyView() override { return GetView(); }

  // With 0 it shows the frames.
  void SetImageId(uint16_t id);
  uint16_t GetShownImageId() const;
  void SetAnimationStyle(AnimationStyle style);
  // After a stop it goes on from the same frame.
  void SetAnimating(bool on);
  bool IsAnimating() const { return frame_time_.IsRunning(); }

  void Paint(gfx::Canvas& canvas) override;

 private:
  int GetFrameCount() const;

  CAnimation frame_time_;
  uint16_t image_id_ = 0;
  int frame_ = 0;
  bool ten_frames_ = false;
};

}  // namespace foyer
