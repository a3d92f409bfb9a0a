// The language popup under a header button: the setup languages, of which a choice takes effect at once. The
// lighting popup is built the same way (lighting_popup.h).
#pragma once

#include <memory>

#include "frontend/nodes/style_sheet.h"
#include "strings/advanced_frame.h"

namespace foyer {

// The elements of the language and lighting popups: a list on its ground.
enum class ChoicePopupElement : uint32_t { Root, List };
void ElementBlock(ChoicePopupElement);

// A popup of one list that `fill_or_choose` fills and whose choices it applies.
std::unique_ptr<GuiNode> BuildChoicePopup(ElementListCallback fill_or_choose, StyleSheet sheet);
// Takes the popup of `root` down, builds it afresh and shows it, with its top left corner 3 pixels below the
// element of `button` in the shown tree when there is such an element.
void OpenChoicePopup(std::unique_ptr<GuiNode>& root, std::unique_ptr<GuiNode> (*build)(),
                     const GuiNodeDescriptor* button);
// After a choice: the page behind comes back with every text in the language now in force.
void ReturnToPageWithNewTexts();
// The main loop took a change of language (the toolkit's callback): shows the Advanced frame again, at the
// node that it showed last, so that its texts follow the language.
void ReactivateAfterLanguageChange();

std::unique_ptr<GuiNode> BuildLanguagePopup();
void OpenLanguagePopup(const GuiNodeDescriptor* button = nullptr);
void LanguageListCallback(GuiNodeDescriptor& list, int32_t selection);
// The header buttons that open the popup show the name of the language in force, in that language.
inline constexpr StringId kLanguageNameString = str::kLanguageButton;
void ShowLanguageName();

}  // namespace foyer
