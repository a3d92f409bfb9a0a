// The settings that pages keep through the event handler, one for each kind from
// ElementKind::FirstBoundedSetting to LastBoundedSetting, each held within its limit.
#pragma once

#include <cstdint>
#include <optional>

#include "frontend/nodes/gui_node.h"

namespace foyer {

// The limit of a kind that is no such setting is none; its value reads 0 and is never stored.
std::optional<uint16_t> BoundedSettingLimit(ElementKind kind);
uint16_t BoundedSetting(ElementKind kind);
// A value above the kind's limit is stored as the limit.
void SetBoundedSetting(ElementKind kind, uint64_t value);

}  // namespace foyer
