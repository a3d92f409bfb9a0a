// The order editors are not linked yet: every edit is refused.
#include "engine/upcalls.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {

std::optional<Bytes> ApplyBootOrderEdit(uint16_t, size_t) { return std::nullopt; }
std::optional<Bytes> ApplyDriverOrderEdit(uint16_t, size_t) { return std::nullopt; }
std::optional<Bytes> ApplyLegacyDevOrderEdit(uint16_t, size_t) { return std::nullopt; }
std::optional<Bytes> SortLegacyDevOrderByBootOrder(ByteSpan) { return std::nullopt; }
LoadOptionRecord* FindBootOption(uint16_t) { return nullptr; }

}  // namespace foyer
