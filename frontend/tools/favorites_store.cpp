// The favourites as they are kept: "MyFav" read once a boot and written back only when it was read whole or
// edited since, the references resolved to the controls they name, and the changes of the list, each of which
// marks the favourites tab for rebuilding and the deletion of all of them for the next boot.
#include "frontend/tools/favorites_page.h"

#include <algorithm>

#include "engine/forms/conditions.h"
#include "engine/forms/form_tables.h"
#include "engine/forms/page_lookup.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/item_rows.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_parts.h"
#include "frontend/tools/tools_style.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/log.h"
#include "toolkit/app/application.h"
#include "toolkit/containers/vertical_list_container.h"

namespace foyer {
namespace {

// The forms whose items the tree map lists as its first pages.
constexpr uint16_t kTreeForms[] = {kRootFormId, kStartFormId};

constexpr efi::VariableAttributes kMyFavAttributes = kStoredRuntime;
constexpr VariableName kFavoritesClearedName = kFavoritesClearedVariable;
constexpr uint8_t kFavoritesCleared = 1, kFavoritesKept = 0;

// What "MyFav" gave at the start of the boot, and whether the list changed since.
bool gFavoritesLoaded = false;
bool gStoredFavoritesComplete = true;
bool gFavoritesEdited = false;

void WriteFavoritesCleared(uint8_t value) {
  if (const Status status = WriteVariable(kFavoritesClearedName, kStoredBootOnly, BytesOf(value));
      IsError(status))
    Log("Foyer: CheckFavDelAll was not written: %r", status);
}

void NoteChange() {
  gFavoritesChanged = true;
  gFavoritesEdited = true;
}

}  // namespace

// ---- The stored list.

StoredFavorites ParseFavorites(ByteSpan stored) {
  StoredFavorites result;
  ByteReader in(stored);
  while (in.remaining() >= kSetupItemRefSize && result.items.size() < kFavoriteCapacity) {
    SetupItemRef item;
    item.key = in.U16();
    item.second_key = in.U16();
    item.form_id = in.U16();
    result.items.push_back(item);
  }
  result.complete = in.ok() && in.empty();
  return result;
}

Bytes SerializeFavorites(std::span<const SetupItemRef> items) {
  ByteWriter out;
  for (const SetupItemRef& item : items) out.U16(item.key).U16(item.second_key).U16(item.form_id);
  return out.Take();
}

std::optional<ResolvedItem> ResolveSetupItem(const SetupItemRef& item) {
  PageRecord* page = FindSetupPageById(item.form_id);
  if (!page) return std::nullopt;
  for (ControlRecord* control : page->controls) {
    if (!control || control->key != item.key || control->second_key != item.second_key) continue;
    if (!control->hii_handle || GetConditionCompareValue(*control) == kTemplateCompareValue)
      return std::nullopt;
    return ResolvedItem{control, page};
  }
  return std::nullopt;
}

std::optional<SetupItemRef> SetupItemOf(const ControlRecord& control) {
  const PageRecord* page = GetPageRecord(control.page);
  if (!page) return std::nullopt;
  return SetupItemRef{control.key, control.second_key, page->form_id};
}

void LoadFavorites() {
  if (!gFavoritesLoaded) {
    gFavoritesLoaded = true;
    if (const Result<Bytes> stored = ReadVariable(kMyFavVariable)) {
      StoredFavorites parsed = ParseFavorites(*stored);
      gStoredFavoritesComplete = parsed.complete;
      if (!parsed.complete)
        Log("Foyer: MyFav holds %u bytes, more than %u whole favourites; it is kept as it is until the list "
            "is edited",
            static_cast<uint32_t>(stored->size()), static_cast<uint32_t>(parsed.items.size()));
      gFavorites = std::move(parsed.items);
    }
  }
  BuildMyFavoritePage();
  for (const uint16_t form : kTreeForms) {
    if (const PageRecord* page = FindSetupPageById(form)) BuildFavTreePage(page->number);
  }
  BuildFavoriteList();
  gFavoritesChanged = true;
}

void SaveFavourites() {
  if (!gStoredFavoritesComplete && !gFavoritesEdited) return;
  const Bytes stored = SerializeFavorites(gFavorites);
  if (const Status status = WriteVariable(kMyFavVariable, kMyFavAttributes, stored); IsError(status)) {
    Log("Foyer: MyFav was not written: %r", status);
    return;
  }
  gStoredFavoritesComplete = true;
}

// ---- Changing the list.

bool AddFavorite(ControlRecord& control) {
  const std::optional<SetupItemRef> item = SetupItemOf(control);
  if (!item || std::ranges::find(gFavorites, *item) != gFavorites.end()) return false;
  if (gFavorites.size() >= kFavoriteCapacity) {
    Log("Foyer: the favourites are full at %u", static_cast<uint32_t>(kFavoriteCapacity));
    return false;
  }
  gFavorites.push_back(*item);
  NoteChange();
  if (GuiNode* list = FavoritesList()) {
    AppendChildNode(*list, FavoriteNode(control));
    ApplyStyleSheet(*list, tools::kFavoritesSheet);
    ShowNewNodes(*list);
    if (auto* widget = WidgetCast<CVerticalListContainer>(list->widget())) widget->ShowLastRow();
  }
  WriteFavoritesCleared(kFavoritesKept);
  return true;
}

bool RemoveFavorite(const ControlRecord& control) {
  const std::optional<SetupItemRef> item = SetupItemOf(control);
  if (!item) return false;
  const auto found = std::ranges::find(gFavorites, *item);
  if (found == gFavorites.end()) return false;
  gFavorites.erase(found);
  NoteChange();
  return true;
}

void DeleteAllFavorites() {
  WriteFavoritesCleared(kFavoritesCleared);
  // Records that no node shows (their control is gone) go as well: the list is to be empty.
  if (!gFavorites.empty()) NoteChange();
  gFavorites.clear();
  GuiNode* list = FavoritesList();
  if (!list) return;
  while (!list->children.empty()) HideAndUnlink(*list, *list->children.back());
  if (list->view) list->view->RequestRedraw();
}

void RecoverDefaultFavorites() {
  DeleteAllFavorites();
  SeedDefaultFavorites(true);
  RebuildFavoriteList();
  NoteChange();
  WriteFavoritesCleared(kFavoritesKept);
  if (GuiNode* list = FavoritesList();
      list && list->view && !list->children.empty() && list->children[0]->view)
    GetGuiApplication().SetFocusView(list->children[0]->view.get());
}

}  // namespace foyer
