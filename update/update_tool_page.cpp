#include <memory>
#include <vector>

#include "build_settings.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/drive_list.h"
#include "frontend/setup_state.h"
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
#include "toolkit/widgets/displays/progress_bar.h"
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

enum Role : uint32_t {
  kRoot = 1,
  kTitle,
  kHeading,
  kRunningModel,
  kRunningVersion,
  kRunningDate,
  kPathLine,
  kDriveLabel,
  kFolderLabel,
  kInternetPanel,
  kInternetButton,
  kDriveList,
  kFileList,
  kFileLabel,
  kImageModel,
  kImageVersion,
  kImageDate,
  kHelpPanel,
  kHelpHeading,
  kHelp,
  kStatus,
  kProgress,
  kExit,
};

struct ToolState {
  std::unique_ptr<GuiNode> page;
  GuiNode* previous_page = nullptr;
  const GuiNodeDescriptor* previous_focus = nullptr;
  ToolFolder folder;
  DriveList drives;
  std::vector<FolderEntry> entries;
  bool internet_allowed = false;
  bool writing = false;  // While set, the page takes no input.
  Event reset_timer;
};
ToolState gTool;

void Text(StringId id, std::u16string_view text) { SetStringAllLanguages(gOwnHiiHandle, id, text); }

GuiNode* Node(Role role) { return gTool.page ? FindNodeByRole(*gTool.page, role) : nullptr; }

void Refresh(Role role) {
  if (GuiNode* node = Node(role)) node->Dirty(DirtyLevel::Texts);
  if (gTool.page) RefreshNodeTree(*gTool.page);
}

void ShowPath() {
  Text(str::kUpdatePathLine, OwnText(str::kFilePathLabel) + gTool.folder.path());
  Refresh(kPathLine);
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
    if (GuiNode* help = Node(kHelpPanel)) ReleaseNodeWidgets(*help);
    if (GuiNode* bar = Node(kProgress); bar && bar->view) bar->view->SetVisible(true);
    Refresh(kStatus);
    RunOneModalRound();
  }

  void ShowProgress(uint32_t done, uint32_t total) override {
    GuiNode* bar = Node(kProgress);
    if (auto* widget = bar ? static_cast<CProgressBar*>(bar->widget()) : nullptr) {
      widget->SetMaximum(total);
      widget->SetData(BoundValue::Number(done));
    }
    RunOneModalRound();
  }

  void ShowImageInfo(const BiosFlashInfo& info) override {
    const char *model = info.model, *major = info.major_version, *minor = info.minor_version,
               *date = info.build_date;
    Text(str::kImageModel, Format(u"%s%a", OwnText(str::kModelLabel), model));
    Text(str::kImageVersion, Format(u"%s%a%a", OwnText(str::kVersionLabel), major, minor));
    Text(str::kImageDate, Format(u"%s%a", OwnText(str::kDateLabel), date));
    Refresh(kImageModel);
  }
};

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
  gCurrentPageRoot = gTool.page.get();
  if (GuiNode* bar = Node(kProgress); bar && bar->view && !gTool.writing) bar->view->SetVisible(false);
}

void ConfirmLeaveKzFlash() {
  if (gTool.writing) return;
  if (!Ask(str::kUpdateToolName, OwnText(str::kLeaveUpdateQuestion))) {
    ActivateTool(nullptr);
    return;
  }
  gCurrentPageRoot = gTool.previous_page;
  gCurrentFocus = gTool.previous_focus;
  ActivatePage(gCurrentPageRoot, gCurrentFocus);
  if (ReadBootMode() == BootMode::Recovery) {
    gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
    for (;;) hw::Halt();
  }
}

std::vector<efi::Handle> Volumes() { return DriveVolumes(gTool.drives); }

// The drives of now; none when the machine has no volume.
void FindDrives() {
  gTool.drives = IsError(RefreshDriveList()) ? DriveList{} : gDriveList;
  if (gTool.drives.drives.empty()) FreeDriveList();
}

void ListFolder() {
  auto entries = ListToolFolder(Volumes(), gTool.folder.path(), kImageExtension, kImageExtensionLower);
  gTool.entries = entries ? std::move(*entries) : std::vector<FolderEntry>{};
  GuiNode* list = Node(kFileList);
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
  constexpr size_t kEncryptionCheckedOffset = 18, kEncryptionOffset = 13;
  if (cached.size() > kEncryptionCheckedOffset && cached[kEncryptionCheckedOffset] == 0 && stored_setup &&
      stored_setup->size() > kEncryptionOffset && (*stored_setup)[kEncryptionOffset] == 1 &&
      !Ask(str::kEncryptionNoticeTitle, OwnText(str::kEncryptionNotice)))
    return ActivateTool(nullptr);
  if (!Ask(str::kUpdateToolName, OwnText(str::kReadFileQuestion))) return ActivateTool(nullptr);

  auto file = OpenToolPath(Volumes(), *path);
  if (!file) return;
  const auto contents = file->ReadAll(kMaxUpdateFileSize);
  if (!contents || contents->empty()) return Tell(str::kUpdateToolName, OwnText(str::kReadingFailed));
  ToolDialogs dialogs;
  if (UpdateFromFile(contents->span(), dialogs) == UpdateOutcome::Written) FinishUpdate();
  ActivateTool(nullptr);
}

void DriveListCallback(GuiNodeDescriptor& element, int32_t selection) {
  if (gTool.writing) return;
  if (selection == kListFill) {
    element.vendor.list_texts.clear();
    for (const DriveEntry& drive : gTool.drives.drives)
      element.vendor.list_texts.push_back(drive.labelled_name);
    return;
  }
  if (selection == kListLeft) return ConfirmLeaveKzFlash();
  if (static_cast<size_t>(selection) >= gTool.drives.drives.size()) return;
  gTool.folder.SetVolume(static_cast<size_t>(selection));
  ListFolder();
}

void FileListCallback(GuiNodeDescriptor&, int32_t selection) {
  if (gTool.writing || selection == kListFill) return;
  if (gTool.drives.drives.empty()) FindDrives();
  if (selection == kListLeft) return ConfirmLeaveKzFlash();
  if (static_cast<size_t>(selection) >= gTool.entries.size()) return;
  const FolderEntry entry = gTool.entries[static_cast<size_t>(selection)];
  if (!entry.directory) return OpenFile(entry);
  if (!gTool.folder.Enter(entry.name)) return Tell(str::kUpdateToolName, OwnText(str::kFolderPathTooLong));
  ListFolder();
}

void Leave(GuiNodeDescriptor&, const BoundValue&) { ConfirmLeaveKzFlash(); }
void Internet(GuiNodeDescriptor&, const BoundValue&) {
  if (!gTool.writing) StartInternetUpdate();
}

// The page, in the order in which it is drawn.
const GuiNodeTemplate kToolPage[] = {
    {Leave, 0, ValueType::None, WidgetType::PageContainer, 0, kRoot, tool_sheet::kPage},
    {{}, str::kUpdateTitle, ValueType::None, WidgetType::ValueText, kRoot, kTitle, tool_sheet::kTitle},
    {{}, str::kUpdateHeading, ValueType::None, WidgetType::ValueText, kRoot, kHeading, tool_sheet::kLabel},
    {{}, str::kRunningModel, ValueType::None, WidgetType::ValueText, kRoot, kRunningModel, tool_sheet::kLine},
    {{},
     str::kRunningVersion,
     ValueType::None,
     WidgetType::ValueText,
     kRoot,
     kRunningVersion,
     tool_sheet::kLine},
    {{}, str::kRunningDate, ValueType::None, WidgetType::ValueText, kRoot, kRunningDate, tool_sheet::kLine},
    {{}, str::kUpdatePathLine, ValueType::None, WidgetType::ValueText, kRoot, kPathLine, tool_sheet::kLine},
    {{},
     str::kUpdateDriveLabel,
     ValueType::None,
     WidgetType::ValueText,
     kRoot,
     kDriveLabel,
     tool_sheet::kLabel},
    {{},
     str::kUpdateFolderLabel,
     ValueType::None,
     WidgetType::ValueText,
     kRoot,
     kFolderLabel,
     tool_sheet::kLabel},
    {{}, 0, ValueType::None, WidgetType::PageContainer, kRoot, kInternetPanel, tool_sheet::kPanel},
    {Internet, str::kInternetButton, ValueType::None, WidgetType::OptionRowButton, kInternetPanel,
     kInternetButton, tool_sheet::kButton},
    {{},
     0,
     ValueType::None,
     WidgetType::OptionList,
     kRoot,
     kDriveList,
     tool_sheet::kList,
     ElementKind::ListElement},
    {{},
     0,
     ValueType::None,
     WidgetType::OptionList,
     kRoot,
     kFileList,
     tool_sheet::kList,
     ElementKind::ListElement},
    {{},
     str::kUpdateFileLabel,
     ValueType::None,
     WidgetType::ValueText,
     kRoot,
     kFileLabel,
     tool_sheet::kLabel},
    {{}, str::kImageModel, ValueType::None, WidgetType::ValueText, kRoot, kImageModel, tool_sheet::kLine},
    {{}, str::kImageVersion, ValueType::None, WidgetType::ValueText, kRoot, kImageVersion, tool_sheet::kLine},
    {{}, str::kImageDate, ValueType::None, WidgetType::ValueText, kRoot, kImageDate, tool_sheet::kLine},
    {{}, 0, ValueType::None, WidgetType::PageContainer, kRoot, kHelpPanel, tool_sheet::kPanel},
    {{},
     str::kUpdateHelpHeading,
     ValueType::None,
     WidgetType::ValueText,
     kHelpPanel,
     kHelpHeading,
     tool_sheet::kLabel},
    {{}, str::kUpdateHelp, ValueType::None, WidgetType::ValueText, kHelpPanel, kHelp, tool_sheet::kLine},
    {{}, str::kUpdateStatus, ValueType::None, WidgetType::ValueText, kRoot, kStatus, tool_sheet::kStatus},
    {{}, 0, ValueType::Unsigned32, WidgetType::ProgressBar, kRoot, kProgress, tool_sheet::kProgress},
    {Leave, str::kUpdateExit, ValueType::None, WidgetType::OptionRowButton, kRoot, kExit,
     tool_sheet::kButton},
};

void BuildKzFlashPage() {
  std::vector<GuiNodeTemplate> rows;
  for (const GuiNodeTemplate& row : std::span(kToolPage)) {
    const bool internet = row.role == kInternetPanel || row.parent_role == kInternetPanel;
    const bool lists = row.role == kDriveList || row.role == kFileList;
    if ((internet && !gTool.internet_allowed) || (lists && gTool.drives.drives.empty())) continue;
    rows.push_back(row);
  }
  gTool.page = BuildNodeTree(rows, tool_sheet::kSheet);
  if (!gTool.page) return;
  if (GuiNode* list = Node(kDriveList)) list->descriptor->vendor.list_callback = DriveListCallback;
  if (GuiNode* list = Node(kFileList)) list->descriptor->vendor.list_callback = FileListCallback;
  if (gTool.internet_allowed) Text(str::kInternetButton, OwnText(str::kInternetOffline));
  CreateNodeWidgets(*gTool.page);
  BindNodeWidgets(*gTool.page, BindMode::Bind);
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
  if (gTool.page && gCurrentPageRoot == gTool.page.get()) return Status::Success;
  FindDrives();
  const auto board_items = ReadVariable(kBoardItemVariable).value_or({});
  const auto item = [&](BoardItem which) {
    const auto index = static_cast<size_t>(which);
    return index < board_items.size() ? board_items[index] : 0;
  };
  gTool.internet_allowed = item(BoardItem::InternetUpdate) != 0;
  gTool.writing = false;
  gTool.folder.SetRoot(u"fs0:\\");
  ShowPath();
  BuildKzFlashPage();
  ShowRunningBiosInfo();
  gTool.previous_page = gCurrentPageRoot;
  gTool.previous_focus = gCurrentFocus;
  if (!gTool.drives.drives.empty()) ListFolder();
  ActivateTool(nullptr);
  KzFlashFromCapsule();
  const BootMode mode = ReadBootMode();
  if (gTool.internet_allowed && mode != BootMode::FlashUpdate && mode != BootMode::Recovery)
    Log("Update: the choice of the update method has no page yet");
  return WriteVariable(kEnterUpdateVariable, kStoredBootOnly, Bytes{0});
}

UpdateDialogs& UpdateToolDialogs() {
  static ToolDialogs dialogs;
  return dialogs;
}

void ActivateUpdateTool() { ActivateTool(nullptr); }

void ShowInternetOnline(bool online) {
  if (!gTool.internet_allowed) return;
  Text(str::kInternetButton, OwnText(online ? str::kInternetOnline : str::kInternetOffline));
  Refresh(kInternetButton);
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
