// A board that installs this draws the POST dialogs and asks for the POST passwords itself.
#pragma once

#include "platform/protocols/post_services.h"
#include "platform/uefi/system_table.h"

namespace foyer {

enum class PostPasswordCheck : size_t { User = 0, Administrator = 1 };

// The variables of Foyer's whose addresses the override is given.
enum class SharedEngineItem : size_t {
  OwnHiiHandle = 0,
  Languages = 3,
  GraphicsOutput = 4,
  PostStatus = 5,
  QuietBootLogo = 6,
  Scratch = 7,
  BootDisabledMarker = 8,
  DriverDisabledMarker = 9,
  BootLogoTable = 12,
  BootLogoTableKey = 13,
};

// The Languages item gives the addresses of a pointer to an array of these, and of their count.
struct SharedLanguage {
  const char* code;
  const char16_t* wide_code;
  const char16_t* name;
  StringId name_id;
};

struct PostUiOverrideProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  MessageBoxFunction* DisplayMessageBox;
  InitProgressBarFunction* InitProgressBar;
  UpdateProgressBarFunction* UpdateProgressBar;
  void* reserved1;
  InfoBoxFunction* DisplayInfoBox;
  MenuFunction* DisplayMenu;
  MessageBoxExFunction* DisplayMessageBoxEx;
  ProgressBoxFunction* DisplayProgressMessageBox;
  TextBoxFunction* DisplayTextBox;
  // Aborted for Esc, Timeout when the user takes too long. `timeout` is always null.
  Status (*ReadPassword)(char16_t* buffer, size_t max_length, size_t column, size_t row, size_t* timeout);
  // Opens a window under one of Foyer's strings, and says where its entry line is.
  void (*ShowMessageWindow)(StringId title, size_t width, size_t* column, size_t* row);
  void (*ShowErrorBox)(size_t width, StringId message, size_t column, size_t row, bool wait_for_enter);
  // These two are called before each of the others.
  Status (*SetImage)(efi::Handle image, efi::SystemTable* system_table);
  void* reserved2;
  Status (*ShareItem)(SharedEngineItem item, size_t version, void* first, void* second);
  // Returns the access level: 0 refused, 1 user, 2 full. `timeout` is always null.
  uint32_t (*CheckPassword)(PostPasswordCheck check, size_t* tries, size_t* timeout);
};
static_assert(offsetof(PostUiOverrideProtocol, ReadPassword) == 72);
static_assert(offsetof(PostUiOverrideProtocol, CheckPassword) == 120);

}  // namespace foyer
