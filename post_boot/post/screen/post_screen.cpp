#include "post_boot/post/screen/post_screen.h"

#include <algorithm>
#include <utility>

#include "engine/boot_logo_table.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/post_message_area.h"
#include "platform/base/scope.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "post_boot/access/setup_password.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/os_indications.h"
#include "post_boot/post/post_services.h"
#include "post_boot/post/post_state.h"
#include "post_boot/post/screen/progress_bar.h"
#include "post_boot/post/screen/text_console.h"

namespace foyer {
namespace {

constexpr Guid kWatchedProtocols[] = {
    efi::GraphicsOutputProtocol::kGuid,
    ConsoleControlProtocol::kGuid,
    efi::SimpleTextInputProtocol::kGuid,
    efi::SimpleTextOutputProtocol::kGuid,
};

std::array<Event, std::size(kWatchedProtocols)> gConsoleWatches;
bool gPostScreenDone = false;

bool AreConsolesReady() {
  const auto present = [](const Guid& protocol) { return !LocateHandles(protocol).empty(); };
  return gGraphicsOutput && gST->con_in && std::ranges::all_of(kWatchedProtocols, present);
}

void OnConsoleProtocolInstalled() {
  LocateGraphicsOutput();
  if (gPostStatus > PostStatus::Post || gPostScreenDone || !AreConsolesReady()) return;
  InitPostScreen();
  LoadBootOptionHotKeys();
}

uint8_t ReadLogoMode() {
  const Bytes variable = ReadPasswordVariable();
  return variable.size() > kLogoModeOffset ? variable[kLogoModeOffset] : 0;
}

void ShowLogoScreen() {
  gPostStatus = PostStatus::LogoShown;
  SetScreenMode(ScreenMode::Graphics);
  ClearConsole();
  HookDrawPostLogo();
  // No cell has any text, so a dialog need not paint the blank cells beside it over the logo.
  NoteConsoleCleared();
  if (RevealProgressBar()) gPostServices.PostUpdateProgressBar();
}

}  // namespace

void PreparePostConsole() {
  gPostMessageArea = {.bottom = kFallbackScreenRows, .right = kFallbackScreenColumns};
  ProcessOsIndications();
}

Status RegisterConsoleProtocolNotifies() {
  for (size_t i = 0; i < gConsoleWatches.size(); ++i) {
    auto watch = Event::OnProtocol(kWatchedProtocols[i], OnConsoleProtocolInstalled);
    if (!watch) {
      gConsoleWatches = {};
      return watch.status();
    }
    gConsoleWatches[i] = std::move(*watch);
  }
  // For the protocols that are there already.
  gConsoleWatches.front().Signal();
  return Status::Success;
}

void InitPostScreen() {
  // A password prompt lets further notifications in, which must find the work begun.
  if (std::exchange(gPostScreenDone, true)) return;
  LoadLanguageList();
  gQuietBootLogo = ReadLogoMode();
  NoteConsoleResolution();
  if (ShrinkScreenToConsole() && gQuietBootLogo == ToUnderlying(LogoMode::None)) SelectConsoleTextMode();
  HookCheckPostPasswords();

  if (IsLogoShown()) ShowLogoScreen();
  if (gST->con_out) {
    if (!IsLogoShown()) {
      DropLogo();
      InitTextConsole();
    }
    HookConsoleReady();
  }
  StartPostHotKeyTimer();
}

}  // namespace foyer
