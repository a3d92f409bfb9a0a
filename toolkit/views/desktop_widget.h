#pragma once

#include "platform/uefi/protocols/graphics_output.h"
#include "toolkit/views/view.h"
#include "toolkit/views/widget.h"

namespace foyer {

class CImageBox;
class CToolTipBox;

// The screen itself. Its view is the content view, in which every page is built; above that float the tool
// tip and the mouse cursor.
class CDesktopWidget final : public CWidget {
 public:
  // Brings the toolkit up on the present mode of `output`: sets the screen size and the scale, and gives the
  // tree to the compositor and the pointer controller. Opening it again reuses the tree, with its pages.
  // False when there is no memory for the screen.
  bool Open(efi::GraphicsOutputProtocol* output);
  // Stops drawing, lets go of the pointer driver, drops the focus list and frees every canvas. The tree
  // stays.
  void Close();

  // All are null until the desktop is first opened.
  CView* GetRootView() const { return root_.get(); }
  CView* GetContentView() const { return GetView(); }
  CToolTipBox* GetToolTip() const { return tool_tip_; }
  CImageBox* GetCursor() const { return cursor_; }

 private:
  void CreateOverlays();

  RefPtr<CView> root_;
  CToolTipBox* tool_tip_ = nullptr;
  CImageBox* cursor_ = nullptr;
};

CDesktopWidget& GetDesktopWidget();

}  // namespace foyer
