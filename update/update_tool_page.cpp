#include <memory>
#include <vector>

#include "build_settings.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/setup_state.h"
#include "frontend/tools/drive_list.h"
#include "frontend/upcalls.h"
#include "platform/base/format.h"
#include "platform/base/scope.h"
#include "platform/firmware_version.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/console_control.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "post_boot/upcalls.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/update.h"
#include "update/bios_update.h"
#include "update/image/boot_capsule.h"
#include "update/internet_update.h"
#include "update/modal_round.h"
#include "update/tool_folder.h"
#include "update/tool_sheet.h"
#include "update/update_tool.h"

namespace foyer {
namespace {

constexpr Duration kResetDelay = Seconds(5);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetPostCode = 0x55;
constexpr size_t kVersionPartLength = 2;
// Far beyond any flash chip of a desktop board.
constexpr size_t kMaxUpdateFileSize = 64 << 20;
constexpr std::u16string_view kImageExtension = u".CAP";
constexpr std::u16string_view kImageExtensionLower = u".cap";

using namespace tool_sheet;
using enum WidgetType;

// The elements of the update-method popup, whose look is its own.
enum class MethodElement : uint32_t { Root, Backdrop, Panel, Title, Question, Rule, Storage, Internet, Next };
[[maybe_unused]] void ElementBlock(MethodElement) {}

enum class UpdateMethod : uint8_t { None, Storage, Internet };

struct ToolState {
  std::unique_ptr<GuiNode> page;
  std::unique_ptr<GuiNode> method_popup;
  UpdateMethod method = UpdateMethod::None;
  GuiNode* previous_page = nullptr;
  const GuiNodeDescriptor* previous_focus = nullptr;
  ToolFolder folder;
  DriveList drives;
  std::vector<FolderEntry> entries;
  bool internet_allowed = false;
  bool hide_branding = false;  // The board leaves the second decoration out.
  bool writing = false;        // While set, the page takes no input.
  Event reset_timer;
};
ToolState gTool;

void Text(StringId id, std::u16string_view text) { SetStringAllLanguages(gOwnHiiHandle, id, text); }

GuiNode* Node(NodeRole role) { return gTool.page ? FindNodeByRole(*gTool.page, role) : nullptr; }

void Refresh(NodeRole role) {
  if (GuiNode* node = Node(role)) node->Dirty(DirtyLevel::Texts);
  if (gTool.page) RefreshNodeTree(*gTool.page);
}

void ShowPath() {
  Text(str::kUpdatePathLine, OwnText(str::kFilePathLabel) + gTool.folder.path());
  Refresh(ToolRole::PathLine);
}

void ListFolder();

bool Ask(StringId title, std::u16string_view question) {
  uint8_t choice = 1;
  ShowMessageBoxTokenTitle(title, question, MessageBoxType::YesNo, &choice);
  return choice == 0;
}

void Tell(StringId title, std::u16string_view text) {
  ShowMessageBoxTokenTitle(title, text, MessageBoxType::Ok, nullptr);
}

void LockConsole(bool extended) {
  if (auto* console = LocateProtocol<ConsoleControlProtocol>())
    console->LockStdIn(console, settings::kConsoleLockPassword);
  if (gST->con_in) gST->con_in->Reset(gST->con_in, extended);
}

class ToolDialogs final : public UpdateDialogs {
 public:
  bool Confirm(StringId title, std::u16string_view question) override { return Ask(title, question); }
  void Tell(StringId title, std::u16string_view text) override { foyer::Tell(title, text); }

  void ShowWriting() override {
    gTool.writing = true;
    LockConsole(false);
    Text(str::kUpdateStatus, OwnText(str::kUpdateProcessing));
    if (GuiNode* help = Node(ToolRole::HelpPanel); help && help->view) help->view->SetVisible(false);
    if (GuiNode* bar = Node(ToolRole::Progress); bar && bar->view) bar->view->SetVisible(true);
    gProgressValue = 0;
    Refresh(ToolRole::Status);
    RunOneModalRound();
  }

  void ShowProgress(uint32_t done, uint32_t total) override {
    constexpr uint64_t kWhole = 100;
    gProgressValue = total == 0 ? 0 : static_cast<uint32_t>(uint64_t{done} * kWhole / total);
    Refresh(ToolRole::Progress);
    RunOneModalRound();
  }

  void ShowImageInfo(const BiosFlashInfo& info) override {
    const char *model = info.model, *major = info.major_version, *minor = info.minor_version,
               *date = info.build_date;
    Text(str::kImageModel, Format(u"%s%a", OwnText(str::kModelLabel), model));
    Text(str::kImageVersion, Format(u"%s%a%a", OwnText(str::kVersionLabel), major, minor));
    Text(str::kImageDate, Format(u"%s%a", OwnText(str::kDateLabel), date));
    for (const ToolRole line : {ToolRole::FileVersion, ToolRole::FileDate})
      if (GuiNode* node = Node(line)) node->Dirty(DirtyLevel::Texts);
    Refresh(ToolRole::FileModel);
  }
};

// A write that failed gives the page back, with its help, for the next choice.
void EndWriting() {
  if (!gTool.writing) return;
  gTool.writing = false;
  Text(str::kUpdateStatus, u"");
  if (GuiNode* help = Node(ToolRole::HelpPanel); help && help->view) help->view->SetVisible(true);
  Refresh(ToolRole::Status);
}

}  // namespace

// A written chip always ends in a reset, even when nobody answers the message.
void FinishUpdate() {
  if (auto timer = Event::After(
          kResetDelay, [] { gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr); },
          efi::Tpl::Notify))
    gTool.reset_timer = std::move(*timer);
  LockConsole(true);
  Tell(str::kUpdateNoTitle, OwnText(str::kUpdateSucceeded));
  gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
  for (;;) hw::Out8(kPostCodePort, kResetPostCode);
}

namespace {

void ActivateTool(const GuiNode* focus) {
  ActivatePage(gTool.page.get(), focus ? focus->descriptor.get() : nullptr);
  CurrentRun().gCurrentPageRoot = gTool.page.get();
  if (GuiNode* bar = Node(ToolRole::Progress); bar && bar->view && !gTool.writing)
    bar->view->SetVisible(false);
}

void ConfirmLeaveKzFlash() {
  if (gTool.writing) return;
  if (!Ask(str::kUpdateToolName, OwnText(str::kLeaveUpdateQuestion))) {
    ActivateTool(nullptr);
    return;
  }
  gTool.method = UpdateMethod::None;
  SetupRun& run = CurrentRun();
  run.gCurrentPageRoot = gTool.previous_page;
  run.gCurrentFocus = gTool.previous_focus;
  ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
  if (ReadBootMode() == BootMode::Recovery) {
    gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
    for (;;) hw::Halt();
  }
  // Opened in place of setup's pages, the tool has no page to go back to: leaving it leaves setup.
  if (!run.gCurrentPageRoot) LeaveSetup();
}

std::vector<efi::Handle> Volumes() { return gTool.drives.handles; }

// The drives of now; none when the machine has no volume.
void FindDrives() {
  gTool.drives = IsError(RefreshDriveList()) ? DriveList{} : gDriveList;
  if (gTool.drives.handles.empty()) FreeDriveList();
}

void ListFolder() {
  auto entries = ListToolFolder(Volumes(), gTool.folder.path(), kImageExtension, kImageExtensionLower);
  gTool.entries = entries ? std::move(*entries) : std::vector<FolderEntry>{};
  GuiNode* list = Node(ToolRole::FileList);
  if (!list || !list->descriptor) return;
  list->descriptor->vendor.list_texts.clear();
  for (const FolderEntry& entry : gTool.entries)
    list->descriptor->vendor.list_texts.push_back(FolderLine(entry));
  list->Dirty(DirtyLevel::Contents);
  ShowPath();
  ActivateTool(list);
}

void OpenFile(const FolderEntry& entry) {
  const auto path = gTool.folder.FilePath(entry.name);
  if (!path) return Tell(str::kUpdateToolName, OwnText(str::kFolderPathTooLong));
  const auto stored_setup = ReadVariable(kSetupVariable);
  const ByteSpan cached = FindCachedVariable(kSetupVariable);
  if (setup_layout::kTpmMissing.In(cached) == 0 && stored_setup &&
      setup_layout::kSecurityDevice.In(*stored_setup) == 1 &&
      !Ask(str::kEncryptionNoticeTitle, OwnText(str::kEncryptionNotice)))
    return ActivateTool(nullptr);
  if (!Ask(str::kUpdateToolName, OwnText(str::kReadFileQuestion))) return ActivateTool(nullptr);

  auto file = OpenToolPath(Volumes(), *path);
  if (!file) return;
  const auto contents = file->ReadAll(kMaxUpdateFileSize);
  if (!contents || contents->empty()) return Tell(str::kUpdateToolName, OwnText(str::kReadingFailed));
  ToolDialogs dialogs;
  if (UpdateFromFile(contents->span(), dialogs) == UpdateOutcome::Written) FinishUpdate();
  EndWriting();
  ActivateTool(nullptr);
}

void DriveListCallback(GuiNodeDescriptor& element, int32_t selection) {
  if (gTool.writing) return;
  if (selection == kListFill) {
    element.vendor.list_texts = gTool.drives.labelled_names;
    return;
  }
  if (selection == kListLeft) return ConfirmLeaveKzFlash();
  if (static_cast<size_t>(selection) >= gTool.drives.handles.size()) return;
  gTool.folder.SetVolume(static_cast<size_t>(selection));
  ListFolder();
}

void FileListCallback(GuiNodeDescriptor&, int32_t selection) {
  if (gTool.writing || selection == kListFill) return;
  if (gTool.drives.handles.empty()) FindDrives();
  if (selection == kListLeft) return ConfirmLeaveKzFlash();
  if (static_cast<size_t>(selection) >= gTool.entries.size()) return;
  const FolderEntry entry = gTool.entries[static_cast<size_t>(selection)];
  if (!entry.directory) return OpenFile(entry);
  if (!gTool.folder.Enter(entry.name)) return Tell(str::kUpdateToolName, OwnText(str::kFolderPathTooLong));
  ListFolder();
}

void KzFlashPageKeyHandler(GuiNodeDescriptor&, const BoundValue&) {
  if (CurrentKeyRecord().scan_code == efi::ScanCode::Escape) ConfirmLeaveKzFlash();
}
void KzFlashExitButton(GuiNodeDescriptor&, const BoundValue&) { ConfirmLeaveKzFlash(); }
void Internet(GuiNodeDescriptor&, const BoundValue&) {
  if (!gTool.writing) StartInternetUpdate();
}

// The page, in the order in which it is drawn. Positions are the sheet's.
std::vector<GuiNodeTemplate> ToolRows() {
  std::vector<GuiNodeTemplate> rows =
      ToolPageRows(KzFlashPageKeyHandler, {.title = str::kUpdateTitle,
                                           .heading = str::kUpdateHeading,
                                           .model = str::kRunningModel,
                                           .version = str::kRunningVersion,
                                           .date = str::kRunningDate,
                                           .path = str::kUpdatePathLine,
                                           .drive = str::kUpdateDriveLabel,
                                           .folder = str::kUpdateFolderLabel,
                                           .help_heading = str::kUpdateHelpHeading,
                                           .help = str::kUpdateHelp});
  using E = ToolElement;
  using R = ToolRole;
  const NodeRole page = R::Page;
  const GuiNodeTemplate own[] = {
      popup::PartRow(PageContainer, page, R::InternetPanel, E::InternetPanel),
      popup::ButtonRow(R::InternetPanel, R::InternetButton, E::InternetButton, str::kInternetButton,
                       Internet),
      popup::PartRow(Shape, R::InternetPanel, {}, E::InternetMark),
      GroundRow(page, {}, E::FilePanel),
      popup::TextRow(page, {}, E::FileHeading, str::kUpdateFileLabel),
      popup::TextRow(page, R::FileModel, E::FileModel, str::kImageModel),
      popup::TextRow(page, R::FileVersion, E::FileVersion, str::kImageVersion),
      popup::TextRow(page, R::FileDate, E::FileDate, str::kImageDate),
      popup::TextRow(page, R::Status, E::Status, str::kUpdateStatus),
      {.role = R::Progress,
       .parent = page,
       .widget = ProgressBar,
       .element = E::Progress,
       .kind = ElementKind::ProgressValue,
       .value_type = ValueType::Signed64},
      popup::ButtonRow(page, {}, E::Exit, str::kUpdateExit, KzFlashExitButton),
  };

  rows.insert(rows.end(), std::begin(own), std::end(own));
  return rows;
}

void BuildKzFlashPage() {
  std::vector<GuiNodeTemplate> rows;
  for (const GuiNodeTemplate& row : ToolRows()) {
    const bool internet = row.role == ToolRole::InternetPanel || row.parent == ToolRole::InternetPanel;
    const bool lists = row.role == ToolRole::DriveList || row.role == ToolRole::FileList;
    if ((internet && !gTool.internet_allowed) || (lists && gTool.drives.handles.empty()) ||
        (row.role == ToolRole::AccentRule && gTool.hide_branding))
      continue;
    rows.push_back(row);
  }
  if (gTool.internet_allowed) Text(str::kInternetButton, OwnText(str::kInternetOffline));
  BuildToolPage(gTool.page, rows);
  if (!gTool.page) return;
  if (GuiNode* list = Node(ToolRole::DriveList)) list->descriptor->vendor.list_callback = DriveListCallback;
  if (GuiNode* list = Node(ToolRole::FileList)) list->descriptor->vendor.list_callback = FileListCallback;
}

// ---- The update-method popup: each method is chosen by a first press and started by a second, or by Next.

void StartMethod(UpdateMethod method) {
  gTool.method = UpdateMethod::None;
  if (method == UpdateMethod::Storage) {
    GuiNode* list = Node(ToolRole::DriveList);
    return ActivateTool(list);
  }
  ActivateTool(nullptr);
  if (EnsureNetworkStack()) StartInternetUpdate();
}

void PressMethod(UpdateMethod method) {
  if (gTool.method != method) {
    gTool.method = method;
    return;
  }
  StartMethod(method);
}

void SelectStorageMethod(GuiNodeDescriptor&, const BoundValue&) { PressMethod(UpdateMethod::Storage); }
void SelectInternetMethod(GuiNodeDescriptor&, const BoundValue&) { PressMethod(UpdateMethod::Internet); }
void UpdateMethodNextButton(GuiNodeDescriptor&, const BoundValue&) {
  if (gTool.method != UpdateMethod::None) StartMethod(gTool.method);
}

constexpr int kMethodTop = 244;
constexpr int kMethodHeight = 280;
constexpr int kMethodLeft = 212;
constexpr int kMethodWidth = 600;
constexpr int kMethodButtonTop = kMethodTop + 150;
constexpr int kMethodButtonWidth = 220;
constexpr int kMethodButtonGap = 24;

const GuiNodeTemplate kMethodPopup[] = {
    popup::RootRow(FocusPageContainer, {}, MethodElement::Root, ElementKind::PopupRoot),
    popup::PartRow(TwoLayerButton, {}, {}, MethodElement::Backdrop),
    popup::PartRow(TwoLayerButton, {}, {}, MethodElement::Panel),
    popup::TextRow({}, {}, MethodElement::Title, str::kUpdateMethodTitle),
    popup::TextRow({}, {}, MethodElement::Question, str::kUpdateMethodQuestion),
    popup::PartRow(Shape, {}, {}, MethodElement::Rule),
    popup::ButtonRow({}, {}, MethodElement::Storage, str::kUpdateViaStorage, SelectStorageMethod),
    popup::ButtonRow({}, {}, MethodElement::Internet, str::kUpdateViaInternet, SelectInternetMethod),
    popup::ButtonRow({}, {}, MethodElement::Next, str::kUpdateMethodNext, UpdateMethodNextButton),
};

// A method button: wider than a popup's, and lit in the accent's frame while it is the chosen one.
constexpr auto MethodButton(ElementId id, int x) {
  return JoinSheets(popup::Button(id, x, kMethodButtonTop), std::array{Style(id, Width(kMethodButtonWidth))});
}

constexpr auto kMethodSheet = JoinSheets(
    Place(MethodElement::Root, 0, 0, kDesignWidth, kDesignHeight), popup::Backdrop(MethodElement::Backdrop),
    popup::Panel(MethodElement::Panel, kMethodTop, kMethodHeight),
    popup::Text(MethodElement::Title, kMethodLeft, kMethodTop + 24, kMethodWidth, 32, theme::kTitleFont),
    popup::Text(MethodElement::Question, kMethodLeft, kMethodTop + 64, kMethodWidth, 24, theme::kMessageFont),
    JoinSheets(Place(MethodElement::Rule, kMethodLeft, kMethodTop + 104, kMethodWidth, 10),
               std::array{Style(MethodElement::Rule, TextColor(theme::kSeparator))}),
    MethodButton(MethodElement::Storage, kMethodLeft),
    MethodButton(MethodElement::Internet, kMethodLeft + kMethodButtonWidth + kMethodButtonGap),
    popup::Button(MethodElement::Next, kMethodLeft + kMethodWidth - popup::kButtonWidth,
                  kMethodTop + kMethodHeight - popup::kButtonHeight - 24));

void ShowUpdateMethodPopup() {
  gTool.method = UpdateMethod::None;
  RebuildPopup(gTool.method_popup, kMethodPopup, kMethodSheet);
  if (!gTool.method_popup) return;
  CreateNodeWidgets(*gTool.method_popup);
  BindNodeWidgets(*gTool.method_popup, BindMode::Bind);
  ActivatePage(gTool.method_popup.get(), nullptr);
}

void ShowRunningBiosInfo() {
  BiosFlashProtocol* flash = FindFlashInterface();
  if (!flash || !flash->info) return;
  const char* model = flash->info->model;
  const std::string_view version(kFirmwareVersion);
  const std::string major(version.substr(0, kVersionPartLength)), minor(version.substr(kVersionPartLength));
  Text(str::kRunningModel, Format(u"%s %a", OwnText(str::kModelLabel), model));
  Text(str::kRunningVersion, Format(u"%s %a%a", OwnText(str::kVersionLabel), major.c_str(), minor.c_str()));
  Text(str::kRunningDate, Format(u"%s%a", OwnText(str::kDateLabel), settings::kBuildDate));
}

}  // namespace

Status KzFlashEnter() {
  // The tool starts once, whoever asks for it again while it is open.
  SetupRun& run = CurrentRun();
  if (gTool.page && run.gCurrentPageRoot == gTool.page.get()) return Status::Success;
  FindDrives();
  const auto board_items = ReadVariable(kBoardItemVariable).value_or({});
  const auto item = [&](BoardItem which) {
    const auto index = static_cast<size_t>(which);
    return index < board_items.size() ? board_items[index] : 0;
  };
  gTool.internet_allowed = item(BoardItem::InternetUpdate) != 0;
  gTool.hide_branding = item(BoardItem::HideBranding) != 0;
  gTool.writing = false;
  gTool.folder.SetRoot(u"fs0:\\");
  ShowPath();
  BuildKzFlashPage();
  ShowRunningBiosInfo();
  gTool.previous_page = run.gCurrentPageRoot;
  gTool.previous_focus = run.gCurrentFocus;
  if (!gTool.drives.handles.empty()) ListFolder();
  ActivateTool(nullptr);
  KzFlashFromCapsule();
  const BootMode mode = ReadBootMode();
  if (gTool.internet_allowed && mode != BootMode::FlashUpdate && mode != BootMode::Recovery)
    ShowUpdateMethodPopup();
  return WriteVariable(kEnterUpdateVariable, kStoredBootOnly, Bytes{0});
}

UpdateDialogs& UpdateToolDialogs() {
  static ToolDialogs dialogs;
  return dialogs;
}

void ActivateUpdateTool() {
  EndWriting();
  ActivateTool(nullptr);
}

void ShowInternetOnline(bool online) {
  if (!gTool.internet_allowed) return;
  Text(str::kInternetButton, OwnText(online ? str::kInternetOnline : str::kInternetOffline));
  Refresh(ToolRole::InternetButton);
}

void StartUpdateTool() {
  if (const Status status = KzFlashEnter(); IsError(status))
    Log("Update: cannot clear the request to open the tool: %r", status);
}

void KzFlashFromCapsule() {
  if (ReadBootMode() != BootMode::FlashUpdate) return;
  const auto capsule = FindFwUpdateCapsule();
  ToolDialogs dialogs;
  if (UpdateFromCapsule(capsule.value_or(ByteSpan{}), dialogs) == UpdateOutcome::Written) FinishUpdate();
}

}  // namespace foyer
