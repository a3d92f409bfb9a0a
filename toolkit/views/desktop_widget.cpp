#include "toolkit/views/desktop_widget.h"

#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/input/mouse_support.h"
#include "toolkit/input/pointer_controller.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/image_box.h"

namespace foyer {

bool CDesktopWidget::Open(efi::GraphicsOutputProtocol* output) {
  CFrameBuffer& frame_buffer = GetFrameBuffer();
  frame_buffer.Attach(output);
  gScreenWidth = frame_buffer.GetWidth();
  gScreenHeight = frame_buffer.GetHeight();
  gGuiScaleX = static_cast<float>(gScreenWidth) / kDesignWidth;
  gGuiScaleY = static_cast<float>(gScreenHeight) / kDesignHeight;

  if (!root_) {
    root_ = MakeRef<CView>();
    CView::Create(root_.get())->SetListener(this);
  }
  root_->SetSize(gScreenWidth, gScreenHeight);
  GetContentView()->SetSize(gScreenWidth, gScreenHeight);
  CreateOverlays();

  GetPointerController().SetRootView(GetContentView());
  return GetCompositor().Attach(root_.get(), cursor_->GetView(), tool_tip_->GetView());
}

// They depend on the scale and on the pictures, either of which may differ from the last opening.
void CDesktopWidget::CreateOverlays() {
  if (tool_tip_) tool_tip_->GetView()->RemoveFromParent();
  if (cursor_) cursor_->GetView()->RemoveFromParent();
  tool_tip_ = MakeWidget<CToolTipBox>(root_.get());
  cursor_ = MakeWidget<CImageBox>(root_.get());
  cursor_->GetView()->SetPosition(gScreenWidth / 2, gScreenHeight / 2);
}

void CDesktopWidget::Close() {
  ShutDownMouseSupport();
  GetPointerController().SetRootView(nullptr);
  GetGuiApplication().ResetPointerHandlers();
  GetGuiApplication().ResetKeyNavigation();
  GetCompositor().Detach();
  GetFrameBuffer().Attach(nullptr);
}

CDesktopWidget& GetDesktopWidget() {
  static CDesktopWidget desktop;
  return desktop;
}

}  // namespace foyer
