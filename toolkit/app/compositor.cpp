#include "toolkit/app/compositor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/gfx/canvas.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/setup_figures.h"

#include "toolkit/app/application.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/theme.h"
#include "toolkit/views/renderer.h"

namespace foyer {
namespace {

// A dirty area is composed and sent in bands of this many rows of the screen, each in the same small bitmap,
// which so stays in the processor's cache from its first layer to its copy to the frame buffer.
constexpr int kBandRows = 64;

}  // namespace

CCompositor::CCompositor() {
  GetGuiApplication().AddHook(LoopHook::Render, [this] { Render(); });
  GetGuiApplication().AddHook(LoopHook::Draw, [this] { Draw(); });
}

bool CCompositor::Attach(CView* root, CView* cursor, CView* tool_tip) {
  Detach();
  screen_bounds_ = {0, 0, root->GetWidth(), root->GetHeight()};
  band_ = gfx::Bitmap(root->GetWidth(), std::min(kBandRows, root->GetHeight()));
  easel_ = gfx::Bitmap(root->GetWidth(), root->GetHeight());
  if (screen_bounds_.empty() || band_.empty() || easel_.empty()) {
    Detach();
    return false;
  }
  root_ = root;
  cursor_ = cursor;
  tool_tip_ = tool_tip;
  dirty_ = DirtyRegion(screen_bounds_);
  first_page_pending_ = true;
  drawn_ = false;
  InvalidateScreen();
  return true;
}

void CCompositor::Detach() {
  if (root_) Renderer::Retire(*root_);
  root_ = cursor_ = tool_tip_ = page_ = nullptr;
  scene_.Clear();
  dirty_ = {};
  screen_bounds_ = {};
  screen_ = {};
  band_ = {};
  easel_ = {};
  gfx::PurgeShapeCache();
}

void CCompositor::InvalidateViewRect(const CView* view) {
  const gfx::Rect bounds = view->GetBounds();
  const gfx::Rect area = view->GetOuterMarginEnabled() ? bounds.Inflated(view->GetOuterMargin()) : bounds;
  const gfx::Point pivot{bounds.left + view->GetPivotX(), bounds.top + view->GetPivotY()};
  InvalidateRect(view->GetRotation() == 0 ? area
                                          : area.Union(RotatedBounds(area, view->GetRotation(), pivot)));
}

void CCompositor::InvalidateRect(const gfx::Rect& area) {
  if (dirty_.Add(area)) RequestFrame();
}

void CCompositor::RequestFrame() {
  frame_wanted_ = true;
  GetGuiApplication().Request(LoopHook::Render);
}

void CCompositor::Render() {
  // A widget that changes the tree while it paints has outdated the scene. One that always does so is shown
  // as it is, and gets the next frame too.
  constexpr int kMostPasses = 3;
  for (int pass = 0; pass < kMostPasses && frame_wanted_ && root_; ++pass) {
    frame_wanted_ = false;
    scene_.Clear();
    Renderer(scene_, dirty_, easel_).Render(*root_);
  }

  if (dirty_.rects().empty()) return scene_.Clear();
  if (scene_.HasBlur()) dirty_.Add(screen_bounds_);
  scene_.FoldSeeThroughGrounds();
  GetGuiApplication().Request(LoopHook::Draw);
}

bool CCompositor::MakeScreenBitmap() {
  if (screen_.empty()) screen_ = gfx::Bitmap(screen_bounds_.width(), screen_bounds_.height());
  return !screen_.empty();
}

void CCompositor::Draw() {
  // A blur reads what lies around each pixel, so it needs the whole area composed at once. A turn is worked
  // out on the screen's own coordinates, so that its edges come out the same in every frame. Both are
  // composed on a bitmap of the screen's size, made when the first of them is drawn; without the memory for
  // it they are composed in bands, a little less exactly.
  const bool on_screen = (scene_.HasBlur() || scene_.HasTurns()) && MakeScreenBitmap();
  const bool blurs = on_screen && scene_.HasBlur();
  gfx::Bitmap& target = on_screen ? screen_ : band_;
  const int band_rows = blurs ? screen_.height() : band_.height();
  // Never taken for transparent: every pixel of a band is laid anew before it is sent.
  if (!on_screen) band_.EditPixels();
  for (const gfx::Rect& area : dirty_.rects()) {
    for (int top = area.top; top < area.bottom; top += band_rows) {
      const gfx::Rect band{area.left, top, area.right, std::min(area.bottom, top + band_rows)};
      const gfx::Point origin{0, on_screen ? 0 : top};
      scene_.Draw(target, band, theme::kScreen, origin);
      GetFrameBuffer().BlitRects({&band, 1}, target, origin);
    }
  }
  dirty_.Clear();
  scene_.Clear();
  drawn_ = true;
}

void CCompositor::NoteCalm() {
  if (!drawn_ || !std::exchange(first_page_pending_, false)) return;
  // The Blts that time one, and the copy of the screen that they send, are not part of the way to the page.
  const uint64_t complete_at = hw::ReadTsc();
  if (const std::optional<uint64_t> blt_ticks = TimeScreenBlt()) ReportFirstPage(complete_at, *blt_ticks);
}

std::optional<uint64_t> CCompositor::TimeScreenBlt() {
  // The screen as it is shown, so that sending it changes nothing that is seen.
  const gfx::Bitmap shown = GetFrameBuffer().CopyScreen();
  if (shown.empty()) return std::nullopt;
  constexpr size_t kSamples = 5;
  std::array<uint64_t, kSamples> ticks{};
  const gfx::Rect whole = shown.bounds();
  for (uint64_t& sample : ticks) {
    const uint64_t start = hw::ReadTsc();
    GetFrameBuffer().BlitRects({&whole, 1}, shown);
    sample = hw::ReadTsc() - start;
  }
  std::ranges::nth_element(ticks, ticks.begin() + kSamples / 2);
  return ticks[kSamples / 2];
}

CCompositor& GetCompositor() {
  static CCompositor compositor;
  return compositor;
}

}  // namespace foyer
