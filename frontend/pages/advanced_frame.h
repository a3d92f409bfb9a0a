// The Advanced frame: tabs of the top-level engine pages, the page area with the rows, help and tools.
#pragma once

#include <string_view>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "platform/base/format.h"
#include "platform/uefi/types.h"

namespace foyer {

// Element ids of the frame that others look for.
namespace element {
inline constexpr uint32_t kPageArea = 30748;
}  // namespace element

void BuildAdvancedFrame();
// OpenAdvancedPage and BuildAdvancedPageRows are declared in engine/upcalls.h.
GuiNode* FindPageTabNode(PageNumber page);
GuiNode* FindPageNodeByFormId(uint16_t form_id);
void HideAllPageViews();
void FocusTabButton(uint16_t form_id);
void RememberTabPage(PageNumber page);
// The page's row that had the focus last, if it is still there.
CView* FindRememberedRow(GuiNode& page_node);
void MonitorPanelTick(GuiNodeDescriptor& element);

// Sets the text under `id` in every language of the package list; at most 1023 characters.
Status HiiSetStringFormatted(HiiHandle strings, StringId id, std::u16string_view format, FormatArguments arguments);
template <typename... Args>
Status HiiSetStringPrintf(HiiHandle strings, StringId id, std::u16string_view format, const Args&... arguments) {
  return HiiSetStringFormatted(strings, id, format, {FormatArgument(arguments)...});
}

// The form that setup opens on.
inline constexpr uint16_t kStartFormId = 10004;
inline uint16_t gStartPageId = kStartFormId;

}  // namespace foyer
