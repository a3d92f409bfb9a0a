/*
 * Runs the summary page's memory profile drop-down and its name line through
 * MemoryProfileProtocol. FillProfileChoice sets up the list, KzProfileListHandler passes a choice
 * on to the protocol, and RefreshKzProfileLine reads the current one back. Each of them asks for
 * the state again and derives the options with ChoicesOf, so that an index is matched against the
 * list it belongs to. Without the protocol, "Disabled" is the only option.
 */
#include "frontend/pages/summary_page.h"

#include <algorithm>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/summary_parts.h"
#include "frontend/setup_state.h"
#include "platform/protocols/memory_profile.h"
#include "platform/uefi/protocol.h"
#include "strings/summary.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

// The options of each state the modules report, and the index that stands for "no profile".
struct ProfileChoices {
  std::vector<StringId> options;
  // The position of the Disabled entry, last in each list that ChoicesOf returns; no list is
  // empty.
  uint16_t none_index;
};
ProfileChoices ChoicesOf(MemoryProfiles state) {
  switch (state) {
    case MemoryProfiles::First:
      return {{str::kKzProfile1, str::kKzProfileDisabled}, 1};
    case MemoryProfiles::Second:
      return {{str::kKzProfile2, str::kKzProfileDisabled}, 1};
    case MemoryProfiles::Both:
      return {{str::kKzProfile1, str::kKzProfile2, str::kKzProfileDisabled}, 2};
    default:
      return {{str::kKzProfileDisabled}, 0};
  }
}

MemoryProfileProtocol* FindMemoryProfiles() { return LocateProtocol<MemoryProfileProtocol>(); }

MemoryProfiles ProfileState(MemoryProfileProtocol* profiles) {
  // A missing interface reads as None, so any other state implies that `profiles` is not null.
  // RefreshKzProfileLine relies on this.
  if (!profiles || !profiles->GetState) return MemoryProfiles::None;
  const MemoryProfiles state = profiles->GetState();
  return state <= MemoryProfiles::Both ? state : MemoryProfiles::None;
}

// The interface's name field, which it need not end.
std::u16string ProfileName(const MemoryProfileProtocol& profiles) {
  const std::u16string_view field(profiles.name, std::size(profiles.name));
  // Without a terminator find() returns npos, and the minimum then takes the whole field.
  return std::u16string(field.substr(0, std::min(field.find(u'\0'), field.size())));
}

void SetProfileName(MemoryProfileProtocol* profiles, bool disabled) {
  const std::u16string own = !disabled && profiles ? ProfileName(*profiles) : std::u16string();
  // An empty name falls back to the Disabled text as well, even when a profile is chosen.
  if (own.empty())
    SetLabelledText(str::kKzProfileName, str::kKzProfileDisabled, u"");
  else
    HiiSetStringPrintf(gOwnHiiHandle, str::kKzProfileName, u"%s", own);
}

void KzProfileListHandler(GuiNodeDescriptor& element, const BoundValue&) {
  CurrentRun().gCurrentFocus = &element;
  MemoryProfileProtocol* profiles = FindMemoryProfiles();
  const ProfileChoices choices = ChoicesOf(ProfileState(profiles));
  // Keeps the index inside the list: if only Disabled is offered, an index of 2 becomes 0.
  const uint16_t index =
      std::min<uint16_t>(element.vendor.list_index, static_cast<uint16_t>(choices.options.size() - 1));
  element.vendor.list_index = index;
  if (profiles && profiles->Select) profiles->Select(static_cast<uint8_t>(index));
  // The name is read after Select, so that it can follow the new choice.
  SetProfileName(profiles, index == choices.none_index);
  element.vendor.token = choices.options[index];
  RefreshPart(SummaryElement::ProfileChoice);
  if (GuiNode* row = Find(SummaryElement::ProfileChoice); row && row->parent)
    RefreshPart(row->parent->element_id);
}

}  // namespace

namespace kz {

void FillProfileChoice(GuiNode& choice) {
  choice.value_kind = ValueKind::OptionList;
  VendorElement& element = choice.descriptor->vendor;
  element.index_changed = KzProfileListHandler;
  element.list_tokens = ChoicesOf(ProfileState(FindMemoryProfiles())).options;
  // A placeholder; RefreshKzProfileLine sets the real index before ShowKzMode activates the page.
  element.list_index = 0;
}

}  // namespace kz

void RefreshKzProfileLine(bool force) {
  GuiNode* choice = Find(SummaryElement::ProfileChoice);
  if (!choice) return;
  choice->Dirty(DirtyLevel::Contents);
  MemoryProfileProtocol* profiles = FindMemoryProfiles();
  const MemoryProfiles state = ProfileState(profiles);
  const ProfileChoices choices = ChoicesOf(state);
  VendorElement& element = choice->descriptor->vendor;
  element.list_tokens = choices.options;
  uint16_t index = choices.none_index;
  // `force` shows Disabled without asking for the current profile. Otherwise, with both profiles
  // on offer, a current value of 1 picks the second, while 3 or more is outside the list and
  // leaves index 2, Disabled.
  if (!force && state != MemoryProfiles::None && profiles->GetCurrent) {
    uint8_t current = MemoryProfileProtocol::kNoProfile;
    profiles->GetCurrent(&current);
    if (current < choices.options.size()) index = current;
  }
  element.list_index = index;
  element.token = choices.options[index];
  SetProfileName(profiles, index == choices.none_index);
}

}  // namespace foyer
