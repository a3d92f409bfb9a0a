// The budgets on the real pages: setup as the firmware runs it, with the Advanced frame showing a driver's
// forms of 60 and of 600 one-of rows among the board's own.
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/upcalls.h"
#include "frontend/binding/item_rows.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "platform/base/format.h"
#include "platform/base/panic.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/services.h"
#include "post_boot/upcalls.h"
#include "tests/bench/budget.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/firmware.h"
#include "tests/support/firmware/screen.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/support/gui/gui.h"
#include "toolkit/app/compositor.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/views/renderer.h"

namespace {

using namespace foyer;
using bench::Copies;
using bench::Report;
using bench::ReportMultiple;
using fake::Gui;

constexpr Guid kRowsSet = "6D0B3E91-27C4-4A85-B1F6-0E9A4C72D358"_guid;
constexpr uint16_t kShortForm = 1, kLongForm = 2;
constexpr int kShortRows = 60, kLongRows = 600;
constexpr StringId kTitle = 1, kShortTitle = 3, kLongTitle = 4, kFirstPrompt = 10, kOptions = 5;

// One-of rows whose every other row is greyed out while the first is "Disabled", so that a change of the
// first evaluates conditions all over the page.
fake::forms::Code Rows(int count, uint16_t first_id) {
  using namespace fake::forms;
  Code rows;
  const Code options = {Option(kOptions, 0), Option(kOptions + 1, 1), Option(kOptions + 2, 2)};
  for (int row = 0; row < count; ++row) {
    const Question question{.id = static_cast<uint16_t>(first_id + row),
                            .offset = static_cast<uint16_t>(row),
                            .prompt = static_cast<StringId>(kFirstPrompt + row % kShortRows)};
    const Code one_of = OneOf(question, options);
    rows += row % 2 == 0 ? one_of : GrayOutIf(EqIdVal(first_id, 0), one_of);
  }
  return rows;
}

void Publish(fake::FormDriver& driver) {
  using namespace fake::forms;
  std::map<StringId, std::u16string> texts = {
      {kTitle, u"Many Rows"},  {kShortTitle, u"Sixty Rows"}, {kLongTitle, u"Six Hundred Rows"},
      {kOptions, u"Disabled"}, {kOptions + 1, u"Enabled"},   {kOptions + 2, u"Auto"}};
  for (int row = 0; row < kShortRows; ++row)
    texts[static_cast<StringId>(kFirstPrompt + row)] = Format(u"The setting with the number %d", row);
  driver.Publish(FormSet(kRowsSet, {VarStore(1, kRowsSet, "Rows", kLongRows),
                                    Form(kShortForm, {Subtitle(kShortTitle), Rows(kShortRows, 1)}),
                                    Form(kLongForm, {Subtitle(kLongTitle), Rows(kLongRows, 1001)})}),
                 std::move(texts));
}

PageNumber PageOf(const fake::FormDriver& driver, uint16_t form) {
  const PageRecord* page = FindPageByHandleAndForm(driver.hii_handle, form);
  Require(page, "the driver's form has no page");
  return page->number;
}

// The page is built afresh: its node is taken out of the frame while another page is shown.
void Forget(PageNumber page) {
  Gui::Do([page] {
    OpenAdvancedPage(FindSetupPageById(kStartFormId)->number);
    GuiNode* node = FindPageTabNode(page);
    GuiNode* area = node ? node->parent : nullptr;
    if (!area) return;
    ReleaseNodeWidgets(*node);
    RemoveChildNode(*area, *node);
  });
}

bench::Timing Open(PageNumber page) {
  return Copies([page] { Gui::Do([page] { OpenAdvancedPage(page); }); }, [page] { Forget(page); });
}

void Run() {
  const Gui gui;
  fake::InstallBoardForms();
  fake::StartScreen();
  static const DevicePath display = DevicePath().With(efi::DevicePathKind::Pci, Bytes{0, 1});
  InstallProtocol(gST->console_out_handle, efi::DevicePathProtocol::kGuid,
                  const_cast<efi::DevicePathProtocol*>(display.get()));
  Require(ImageMain(gImageHandle, gST) == Status::Success, "the driver did not start");
  fake::FormDriver driver{Bytes(kLongRows)};
  Publish(driver);
  Gui::Launch([] { RunGraphicalSetup(); });
  Require(Gui::IsRunning() && gShownTree == CurrentRun().gAdvancedFrameRoot.get(),
          "setup did not show the frame");
  const PageNumber short_page = PageOf(driver, kShortForm);
  const PageNumber long_page = PageOf(driver, kLongForm);

  const bench::Timing shown = Open(short_page);
  Report("build and show 60 rows", shown, 15);
  ReportMultiple("the same with 600 rows", Open(long_page), shown, 6);

  Gui::Do([short_page] { OpenAdvancedPage(short_page); });
  Gui::Press(efi::ScanCode::Down);
  const auto up = [] {
    Gui::Press(efi::ScanCode::Up);
    Gui::TakePixelsSent();
  };
  Report("move the focus one row", Copies([] { Gui::Press(efi::ScanCode::Down); }, up), 0.5);
  Report("  pixels sent", 100.0 * Gui::TakePixelsSent() / (1024 * 768), 15, "% of the screen");

  // The focus is on the first row, on whose value the others' conditions depend.
  Report("change a value, with the conditions", Copies([] { Gui::Press(u'+'); }), 3);

  const auto redraw = [] {
    if (CView* content = GetDesktopWidget().GetContentView()) Renderer::Retire(*content);
    GetCompositor().InvalidateScreen();
    Gui::Settle();
  };
  Report("paint and redraw the whole screen", Copies(redraw), 5);

  Gui::TakePixelsSent();
  Gui::Wait(Seconds(1));
  Report("a second of idleness (the clock)", 100.0 * Gui::TakePixelsSent() / (1024 * 768), 1,
         "% of the screen");
  Report("peak stack", Gui::PeakStack() / 1024.0, 64, "KiB");
}

const bench::Benchmark kFrame("The Advanced frame, over a driver's forms", Run);

}  // namespace
