#include "engine/input/ui_colors.h"

namespace foyer {
namespace {

constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kDarkGray = 0x08;
constexpr uint8_t kWhite = 0x0F;
constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnLightGray = 0x70;

}  // namespace

void GetDefaultColors(UiColors& colors) {
  colors = {
      .background = kOnLightGray,
      .foreground = kDarkGray,
      .secondary_background = kOnLightGray,
      .secondary_foreground = kBlue,
      .selected_background = kOnLightGray,
      .selected_foreground = kWhite,
      .unselected_background = kOnLightGray,
      .unselected_foreground = kBlue,
      .label_background = kOnLightGray,
      .label_foreground = kWhite,
      .unselected_label_foreground = kBlue,
      .edit_background = kOnBlue,
      .edit_foreground = kWhite,
      .popup_foreground = kWhite,
      .popup_background = kOnBlue,
  };
}

}  // namespace foyer
