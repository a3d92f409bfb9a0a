#include "post_boot/boot/loader_console.h"

#include "engine/boot_logo_table.h"
#include "engine/text_ui/console_output.h"
#include "engine/text_ui/text_screen.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_text_output.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

constexpr Guid kShellEnvironmentGuid = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
constexpr size_t kShellTextMode = 3;

Event gShellEnvironmentArrival;
Event gShellArrival;

void OnShellStarted() {
  StopWatchingShell();
  InvalidateBootLogoTable();
  ClearGraphicsScreen();
  if (auto* console = gST->con_out) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

}  // namespace

void UseFullTextScreen() {
  SetScreenSize(kMaxScreenColumns, kMaxScreenRows);
  ShrinkScreenToConsole();
}

void HideTextCursor() {
  if (auto* console = gST->con_out) console->EnableCursor(console, false);
}

void LeaveGraphicsScreen() {
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  ScreenMode mode = ScreenMode::Text;
  if (!control || IsError(control->GetMode(control, &mode, nullptr, nullptr)) || mode != ScreenMode::Graphics)
    return;
  control->SetMode(control, ScreenMode::Text);
  InvalidateBootLogoTable();
}

void RestorePostResolution() {
  const auto current = GetGraphicsResolution();
  if (current && gPostResolution && current != gPostResolution) SetGraphicsModeNearest(*gPostResolution);
  // A loader's menu that can be read matters more than the logo's resolution.
  if (IsConsoleCutOff()) SelectConsoleTextMode();
}

void WatchShellStart() {
  gShellEnvironmentArrival = Event::OnProtocol(kShellEnvironmentGuid, OnShellStarted).value_or({});
  gShellArrival = Event::OnProtocol(kShellGuid, OnShellStarted).value_or({});
}

void StopWatchingShell() {
  gShellEnvironmentArrival.Close();
  gShellArrival.Close();
}

void ResetConsoleAfterFailedLoader() {
  ClearTextConsole();
  AddAllDirtyRows();
}

void ClearTextConsole() {
  ForgetConsoleContents();
  auto* console = gST->con_out;
  if (!console) return;
  HideTextCursor();
  console->SetAttribute(console, attribute::kWhiteOnBlack);
  console->ClearScreen(console);
}

}  // namespace foyer
