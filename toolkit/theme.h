#pragma once

#include "platform/gfx/color.h"

// The look of the graphical setup: dark and quiet. Sizes are pixels of a 1024 x 768 screen; see gui_scale.h.
namespace foyer::theme {

inline constexpr gfx::Color kScreen = 0xFF000000;  // where no view is
inline constexpr gfx::Color kPanel = 0xFF2B2C2D;
inline constexpr gfx::Color kAccent = 0xFF1CECFE;
inline constexpr gfx::Color kText = 0xFFFFFFFF;
inline constexpr gfx::Color kDisabledText = 0xFF9E9E9E;
inline constexpr gfx::Color kTextShadow = 0xFF000000;

inline constexpr gfx::Color kToolTip = 0xFFFFFFFF;
inline constexpr gfx::Color kToolTipText = 0xFF000000;

// The frame and the ground of the pointer driver's own image.
inline constexpr gfx::Color kSpriteFrame = 0xFFF08040;
inline constexpr gfx::Color kSpriteGround = 0xFFEFEFEF;

inline constexpr gfx::Color kScrollThumb = 0xFFFFFFFF;
inline constexpr gfx::Color kTreeFocus = 0x55FFFFFF;
inline constexpr gfx::Color kTreeHover = 0x33FFFFFF;

// What a plain frame, and a widget of a page, have until a style sheet says otherwise.
inline constexpr gfx::Color kFrameFill = 0x80FFFFFF;
inline constexpr gfx::Color kFrameOutline = 0xFF404040;
inline constexpr gfx::Color kFrameShadow = 0xFF000000;
inline constexpr gfx::Color kWidgetText = 0xFF404040;
inline constexpr gfx::Color kWidgetFrame = 0xFFFFFFFF;
inline constexpr gfx::Color kWidgetActiveFrame = 0xFFF2B700;
inline constexpr gfx::Color kWidgetFill = 0x33FFFFFF;
inline constexpr gfx::Color kWidgetDisabledFill = 0x0CFFFFFF;

// Of a picture that has no greyed form.
inline constexpr uint8_t kDisabledAlpha = 0x60;
inline constexpr gfx::Color kAlarmText = 0xFFFF0037;

inline constexpr gfx::Color kOptionList = 0xFF000000;
inline constexpr gfx::Color kOptionFocus = 0x601CECFE;
inline constexpr gfx::Color kOptionHover = 0x30FFFFFF;

inline constexpr gfx::Color kSwitchTrack = 0xFF151617;
inline constexpr gfx::Color kSwitchOutline = 0xFF6B6E72;
inline constexpr gfx::Color kSwitchOn = 0xFF0A8793;
inline constexpr gfx::Color kSwitchOff = 0xFF55585C;
inline constexpr gfx::Color kSwitchDisabled = 0xFF3A3C3E;

inline constexpr gfx::Color kProgressBox = 0xFFFFFFFF;
inline constexpr gfx::Color kProgressBar = 0xFFF08040;
inline constexpr gfx::Color kDialMajorTick = 0xFFD06515;

// Popups: a band of the panel colour over the darkened screen, with flat buttons.
inline constexpr uint8_t kBackdropAlpha = 178;  // of black over what lies behind
inline constexpr gfx::Color kButton = 0xFF3D3E40;
inline constexpr gfx::Color kButtonHover = 0xFF4C4D50;
inline constexpr gfx::Color kButtonFocused = 0xFF1CECFE;
inline constexpr gfx::Color kButtonHoverFocused = 0xFF7AF4FE;
inline constexpr gfx::Color kButtonFocusedText = 0xFF101112;
inline constexpr gfx::Color kButtonDisabledText = 0xFF727271;
inline constexpr gfx::Color kSeparator = 0xFF777777;
inline constexpr gfx::Color kPopupList = 0xFF232425;
inline constexpr gfx::Color kProgressTrack = 0xFF3D3E40;

// Font sizes.
inline constexpr int kWidgetFont = 20;
inline constexpr int kToolTipFont = 12;
inline constexpr int kBody = 18;
inline constexpr int kTitleFont = 20;
inline constexpr int kMessageFont = 16;

}  // namespace foyer::theme
