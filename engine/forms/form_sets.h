// Joining the build-time setup data with the form sets that drivers have published.
#pragma once

#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "platform/uefi/status.h"

namespace foyer {

// What SendForm was asked to show. While it is set, only these handles are looked at.
struct SendFormRequest {
  std::vector<HiiHandle> handles;
  std::optional<Guid> form_set;
};
inline std::optional<SendFormRequest> gSendFormRequest;

// Builds the current lists: binds the build-time pages to their published form sets, parses those that have
// changed or are unknown, and starts listening for package changes. Every pointer into the former lists dies.
Status ParseDynamicFormSets();

// Stops listening, closes the refresh events and makes the build-time lists current again.
void FreeDynamicFormSets();

// The FORM_SET opcode of a private copy of the list's first forms package. Null when there is none or it is
// malformed.
ifr::Opcode ExportFormSetPackage(HiiHandle handle);

// A form set that was parsed at run time.
struct DynamicFormSet {
  HiiHandle hii_handle = nullptr;
  PageIdRecord identity;
  StringId title = 0;
  StringId help = 0;
  PageNumber top_page = kRootPage;
};

// Those that DynamicPageCount counts, in order of arrival.
std::vector<DynamicFormSet> ListDynamicFormSets();

// Any published form set, parsed or bound, by its handle.
std::optional<DynamicFormSet> FindDynamicPageRecord(HiiHandle handle);

// Whether the setup data has pages of a form set with this GUID.
bool IsBuildTimeFormSet(const Guid& form_set);

}  // namespace foyer
