#include "post_boot/post/ui_override.h"

#include "engine/boot_logo_table.h"
#include "engine/graphics_screen.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr size_t kSharedItemVersion = 1;

// gLanguages in the form that crosses the protocol.
std::vector<SharedLanguage> gSharedLanguages;
const SharedLanguage* gSharedLanguageTable = nullptr;
size_t gSharedLanguageCount = 0;
uint64_t gScratch = 0;

void ShareLanguages() {
  gSharedLanguages.clear();
  for (const LanguageEntry& language : gLanguages) {
    gSharedLanguages.push_back(
        {language.code.c_str(), language.wide_code.c_str(), language.name.c_str(), language.name_id});
  }
  gSharedLanguageTable = gSharedLanguages.data();
  gSharedLanguageCount = gSharedLanguages.size();
}

void PublishEngineSharedData(const PostUiOverrideProtocol& board_ui) {
  const auto share = [&board_ui](SharedEngineItem item, void* first, void* second) {
    board_ui.ShareItem(item, kSharedItemVersion, first, second);
  };
  ShareLanguages();
  share(SharedEngineItem::OwnHiiHandle, &gOwnHiiHandle, nullptr);
  share(SharedEngineItem::Languages, &gSharedLanguageTable, &gSharedLanguageCount);
  share(SharedEngineItem::GraphicsOutput, &gGraphicsOutput, nullptr);
  share(SharedEngineItem::PostStatus, nullptr, &gPostStatus);
  share(SharedEngineItem::QuietBootLogo, nullptr, &gQuietBootLogo);
  share(SharedEngineItem::Scratch, nullptr, &gScratch);
  share(SharedEngineItem::BootDisabledMarker, nullptr, &gBootDisabledMarker);
  share(SharedEngineItem::DriverDisabledMarker, nullptr, &gDriverDisabledMarker);
  share(SharedEngineItem::BootLogoTable, nullptr, &gBootLogoTable);
  share(SharedEngineItem::BootLogoTableKey, nullptr, &gBootLogoTableKey);
  board_ui.SetImage(gImageHandle, gST);
}

}  // namespace

const PostUiOverrideProtocol* FindPostUiOverride() {
  const auto* const board_ui = LocateProtocol<PostUiOverrideProtocol>();
  if (board_ui) PublishEngineSharedData(*board_ui);
  return board_ui;
}

}  // namespace foyer
