// The published form sets that the current lists were made from. For the files of this folder only.
#pragma once

#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The number of form sets parsed at run time with success.
inline constexpr VariableName kDynamicPageCountVariable{u"DynamicPageCount",
                                                        "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};

struct FormSetEntry {
  HiiHandle hii_handle = nullptr;
  ifr::Opcode form_set;     // Null after a removal; the entry waits for the package to come back.
  bool parsed = false;      // It went through the parser, with success or not.
  bool build_time = false;  // The setup data has pages of it, be they stale.
  bool counted = false;     // By DynamicPageCount.
  PageNumber top_page = kRootPage;
};

inline std::vector<FormSetEntry> gFormSets;
// From ParseDynamicFormSets to FreeDynamicFormSets.
inline bool gFormSetsParsed = false;

FormSetEntry* FindFormSetEntry(HiiHandle handle);

// Runs the parser on the entry. A form set that it refuses is left out. Its top page hangs under `parent`
// when it is given, else under the default parent page.
void ParseFormSetEntry(FormSetEntry& entry, bool reuse_removed_pages = false,
                       std::optional<PageNumber> parent = std::nullopt);

// Starts the refresh events of a package list's questions.
void CreateRefreshEvents(HiiHandle handle);

void StoreDynamicPageCount();

}  // namespace foyer
