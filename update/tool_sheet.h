// The look that the update tool and the profile tool share: a header band with the tool's name and its Exit,
// the running firmware beside the chosen file, the path, the drive and folder lists side by side, and the
// help at the foot, over which the write shows its progress.
#pragma once

#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"

namespace foyer::tool_sheet {

enum Element : uint32_t {
  kPage = 56001,
  kHeaderBand,
  kAccentRule,
  kScreenRule,
  kInfoPanel,
  kTitle,
  kHeading,
  kInfoModel,
  kInfoVersion,
  kInfoDate,
  kPathLine,
  kDriveLabel,
  kFolderLabel,
  kDriveList,
  kFileList,
  kFilePanel,
  kFileHeading,
  kFileModel,
  kFileVersion,
  kFileDate,
  kHelpPanel,
  kHelpHeading,
  kHelp,
  kStatus,
  kProgress,
  kExit,
  kInternetPanel,
  kInternetButton,
  kInternetMark,
  kStoragePanel,
  kStorageGround,
  kStorageHeading,
  kHelpGround,
  kDescription,
  kWideInfoPanel,
};

inline constexpr int kMargin = 40;
inline constexpr int kContentWidth = kDesignWidth - 2 * kMargin;
inline constexpr int kHeaderHeight = 64;
inline constexpr int kInfoTop = 84;
inline constexpr int kInfoHeight = 112;
inline constexpr int kColumnGap = 24;
inline constexpr int kInfoWidth = (kContentWidth - kColumnGap) / 2;
inline constexpr int kFileLeft = kMargin + kInfoWidth + kColumnGap;
inline constexpr int kInset = 20;
inline constexpr int kLineHeight = 24;
inline constexpr int kPathTop = kInfoTop + kInfoHeight + 14;
inline constexpr int kStorageTop = kPathTop + 32;
inline constexpr int kStorageHeight = 346;
inline constexpr int kLabelTop = kStorageTop + 36;
inline constexpr int kListTop = kLabelTop + 28;
inline constexpr int kListHeight = kStorageTop + kStorageHeight - kInset + 4 - kListTop;
inline constexpr int kDriveListWidth = 250;
inline constexpr int kFolderLeft = kMargin + kInset + kDriveListWidth + kInset;
inline constexpr int kFolderWidth = kMargin + kContentWidth - kInset - kFolderLeft;
inline constexpr int kHelpTop = kStorageTop + kStorageHeight + 8;
inline constexpr int kHelpHeight = 98;
inline constexpr int kStatusTop = kHelpTop + kHelpHeight + 8;
inline constexpr int kProgressTop = 728;
inline constexpr int kProgressHeight = 12;
inline constexpr int kButtonTop = (kHeaderHeight - popup::kButtonHeight) / 2;
inline constexpr int kExitLeft = kMargin + kContentWidth - popup::kButtonWidth;
// Wider than the other buttons: it names the state of the connection, which is long in some languages.
inline constexpr int kInternetWidth = 230;
inline constexpr int kInternetLeft = kExitLeft - kInternetWidth - kColumnGap;

using namespace style;

// A text in the accent: a heading or a label.
constexpr auto Heading(uint32_t id, int x, int y, int width) {
  return JoinSheets(popup::Text(id, x, y, width, kLineHeight, theme::kBody),
                    std::array{Style(id, TextColor(theme::kAccent))});
}
constexpr auto Line(uint32_t id, int x, int y, int width) {
  return popup::Text(id, x, y, width, kLineHeight, theme::kMessageFont);
}
constexpr auto WideButton(uint32_t id, int width) {
  return JoinSheets(popup::Button(id, 0, 0), std::array{Style(id, Width(width))});
}
constexpr auto Ground(uint32_t id, int x, int y, int width, int height, gfx::Color color) {
  return JoinSheets(Place(id, x, y, width, height), std::array{Style(id, BackgroundColor(color))});
}

inline constexpr auto kSheet = JoinSheets(
    Ground(kPage, 0, 0, kDesignWidth, kDesignHeight, theme::kScreenGround),
    Ground(kHeaderBand, 0, 0, kDesignWidth, kHeaderHeight, theme::kHeaderBar),
    Ground(kAccentRule, 0, kHeaderHeight, kDesignWidth, 2, theme::kAccent),
    Ground(kScreenRule, 0, kDesignHeight - 2, kDesignWidth, 2, theme::kHeaderBar),
    popup::Text(kTitle, kMargin, 19, kInternetLeft - kMargin - kColumnGap, 30, theme::kTitleFont),
    popup::Text(kDescription, kMargin, 22, kExitLeft - kMargin - kColumnGap, 24, theme::kMessageFont),
    WideButton(kInternetButton, kInternetWidth),
    Place(kInternetPanel, kInternetLeft, kButtonTop, kInternetWidth, popup::kButtonHeight + 3),
    JoinSheets(Place(kInternetMark, 0, popup::kButtonHeight + 1, kInternetWidth, 2),
               std::array{Style(kInternetMark, TextColor(theme::kAccent))}),
    popup::Button(kExit, kExitLeft, kButtonTop),

    Ground(kInfoPanel, kMargin, kInfoTop, kInfoWidth, kInfoHeight, theme::kPanel),
    Ground(kWideInfoPanel, kMargin, kInfoTop, kContentWidth, kInfoHeight, theme::kPanel),
    Heading(kHeading, kMargin + kInset, kInfoTop + 10, kInfoWidth - 2 * kInset),
    Line(kInfoModel, kMargin + kInset, kInfoTop + 10 + kLineHeight + 4, kInfoWidth - 2 * kInset),
    Line(kInfoVersion, kMargin + kInset, kInfoTop + 10 + 2 * kLineHeight + 4, kInfoWidth - 2 * kInset),
    Line(kInfoDate, kMargin + kInset, kInfoTop + 10 + 3 * kLineHeight + 4, kInfoWidth - 2 * kInset),
    Ground(kFilePanel, kFileLeft, kInfoTop, kInfoWidth, kInfoHeight, theme::kPanel),
    Heading(kFileHeading, kFileLeft + kInset, kInfoTop + 10, kInfoWidth - 2 * kInset),
    Line(kFileModel, kFileLeft + kInset, kInfoTop + 10 + kLineHeight + 4, kInfoWidth - 2 * kInset),
    Line(kFileVersion, kFileLeft + kInset, kInfoTop + 10 + 2 * kLineHeight + 4, kInfoWidth - 2 * kInset),
    Line(kFileDate, kFileLeft + kInset, kInfoTop + 10 + 3 * kLineHeight + 4, kInfoWidth - 2 * kInset),

    JoinSheets(Line(kPathLine, kMargin, kPathTop, kContentWidth),
               std::array{Style(kPathLine, TextColor(theme::kQuietText))}),
    Place(kStoragePanel, kMargin, kStorageTop, kContentWidth, kStorageHeight),
    Ground(kStorageGround, 0, 0, kContentWidth, kStorageHeight, theme::kPanel),
    Heading(kStorageHeading, kInset, 8, kContentWidth - 2 * kInset),
    JoinSheets(Line(kDriveLabel, kMargin + kInset, kLabelTop, kDriveListWidth),
               std::array{Style(kDriveLabel, TextColor(theme::kQuietText))}),
    JoinSheets(Line(kFolderLabel, kFolderLeft, kLabelTop, kFolderWidth),
               std::array{Style(kFolderLabel, TextColor(theme::kQuietText))}),
    popup::ListAt(kDriveList, kMargin + kInset, kListTop, kDriveListWidth, kListHeight),
    popup::ListAt(kFileList, kFolderLeft, kListTop, kFolderWidth, kListHeight),

    Place(kHelpPanel, kMargin, kHelpTop, kContentWidth, kHelpHeight),
    Ground(kHelpGround, 0, 0, kContentWidth, kHelpHeight, theme::kPanel),
    Heading(kHelpHeading, kInset, 8, kContentWidth - 2 * kInset),
    JoinSheets(popup::Text(kHelp, kInset, 8 + kLineHeight + 2, kContentWidth - 2 * kInset, 3 * 18,
                           theme::kSmallFont),
               std::array{Style(kHelp, TextColor(theme::kQuietText))}),
    JoinSheets(Line(kStatus, kMargin, kStatusTop, kContentWidth),
               std::array{Style(kStatus, TextColor(theme::kAccent))}),
    JoinSheets(Place(kProgress, kMargin, kProgressTop, kContentWidth, kProgressHeight),
               std::array{Style(kProgress, BackgroundColor(theme::kProgressTrack)),
                          Style(kProgress, TextColor(theme::kAccent))}));

// The rows that both tools' tables are made of.
inline GuiNodeTemplate TextRow(uint32_t role, uint32_t id, StringId token, uint32_t parent) {
  return popup::TextRow(parent, role, id, token);
}
inline GuiNodeTemplate ListRow(uint32_t role, uint32_t id, uint32_t parent) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::OptionList,
          .element = id,
          .kind = ElementKind::LeavableList,
          .value_type = ValueType::Choice};
}
inline GuiNodeTemplate GroundRow(uint32_t role, uint32_t id, uint32_t parent) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::TwoLayerButton,
          .element = id,
          .kind = ElementKind::Ornament};
}

// The strings that a tool's page shows in the places that both tools have.
struct ToolTexts {
  StringId title, heading, model, version, date, path, storage, drive, folder, help_heading, help;
  uint32_t title_element = kTitle;   // or kDescription for a sentence
  uint32_t info_panel = kInfoPanel;  // beside the file's panel, or kWideInfoPanel alone
};

// The rows that both pages have, in the order in which they are drawn: the root, which hears Esc and the
// keys that no element took through `keys`, the header, the running firmware, the path, the lists and the
// help. A page adds its own rows and ends with its Exit.
std::vector<GuiNodeTemplate> ToolPageRows(ElementHandler keys, const ToolTexts& texts);

// Builds a tool's page afresh from its table, gives it its widgets and binds them. The root hears Esc and the
// keys that no element took; a list's callback fills it and hears Esc; a button's handler hears Enter.
void BuildToolPage(std::unique_ptr<GuiNode>& page, std::span<const GuiNodeTemplate> table);

}  // namespace foyer::tool_sheet
