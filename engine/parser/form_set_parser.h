// Turns a form set into pages, controls and variables. The driver runs it on the form sets that the setup
// data does not describe, and the build runs it to make the setup data; so it asks nothing of the firmware.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/model/records.h"
#include "platform/uefi/result.h"

namespace foyer {

// What becomes of the form set's first form.
enum class TopPage : uint8_t {
  AsDeclared,          // A form set that the setup data knows.
  UnderDefaultParent,  // From here on, it takes the form set's title.
  Offered,             // As a top-level page.
  Unlisted,            // Only a link leads to it.
};

struct FormSetSource {
  ifr::Opcode form_set;
  HiiHandle hii_handle = nullptr;
  TopPage top_page = TopPage::AsDeclared;
  PageNumber default_parent = kRootPage;
  // A form takes the number and the records of a removed page that has its id and as many controls.
  bool reuse_removed_pages = false;

  // The form set's strings, for the names in name/value stores.
  std::function<std::optional<std::u16string>(StringId)> text;
  // Told when a list outgrows what the engine supports. The parse goes on.
  std::function<void(std::u16string_view message)> report_limit;
};

// Adds the form set to the current lists, links it from the root page, and returns the page of its first form
// (the root page when it has no form). A failure adds nothing: Unsupported when it is no form set, Aborted
// when its class is not for setup, InvalidParameter when it is malformed, OutOfResources when the page
// numbers are used up.
Result<PageNumber> ParseFormSet(const FormSetSource& source);

// The index of the identity in the page-id list.
uint16_t FindOrAddPageId(const PageIdRecord& identity);

// Gives a removed page's controls back, for ParseFormSet to use again. Whoever still points at one sees an
// empty record.
void ReleasePageControls(PageRecord& page);

}  // namespace foyer
