#include "frontend/run/setup_run.h"

#include "engine/graphics_screen.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "frontend/binding/widget_events.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_page.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/upcalls.h"
#include "platform/base/scope.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/image_provider.h"
#include "platform/protocols/pointer_input.h"
#include "platform/protocols/setup_entered.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "platform/uefi/services.h"
#include "platform/uefi/setup_figures.h"
#include "post_boot/boot/boot_menu.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/version_strings.h"
#include "post_boot/upcalls.h"
#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/frame_buffer.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/fonts.h"
#include "toolkit/input/pointer_device.h"
#include "toolkit/theme.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

constexpr uint32_t kSetupModeWidth = 1024;
constexpr uint32_t kUserSetupProgressCode = 0x03050007;

// Port CF9 resets the machine when it allows it; 0x0E asks for a cold one.
constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kResetControlAllows = 0x08;
constexpr uint8_t kColdResetRequest = 0x0E;

constexpr StyleRecord kBlankPageSheet[] = {
    Style(kBlankPageElement, style::X(0)),
    Style(kBlankPageElement, style::Y(0)),
    Style(kBlankPageElement, style::Width(kDesignWidth)),
    // Taller than the design, so that no rounding of the scale leaves a line of the page below uncovered.
    Style(kBlankPageElement, style::Height(786)),
    Style(kBlankPageElement, style::BackgroundColor(theme::kScreen)),
};

// The pointer that the loops read in this run.
std::optional<CPointerDevice> gPointerDevice;
PointerInputProtocol* gPointerInput = nullptr;

// The dialogs of the POST services that setup draws itself while it runs.
struct PostDialogs {
  MessageBoxFunction* message_box;
  InitProgressBarFunction* init_progress_bar;
  UpdateProgressBarFunction* update_progress_bar;
  MenuFunction* menu;
  ProgressBoxFunction* progress_box;
};

Status NoProgressBar(size_t, size_t, size_t, size_t, size_t) { return Status::Success; }
Status NoProgressStep() { return Status::Success; }

// Swaps the dialogs for the graphical ones until the run ends, and puts the old ones back whatever way it
// ends.
class GraphicalPostDialogs {
 public:
  GraphicalPostDialogs() : services_(LocateProtocol<PostServicesProtocol>()) {
    if (!services_) return;
    saved_ = {services_->PostDisplayMessageBox, services_->PostInitProgressBar,
              services_->PostUpdateProgressBar, services_->PostDisplayMenu,
              services_->PostDisplayProgressMessageBox};
    services_->PostDisplayMessageBox = PostServicesMessageBox;
    services_->PostInitProgressBar = NoProgressBar;
    services_->PostUpdateProgressBar = NoProgressStep;
    services_->PostDisplayMenu = ShowOptionMessageBox;
    services_->PostDisplayProgressMessageBox = PostServicesProgress;
  }
  GraphicalPostDialogs(const GraphicalPostDialogs&) = delete;
  GraphicalPostDialogs& operator=(const GraphicalPostDialogs&) = delete;
  ~GraphicalPostDialogs() {
    if (!services_) return;
    services_->PostDisplayMessageBox = saved_.message_box;
    services_->PostInitProgressBar = saved_.init_progress_bar;
    services_->PostUpdateProgressBar = saved_.update_progress_bar;
    services_->PostDisplayMenu = saved_.menu;
    services_->PostDisplayProgressMessageBox = saved_.progress_box;
  }

 private:
  PostServicesProtocol* services_;
  PostDialogs saved_{};
};

// What the start of setup put off until the first page showed. The toolkit's loop keeps the callback after
// the run, which then has nothing of its own to do.
bool DoPutOffWork() { return SetupRun::Active() && FillPutOffKzPage(); }

void BuildBlankPage() {
  auto& page = CurrentRun().gBlankPage;
  if (!page) {
    page = std::make_unique<GuiNode>();
    page->widget_type = WidgetType::PageContainer;
    page->element_id = kBlankPageElement;
  }
  page->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::None);
  page->style.clear();
  ApplyStyleSheet(*page, kBlankPageSheet);
}

// Each fixed window is built afresh. It gets its widgets, and is bound, when it is first shown: the first
// page shows none of them, and the popups are built anew before most showings. One whose builder left no tree
// is named in the log, so that the gap is seen; the others go on without it.
void BuildFixedWindows() {
  BuildFrontPageLayout();
  BuildConfirmPopup();
  BuildBootPriorityBar();
  BuildBbsMenuPanel();
  BuildPasswordDialog();
  BuildOptionPopup();
  BuildProgressBox();
  const SetupRun& run = CurrentRun();
  const struct {
    const char* name;
    const std::unique_ptr<GuiNode>& root;
  } windows[] = {
      {"front page", run.gFrontPageRoot},
      {"confirmation popup", run.gConfirmPopupRoot},
      {"boot priority bar", run.gBootPriorityBarRoot},
      {"boot menu panel", run.gFrontPanelRoot},
      {"password dialog", CurrentRun().gPasswordDialogRoot},
      {"option popup", CurrentRun().gOptionPopupRoot},
      {"progress box", run.gProgressBoxRoot},
  };
  for (const auto& [name, root] : windows) {
    if (!root) Log("Foyer: the %a was not built", name);
  }
}

bool UpdateToolRequested() {
  const BootMode mode = ReadBootMode();
  return mode == BootMode::FlashUpdate || mode == BootMode::Recovery;
}

void BuildAndRunSetupGui() {
  BuildFixedWindows();
  BuildBlankPage();

  const GraphicalPostDialogs dialogs;
  if (gPostStatus == PostStatus::BootMenu) {
    gEnterSetup = false;
    RunGraphicalBootMenu();
    gEnterSetup = true;
  }
  gPostStatus = PostStatus::InSetup;

  // Without pages the loop would wait for ever on a blank screen: the caller boots instead.
  if (!StartSetupPages()) {
    Log("Foyer: setup has no pages to show");
    return;
  }
  // The update tool opens over the pages, so that leaving it returns to the page shown before it.
  if (UpdateToolRequested() || ReadVariableAs<uint8_t>(kEnterUpdateVariable).value_or(0) == 1)
    StartUpdateTool();

  GetGuiApplication().RunMainLoop();
}

[[noreturn]] void ResetMachine() {
  HookBeforeReset();
  if (hw::In8(kResetControlPort) & kResetControlAllows) hw::Out8(kResetControlPort, kColdResetRequest);
  gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
  hw::Halt();
}

}  // namespace

std::optional<uint32_t> FindSetupGraphicsMode(efi::GraphicsOutputProtocol& display) {
  for (uint32_t mode = 0;; ++mode) {
    const std::optional<Resolution> resolution = GetModeResolution(display, mode);
    if (!resolution) return std::nullopt;
    if (resolution->width == kSetupModeWidth) return mode;
  }
}

void SetSetupGraphicsMode() {
  efi::GraphicsOutputProtocol* display = gSetupGraphicsOutput ? gSetupGraphicsOutput : gGraphicsOutput;
  if (!display) return;
  const std::optional<uint32_t> mode = FindSetupGraphicsMode(*display);
  if (mode && *mode != display->mode->mode) display->SetMode(display, *mode);
}

Status RunGraphicalSetup() {
  gPostKeyTimer.Close();
  const ScopedValue in_setup(gInSetup, true);
  const SetupVisitGauge gauge;
  UpdateVersionStrings();
  return StartGraphicalSetup();
}

void SignalSetupEnter() {
  if (gSetupEnterSignalled) return;
  SignalProtocolNotify(kSetupEnteredGuid);
  gSetupEnterSignalled = true;
  HookSetupEntered();
  // The hook's handlers may have changed the mode.
  if (gPostStatus == PostStatus::EnteringSetup || gPostStatus == PostStatus::InSetup) SetSetupGraphicsMode();
  SignalProtocolNotify(kSetupEnteredGuid);
  ReportStatusCode(efi::StatusCodeType::Progress, kUserSetupProgressCode);
}

Status StartGraphicalSetup() {
  GetGuiApplication().SetCallbacks({
      .language_changed = ReactivateAfterLanguageChange,
      .pointer_image_started = OnPointerImageStarted,
      .message_box_closed = ReactivateCurrentPage,
      .calm = DoPutOffWork,
  });
  if (!LocateGraphicsOutput()) return Status::NotFound;
  gSetupGraphicsOutput = gGraphicsOutput;
  SetSetupGraphicsMode();

  gPointerInput = LocateProtocol<PointerInputProtocol>();
  if (!gPointerInput) {
    Log("Foyer: no setup without a pointer-input protocol");
    return Status::NotFound;
  }
  CDesktopWidget& desktop = GetDesktopWidget();
  if (!desktop.Open(gSetupGraphicsOutput)) {
    Log("Foyer: no memory for the setup screen");
    desktop.Close();
    return Status::OutOfResources;
  }
  gPointerDevice.emplace(gPointerInput, gScreenWidth, gScreenHeight);
  GetGuiApplication().AttachInput(&*gPointerDevice);
  LoadSetupFonts();

  SetupRun run;
  auto* images = LocateProtocol<ImageProviderProtocol>();
  if (images)
    images->OpenSource(&kDefaultImageSourceGuid);
  else
    Log("Foyer: no image provider; setup shows no pictures");
  BuildAndRunSetupGui();
  // Others may read our texts once setup is gone.
  WritePendingTexts();
  if (images) images->CloseSource(&kDefaultImageSourceGuid);

  ClearGraphicsScreen();
  TeardownSetupGui();
  if (run.gEngineStarted) SetupEngineCleanup(Status::Success);
  if (gResetPending) ResetMachine();
  return Status::Success;
}

void TeardownSetupGui() {
  if (gPointerInput) gPointerInput->Stop(gPointerInput);
  GetGuiApplication().AttachInput(nullptr);
  GetDesktopWidget().Close();
  // Each visit builds its pages and windows afresh, so those of this one would only be held for nothing.
  if (CView* content = GetDesktopWidget().GetContentView()) {
    while (CView* page = content->GetFirstChild()) content->RemoveChild(page);
  }
  gPointerDevice.reset();
  FreeSetupFonts();
  // The run's trees end with it: a tree of the next run made at the same address is not yet shown.
  gShownTree = nullptr;
  gLastShownDescriptor = nullptr;
}

void ActivateBlankPage() {
  const SetupRun* run = SetupRun::Active();
  if (run && run->gBlankPage) ActivatePage(run->gBlankPage.get(), nullptr);
}

void RepaintAfterConsoleOutput() {
  // The console's cursor would otherwise mark the place where the driver left it.
  if (gST->con_out && gST->con_out->mode && gST->con_out->mode->cursor_visible)
    gST->con_out->EnableCursor(gST->con_out, false);
  if (gInSetup) GetCompositor().InvalidateScreen();
}

void SaveSetupScreen() { GetFrameBuffer().SaveScreen(); }
void RestoreSetupScreen() { GetFrameBuffer().RestoreScreen(); }

// A boot option may take the pointer over while it runs.
void SuspendSetupPointer(PointerHandOver hand_over) {
  if (!gPointerInput) return;
  gPointerInput->Suspend(gPointerInput);
  if (hand_over == PointerHandOver::DropInput) gPointerInput->Reset(gPointerInput);
  if (hand_over == PointerHandOver::Stop) gPointerInput->Stop(gPointerInput);
}
void FindSetupConsolesAgain() {
  // Without a display nothing is drawn until one comes back; the old one must not be drawn on.
  LocateGraphicsOutput();
  if (gGraphicsOutput != gSetupGraphicsOutput) {
    Log(gGraphicsOutput ? "Foyer: the display is another device now" : "Foyer: the display is gone");
    gSetupGraphicsOutput = gGraphicsOutput;
    GetFrameBuffer().Replace(gSetupGraphicsOutput);
  }
  if (auto* pointer = LocateProtocol<PointerInputProtocol>(); pointer && pointer != gPointerInput) {
    Log("Foyer: the pointer is another device now");
    gPointerInput = pointer;
    gPointerDevice.emplace(gPointerInput, gScreenWidth, gScreenHeight);
  }
  // The keyboard's protocols are looked up again on the console's handle.
  GetGuiApplication().AttachInput(gPointerDevice ? &*gPointerDevice : nullptr);
}

void ResumeSetupPointer() {
  if (!gPointerInput) return;
  gPointerInput->SetSpeed(gPointerInput, kNormalPointerSpeed);
  gPointerInput->Resume(gPointerInput);
}

}  // namespace foyer
