// The user-profile tool's page. The board's driver opens it and packs and applies the settings itself.
#include <memory>
#include <vector>

#include "build_settings.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/setup_state.h"
#include "frontend/tools/drive_list.h"
#include "platform/base/format.h"
#include "platform/firmware_version.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"
#include "platform/uefi/variable.h"
#include "post_boot/upcalls.h"
#include "strings/update.h"
#include "update/modal_round.h"
#include "update/profile_files.h"
#include "update/profile_settings.h"
#include "update/tool_folder.h"
#include "update/tool_sheet.h"

namespace foyer {
namespace {

constexpr size_t kMaxProfileName = 20;
constexpr size_t kMaxProfileSize = 16 << 20;
constexpr size_t kVersionPartLength = 2;
constexpr std::u16string_view kProfileExtension = u".CMO";
constexpr std::u16string_view kProfileExtensionLower = u".cmo";
constexpr std::u16string_view kSettingsSuffix = u"_setting.txt";

using namespace tool_sheet;
using enum WidgetType;

struct ProfileState {
  std::unique_ptr<GuiNode> page;
  UserProfileCallback callback = nullptr;
  ToolFolder folder;
  DriveList drives;  // The USB drives are the ones offered.
  std::vector<efi::Handle> volumes;
  std::vector<FolderEntry> entries;
};
ProfileState gProfile;

void Text(StringId id, std::u16string_view text) { SetStringAllLanguages(gOwnHiiHandle, id, text); }
void Tell(StringId title, std::u16string_view text) {
  ShowMessageBoxTokenTitle(title, text, MessageBoxType::Ok, nullptr);
}
bool Ask(StringId title, std::u16string_view question) {
  uint8_t choice = 1;
  ShowMessageBoxTokenTitle(title, question, MessageBoxType::YesNo, &choice);
  return choice == 0;
}
GuiNode* Node(NodeRole role) { return gProfile.page ? FindNodeByRole(*gProfile.page, role) : nullptr; }

// The page is the current one while the tool runs, so that each message box gives it back.
void ShowProfilePage(const GuiNodeDescriptor* focus) {
  SetupRun& run = CurrentRun();
  run.gCurrentPageRoot = gProfile.page.get();
  run.gCurrentFocus = focus;
  ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
}

void ListProfileFolder() {
  auto entries =
      ListToolFolder(gProfile.volumes, gProfile.folder.path(), kProfileExtension, kProfileExtensionLower);
  gProfile.entries = entries ? std::move(*entries) : std::vector<FolderEntry>{};
  GuiNode* list = Node(ToolRole::FileList);
  if (!list || !list->descriptor) return;
  list->descriptor->vendor.list_texts.clear();
  for (const FolderEntry& entry : gProfile.entries)
    list->descriptor->vendor.list_texts.push_back(FolderLine(entry));
  list->Dirty(DirtyLevel::Contents);
  Text(str::kProfilePathLine, OwnText(str::kProfileFilePathLabel) + gProfile.folder.path());
  ShowProfilePage(list->descriptor.get());
}

void ConfirmLeaveProfileTool() {
  if (Ask(str::kLeaveProfileQuestion, OwnText(str::kProfileLeaveText))) QuitCurrentModalLoop();
}

std::u16string AskName(StringId prompt) {
  char16_t name[kMaxProfileName + 1] = {};
  ShowTextInputBox(gOwnHiiHandle, str::kProfileToolName, prompt, name, kMaxProfileName);
  return name;
}

void TellSaved(SaveError error, const std::u16string& path) {
  switch (error) {
    case SaveError::None:
      return Tell(str::kProfileSavedTitle, Format(OwnText(str::kProfileSavedAs), path));
    case SaveError::CannotCreate:
      return Tell(str::kProfileToolName, OwnText(str::kNtfsNotSupported));
    case SaveError::CannotWrite:
      return Tell(str::kProfileToolName, OwnText(str::kProfileSaveFailed));
  }
}

void SaveProfile() {
  const std::u16string name = AskName(str::kSaveProfilePrompt);
  if (name.empty()) return;
  const auto path = gProfile.folder.FilePath(name + std::u16string(kProfileExtension));
  if (!path) return Tell(str::kProfileToolName, OwnText(str::kFolderPathTooLong));
  size_t size = 0;
  void* blob = nullptr;
  if (!gProfile.callback || gProfile.callback(ProfileMode::Build, &size, &blob) != ProfileResult::Success ||
      !blob || size == 0) {
    Tell(str::kProfileToolName, OwnText(str::kProfileSaveFailed));
  } else {
    TellSaved(ReplaceFile(gProfile.volumes, *path, {static_cast<const uint8_t*>(blob), size}), *path);
  }
  ListProfileFolder();
}

void SaveSettingsText() {
  const std::u16string name = AskName(str::kSaveSettingsPrompt);
  if (name.empty()) return;
  const std::vector<SettingLine> lines = ListProfileSettings();
  if (lines.empty()) return;
  const auto path = gProfile.folder.FilePath(name + std::u16string(kSettingsSuffix));
  if (!path) return Tell(str::kProfileToolName, OwnText(str::kFolderPathTooLong));
  efi::Time now{};
  gRT->GetTime(&now, nullptr);
  TellSaved(ReplaceFile(gProfile.volumes, *path, BuildProfileSettingsText(lines, now)), *path);
  ListProfileFolder();
}

void SaveUserProfile(GuiNodeDescriptor&, const BoundValue&) {
  const KeyRecord& key = CurrentKeyRecord();
  if (key.scan_code == efi::ScanCode::Escape) return ConfirmLeaveProfileTool();
  if (key.scan_code != efi::ScanCode::F2) return;
  const bool control = key.shift_state.HasAny({efi::ShiftState::LeftControl, efi::ShiftState::RightControl});
  control ? SaveSettingsText() : SaveProfile();
}

void LoadProfile(const FolderEntry& entry) {
  if (!Ask(str::kProfileToolName, OwnText(str::kLoadProfileQuestion))) return;
  const auto path = gProfile.folder.FilePath(entry.name);
  if (!path) return Tell(str::kProfileToolName, OwnText(str::kFolderPathTooLong));
  auto file = OpenToolPath(gProfile.volumes, *path);
  if (!file) return;
  auto contents = file->ReadAll(kMaxProfileSize);
  if (!contents || contents->empty()) return Tell(str::kProfileToolName, OwnText(str::kProfileReadFailed));
  size_t size = contents->size();
  void* blob = contents->data();
  const ProfileResult result =
      gProfile.callback ? gProfile.callback(ProfileMode::Apply, &size, &blob) : ProfileResult{INT64_MIN};
  Tell(str::kProfileToolName, OwnText(ProfileResultText(result)));
}

void ProfileDriveListCallback(GuiNodeDescriptor& element, int32_t selection) {
  if (selection == kListFill) {
    element.vendor.list_texts.clear();
    element.vendor.list_texts = gProfile.drives.usb_labelled_names;
    return;
  }
  if (selection == kListLeft) return ConfirmLeaveProfileTool();
  if (static_cast<size_t>(selection) >= gProfile.drives.usb_indexes.size()) return;
  gProfile.folder.SetVolume(gProfile.drives.usb_indexes[static_cast<size_t>(selection)]);
  ListProfileFolder();
}

void LoadUserProfileCallback(GuiNodeDescriptor&, int32_t selection) {
  if (selection == kListFill) return;
  if (selection == kListLeft) return ConfirmLeaveProfileTool();
  if (static_cast<size_t>(selection) >= gProfile.entries.size()) return;
  const FolderEntry entry = gProfile.entries[static_cast<size_t>(selection)];
  if (!entry.directory) return LoadProfile(entry);
  if (!gProfile.folder.Enter(entry.name))
    return Tell(str::kProfileToolName, OwnText(str::kFolderPathTooLong));
  ListProfileFolder();
}

void ProfileExitButton(GuiNodeDescriptor&, const BoundValue&) { ConfirmLeaveProfileTool(); }

// The page, in the order in which it is drawn; the second decoration is left out on request.
std::vector<GuiNodeTemplate> ProfilePageRows(bool hide_branding) {
  std::vector<GuiNodeTemplate> rows =
      ToolPageRows(SaveUserProfile, {.title = str::kProfileDescription,
                                     .heading = str::kProfileHeading,
                                     .model = str::kProfileModel,
                                     .version = str::kProfileVersion,
                                     .date = str::kProfileDate,
                                     .path = str::kProfilePathLine,
                                     .storage = str::kStorageDevices,
                                     .drive = str::kProfileDriveLabel,
                                     .folder = str::kProfileFolderLabel,
                                     .help_heading = str::kProfileHelpHeading,
                                     .help = str::kProfileHelp,
                                     .title_element = ToolElement::Description,
                                     .info_panel = ToolElement::WideInfoPanel});
  rows.push_back(
      popup::ButtonRow(ToolRole::Page, {}, ToolElement::Exit, str::kProfileExit, ProfileExitButton));
  if (hide_branding)
    std::erase_if(rows, [](const GuiNodeTemplate& row) { return row.role == ToolRole::AccentRule; });
  return rows;
}

void ShowUserProfilePage() {
  gProfile.drives = gDriveList;
  gProfile.volumes = gProfile.drives.handles;
  gProfile.folder.SetVolume(gProfile.drives.usb_indexes.empty() ? 0 : gProfile.drives.usb_indexes.front());
  Text(str::kProfilePathLine, OwnText(str::kProfileFilePathLabel) + gProfile.folder.path());
  const bool hide_branding =
      ReadVariableByte(kBoardItemVariable, ToUnderlying(BoardItem::HideBranding)).value_or(0) != 0;
  BuildToolPage(gProfile.page, ProfilePageRows(hide_branding));
  if (!gProfile.page) return;
  if (GuiNode* list = Node(ToolRole::DriveList))
    list->descriptor->vendor.list_callback = ProfileDriveListCallback;
  if (GuiNode* list = Node(ToolRole::FileList))
    list->descriptor->vendor.list_callback = LoadUserProfileCallback;
  const std::string_view version(kFirmwareVersion);
  const std::string major(version.substr(0, kVersionPartLength)), minor(version.substr(kVersionPartLength));
  Text(str::kProfileModel, Format(u"%s %a", OwnText(str::kProfileModelLabel), settings::kModel));
  Text(str::kProfileVersion,
       Format(u"%s %a%a", OwnText(str::kProfileVersionLabel), major.c_str(), minor.c_str()));
  Text(str::kProfileDate, Format(u"%s%a", OwnText(str::kProfileDateLabel), settings::kBuildDate));
  ListProfileFolder();
}

}  // namespace

void RunUserProfilePage(UserProfileCallback callback) {
  SetupRun& run = CurrentRun();
  GuiNode* const previous_page = run.gCurrentPageRoot;
  const GuiNodeDescriptor* const previous_focus = run.gCurrentFocus;
  gProfile.callback = callback;
  ShowUserProfilePage();
  if (gProfile.page) {
    if (gShownTree != gProfile.page.get()) ShowProfilePage(nullptr);
    RunModalLoopUntilQuit();
  }
  run.gCurrentPageRoot = previous_page;
  run.gCurrentFocus = previous_focus;
  ActivatePage(previous_page, previous_focus);
  gProfile.page.reset();
  FreeDriveList();
}

}  // namespace foyer
