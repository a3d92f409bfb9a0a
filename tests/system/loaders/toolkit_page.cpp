// Runs the bare toolkit on a page of wrapped texts, a picture and a shadow, and logs the seconds of its
// clock.
#include "platform/protocols/image_provider.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "toolkit/app/application.h"
#include "toolkit/app/periodic_timers.h"
#include "toolkit/fonts.h"
#include "toolkit/input/mouse_support.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/text/text_label.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/image_box.h"
#include "toolkit/views/list_layout.h"

namespace {

using namespace foyer;

constexpr std::u16string_view kTexts[] = {
    u"The quick brown fox jumps over the lazy dog, in \x1b[;36;mcolour\x1b[;45;m, and wraps at the edge.",
    u"Съешь же ещё этих мягких французских булок, да выпей чаю.",
    u"简体中文繁體中文简体中文繁體中文简体中文繁體中文简体中文",
    u"日本語日本語日本語日本語日本語日本語日本語日本語日本語",
    u"한국어 한국어 한국어 한국어 한국어 한국어 한국어 한국어 한국어",
};

CView* AddPanel(CView* parent, const gfx::Rect& rect, gfx::Color color) {
  CView* panel = CView::Create(parent);
  panel->SetPosition(rect.left, rect.top);
  panel->SetSize(rect.width(), rect.height());
  panel->SetBackgroundColor(color);
  panel->SetColor(theme::kText);
  return panel;
}

void BuildPage(CView* content) {
  CView* page = AddPanel(content, content->GetBounds(), theme::kPanel);

  CView* column = AddPanel(page, {560, 100, 960, 460}, theme::kScreen);
  const auto layout = MakeRef<CListLayout>();
  layout->SetStart(10);
  layout->SetSpacing(16);
  column->SetLayout(layout);
  for (const std::u16string_view text : kTexts) {
    auto* label = MakeWidget<CTextLabel>(column);
    label->GetView()->SetWidth(column->GetWidth());
    label->GetView()->SetAutoHeight(true);
    label->SetMarginX(12);
    label->SetText(text);
  }

  auto* heading = MakeWidget<CTextLabel>(AddPanel(page, {60, 100, 500, 200}, theme::kDisabledText));
  heading->GetView()->SetSize(440, 100);
  heading->GetView()->SetDrawShadow(true);
  heading->SetFontSize(36);
  heading->SetHAlign(Alignment::Center);
  heading->SetText(u"With a shadow");

  CView* picture = AddPanel(page, {60, 480, 188, 608}, gfx::kTransparent);
  picture->SetImageById(kDefaultImageSourceGuid, static_cast<uint16_t>(CursorShape::Hand));
  picture->SetDrawBackgroundImage(true);
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto* output = LocateProtocol<efi::GraphicsOutputProtocol>();
  auto* pictures = LocateProtocol<ImageProviderProtocol>();
  if (!output || !pictures) return Status::NotFound;
  pictures->OpenSource(&kDefaultImageSourceGuid);
  LoadSetupFonts();

  CDesktopWidget& desktop = GetDesktopWidget();
  if (!desktop.Open(output)) return Status::OutOfResources;
  CPointerDevice pointer(LocateProtocol<PointerInputProtocol>(), desktop.GetRootView()->GetWidth(),
                         desktop.GetRootView()->GetHeight());
  GetGuiApplication().AttachInput(&pointer);
  BuildPage(desktop.GetContentView());
  ToggleMouseCursor();

  CPeriodicTimer timer;
  timer.Start(kTicksPerSecond, [seconds = std::make_shared<int>()] { Log("Page: second %d", ++*seconds); });
  GetGuiApplication().RunMainLoop();
  return Status::Success;
}
