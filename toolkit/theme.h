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
inline constexpr gfx::Color kCaret = kAccent;

// A tool tip is a panel with a hairline round it, so that it stands apart from a panel behind it.
inline constexpr gfx::Color kToolTip = kPanel;
inline constexpr gfx::Color kToolTipBorder = 0xFF8A8C8F;
inline constexpr gfx::Color kToolTipText = kText;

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

// The setup pages.
inline constexpr gfx::Color kScreenGround = 0xFF161718;  // behind the pages
inline constexpr gfx::Color kHeaderBar = 0xFF202122;
inline constexpr gfx::Color kQuietText = 0xFFB5B5B6;
inline constexpr gfx::Color kSectionText = 0xFF9FA0A0;
inline constexpr gfx::Color kFocusGround = 0x331CECFE;
inline constexpr gfx::Color kHoverGround = 0x1FFFFFFF;
inline constexpr gfx::Color kRowGround = 0x0AFFFFFF;
inline constexpr gfx::Color kRowFocusGround = 0x1A1CECFE;
inline constexpr gfx::Color kRowHoverGround = 0x14FFFFFF;
inline constexpr gfx::Color kValueGround = 0xFF3A3C3E;
inline constexpr gfx::Color kValueHoverGround = 0xFF4E5154;
inline constexpr gfx::Color kValueDisabledGround = 0xFF2E3032;

// Fan curves: a profile's, and in the editor the saved and the dragged manual curve; the line over a chart's
// samples.
inline constexpr gfx::Color kFanCurve = 0xFFF2B700;
inline constexpr gfx::Color kFanSavedCurve = 0xFFCCCCCC;
inline constexpr gfx::Color kFanLiveCurve = 0xFFFF0000;
inline constexpr gfx::Color kChartSampleLine = 0x77FFFFFF;
inline constexpr float kFanEditorLine = 2;

// Font sizes.
inline constexpr int kWidgetFont = 20;
inline constexpr int kToolTipFont = 12;
inline constexpr int kBody = 18;
inline constexpr int kTitleFont = 20;
inline constexpr int kMessageFont = 16;
inline constexpr int kSmallFont = 15;
inline constexpr int kTabFont = 15;
inline constexpr int kRowFont = 17;

}  // namespace foyer::theme
