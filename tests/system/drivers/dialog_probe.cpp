// Another driver, which prints a POST message and then shows every dialog twice. It does so from a
// notification, as drivers do.
#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_database.h"
#include "post_boot/post/post_flow.h"

namespace {

using namespace foyer;

constexpr Guid kStringsGuid = "5B0C2F6E-1D47-4A83-9E52-C7A1F0D3B864"_guid;
constexpr uint16_t kMenuItems = 40;
constexpr StringId kYes = 58;
constexpr StringId kNo = 59;
constexpr StringId kCancel = 57;

enum : StringId { kLanguage = 1, kMenuTitle, kLegend, kLoginTitle, kUser, kPin, kFirstItem };

HiiHandle AddStrings() {
  std::vector<std::u16string> texts = {u"English", u"Choose a volume", u"Up and Down move\r\nEnter chooses",
                                       u"Log in",  u"User name",       u"Secret number"};
  for (int i = 0; i < kMenuItems; ++i) texts.push_back(Format(u"Volume %02d", i));

  constexpr uint32_t kHeaderSize = 52;
  constexpr uint8_t kStringBlock = 0x14;
  ByteWriter strings;
  strings.U32(kHeaderSize).U32(kHeaderSize).Zeros(32).U16(kLanguage).AsciiZ("en-US");
  for (const std::u16string& text : texts) strings.U8(kStringBlock).Utf16Z(text);
  strings.U8(0);

  constexpr uint8_t kStringPackage = 0x04;
  constexpr uint8_t kEndPackage = 0xDF;
  ByteWriter list;
  list.Write(kStringsGuid)
      .U32(0)
      .U24(strings.size() + 4)
      .U8(kStringPackage)
      .Bytes(strings.span())
      .U24(4)
      .U8(kEndPackage);
  list.Patch<uint32_t>(sizeof(Guid), list.size());
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  HiiHandle handle = nullptr;
  database->NewPackageList(database, reinterpret_cast<const efi::HiiPackageListHeader*>(list.span().data()),
                           nullptr, &handle);
  return handle;
}

void ShowMessageBoxes(PostServicesProtocol& post) {
  uint8_t button = 0xFF;
  Status status = post.PostDisplayMessageBox(u"Storage", u"The array is degraded.\r\nRebuild it now?",
                                             MessageBoxType::YesNo, &button);
  Log("Probe: message box: %r, button %d", status, button);

  const StringId labels[] = {kYes, kNo, kCancel};
  status = post.PostDisplayMessageBoxEx(u"Warning",
                                        u"Everything on the spare disk will be lost. Go on all the same?",
                                        nullptr, MessageBoxStyle::Error, MessageBoxType::Custom, labels,
                                        std::size(labels), nullptr, 0, &button, nullptr);
  Log("Probe: warning: %r, button %d", status, button);
}

void ShowMenu(PostServicesProtocol& post, HiiHandle strings) {
  std::vector<PostMenuItem> items(kMenuItems);
  for (uint16_t i = 0; i < kMenuItems; ++i) items[i].text = kFirstItem + i;
  items[1].kind = PostMenuItemKind::Inactive;
  items[30].text = PostMenuItem::kSeparator;
  uint16_t selection = 0;
  const Status status =
      post.PostDisplayMenu(strings, kMenuTitle, kLegend, items.data(), kMenuItems, &selection);
  Log("Probe: menu: %r, item %d", status, selection);
}

void ShowTextBox(PostServicesProtocol& post, HiiHandle strings) {
  char16_t user[17] = u"ad";
  char16_t pin[9] = u"";
  PostTextBoxItem items[] = {{kUser, 16, TextBoxInput::Letters, 0, user},
                             {kPin, 8, TextBoxInput::Digits, 1, pin}};
  const Status status = post.PostDisplayTextBox(strings, kLoginTitle, items, std::size(items), nullptr);
  Log("Probe: text box: %r, '%s' '%s'", status, +user, +pin);
}

// Stays at 60 percent until a key is pressed.
void ShowProgress(PostServicesProtocol& post) {
  void* box = nullptr;
  PostKey key;
  const auto call = [&](ProgressBoxAction action, const char16_t* message, size_t percent) {
    return post.PostDisplayProgressMessageBox(action, u"Rebuilding", message, u"Any key stops", percent, &box,
                                              &key);
  };
  Status status = call(ProgressBoxAction::Open, u"Starting", 0);
  for (size_t percent = 0; !IsError(status) && key == PostKey{};
       percent = std::min<size_t>(percent + 10, 60)) {
    status = call(ProgressBoxAction::Update, u"Copying the first disk to the spare", percent);
    Stall(Milliseconds(20));
  }
  Log("Probe: progress: %r, key %c", call(ProgressBoxAction::Close, nullptr, 0), key.character);
}

void ShowDialogs() {
  PostServicesProtocol& post = *LocateProtocol<PostServicesProtocol>();
  const HiiHandle strings = AddStrings();
  post.PostDisplayMessage(u"Storage controller: \x1b[1;33;40m2 disks\x1b[0;37;40m found");
  for (int round = 0; round < 2; ++round) {
    ShowMessageBoxes(post);
    ShowMenu(post, strings);
    ShowTextBox(post, strings);
    ShowProgress(post);
  }
  post.PostDisplayInfoBox(u"Storage", u"The rebuild goes on in the background.", 1, nullptr);
}

Event gWaitWatch;

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  gWaitWatch = *Event::OnProtocol(kWaitBeginsGuid, [] {
    gWaitWatch.Close();
    ShowDialogs();
  });
  return Status::Success;
}
