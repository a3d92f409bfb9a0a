// The build-time setup data: the model of the form sets known when the firmware was built, and the format in
// which the driver's firmware file carries it. docs/setup-data.md describes the bytes.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "platform/base/bytes.h"

namespace foyer {

// The sub-type GUID with which the section begins.
inline constexpr Guid kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

// A page that is not bound to a form set: it has no handle, and its controls have offsets but no opcodes.
struct StoredPage : PageHeader {
  std::vector<ControlRecord> controls;
};

struct SetupData {
  Guid root_form_set{};           // Identifies the form set that the binding makes up for the root page.
  std::vector<StoredPage> pages;  // The root page first.
  std::vector<VariableRecord> variables;
  std::vector<PageIdRecord> page_ids;
  // Per page id, the length of the forms package that its pages were made from. The root's is 0.
  std::vector<uint32_t> package_lengths;
  std::vector<SpecialControlRecord> special_controls;
};

// Reads the bytes behind the section's GUID. None, with the reason in the log, when an offset, count or
// cross-reference is unsound.
std::optional<SetupData> ParseSetupData(ByteSpan bytes);

// The bytes behind the section's GUID.
Bytes SerializeSetupData(const SetupData& data);

// The variable list in its stored form, with live HII handles, as other drivers are given it.
Bytes SerializeVariableList(const std::deque<VariableRecord>& variables);

}  // namespace foyer
