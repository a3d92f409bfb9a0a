// The look that the update tool and the profile tool share: a header band with the tool's name and its Exit,
// the running firmware beside the chosen file, the path, the drive and folder lists side by side, and the
// help at the foot, over which the write shows its progress.
#pragma once

#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"

namespace foyer::tool_sheet {

// The elements of both tools' pages.
enum class ToolElement : uint32_t {
  Page,
  HeaderBand,
  AccentRule,
  ScreenRule,
  InfoPanel,
  Title,
  Heading,
  InfoModel,
  InfoVersion,
  InfoDate,
  PathLine,
  DriveLabel,
  FolderLabel,
  DriveList,
  FileList,
  FilePanel,
  FileHeading,
  FileModel,
  FileVersion,
  FileDate,
  HelpPanel,
  HelpHeading,
  Help,
  Status,
  Progress,
  Exit,
  InternetPanel,
  InternetButton,
  InternetMark,
  StoragePanel,
  StorageGround,
  StorageHeading,
  HelpGround,
  Description,
  WideInfoPanel,
};
void ElementBlock(ToolElement);

// The rows that the tools look up, hang others under, or leave out.
enum class ToolRole : uint32_t {
  Page,
  AccentRule,
  PathLine,
  StoragePanel,
  HelpPanel,
  DriveList,
  FileList,
  InternetPanel,
  InternetButton,
  FileModel,
  FileVersion,
  FileDate,
  Status,
  Progress,
};
void RoleBlock(ToolRole);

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
constexpr auto Heading(ElementId id, int x, int y, int width) {
  return JoinSheets(popup::Text(id, x, y, width, kLineHeight, theme::kBody),
                    std::array{Style(id, TextColor(theme::kAccent))});
}
constexpr auto Line(ElementId id, int x, int y, int width) {
  return popup::Text(id, x, y, width, kLineHeight, theme::kMessageFont);
}
constexpr auto WideButton(ElementId id, int width) {
  return JoinSheets(popup::Button(id, 0, 0), std::array{Style(id, Width(width))});
}
constexpr auto Ground(ElementId id, int x, int y, int width, int height, gfx::Color color) {
  return JoinSheets(Place(id, x, y, width, height), std::array{Style(id, BackgroundColor(color))});
}

inline constexpr auto kSheet = JoinSheets(
    Ground(ToolElement::Page, 0, 0, kDesignWidth, kDesignHeight, theme::kScreenGround),
    Ground(ToolElement::HeaderBand, 0, 0, kDesignWidth, kHeaderHeight, theme::kHeaderBar),
    Ground(ToolElement::AccentRule, 0, kHeaderHeight, kDesignWidth, 2, theme::kAccent),
    Ground(ToolElement::ScreenRule, 0, kDesignHeight - 2, kDesignWidth, 2, theme::kHeaderBar),
    popup::Text(ToolElement::Title, kMargin, 19, kInternetLeft - kMargin - kColumnGap, 30, theme::kTitleFont),
    popup::Text(ToolElement::Description, kMargin, 22, kExitLeft - kMargin - kColumnGap, 24,
                theme::kMessageFont),
    WideButton(ToolElement::InternetButton, kInternetWidth),
    Place(ToolElement::InternetPanel, kInternetLeft, kButtonTop, kInternetWidth, popup::kButtonHeight + 3),
    JoinSheets(Place(ToolElement::InternetMark, 0, popup::kButtonHeight + 1, kInternetWidth, 2),
               std::array{Style(ToolElement::InternetMark, TextColor(theme::kAccent))}),
    popup::Button(ToolElement::Exit, kExitLeft, kButtonTop),

    Ground(ToolElement::InfoPanel, kMargin, kInfoTop, kInfoWidth, kInfoHeight, theme::kPanel),
    Ground(ToolElement::WideInfoPanel, kMargin, kInfoTop, kContentWidth, kInfoHeight, theme::kPanel),
    Heading(ToolElement::Heading, kMargin + kInset, kInfoTop + 10, kInfoWidth - 2 * kInset),
    Line(ToolElement::InfoModel, kMargin + kInset, kInfoTop + 10 + kLineHeight + 4, kInfoWidth - 2 * kInset),
    Line(ToolElement::InfoVersion, kMargin + kInset, kInfoTop + 10 + 2 * kLineHeight + 4,
         kInfoWidth - 2 * kInset),
    Line(ToolElement::InfoDate, kMargin + kInset, kInfoTop + 10 + 3 * kLineHeight + 4,
         kInfoWidth - 2 * kInset),
    Ground(ToolElement::FilePanel, kFileLeft, kInfoTop, kInfoWidth, kInfoHeight, theme::kPanel),
    Heading(ToolElement::FileHeading, kFileLeft + kInset, kInfoTop + 10, kInfoWidth - 2 * kInset),
    Line(ToolElement::FileModel, kFileLeft + kInset, kInfoTop + 10 + kLineHeight + 4,
         kInfoWidth - 2 * kInset),
    Line(ToolElement::FileVersion, kFileLeft + kInset, kInfoTop + 10 + 2 * kLineHeight + 4,
         kInfoWidth - 2 * kInset),
    Line(ToolElement::FileDate, kFileLeft + kInset, kInfoTop + 10 + 3 * kLineHeight + 4,
         kInfoWidth - 2 * kInset),

    JoinSheets(Line(ToolElement::PathLine, kMargin, kPathTop, kContentWidth),
               std::array{Style(ToolElement::PathLine, TextColor(theme::kQuietText))}),
    Place(ToolElement::StoragePanel, kMargin, kStorageTop, kContentWidth, kStorageHeight),
    Ground(ToolElement::StorageGround, 0, 0, kContentWidth, kStorageHeight, theme::kPanel),
    Heading(ToolElement::StorageHeading, kInset, 8, kContentWidth - 2 * kInset),
    JoinSheets(Line(ToolElement::DriveLabel, kMargin + kInset, kLabelTop, kDriveListWidth),
               std::array{Style(ToolElement::DriveLabel, TextColor(theme::kQuietText))}),
    JoinSheets(Line(ToolElement::FolderLabel, kFolderLeft, kLabelTop, kFolderWidth),
               std::array{Style(ToolElement::FolderLabel, TextColor(theme::kQuietText))}),
    popup::ListAt(ToolElement::DriveList, kMargin + kInset, kListTop, kDriveListWidth, kListHeight),
    popup::ListAt(ToolElement::FileList, kFolderLeft, kListTop, kFolderWidth, kListHeight),

    Place(ToolElement::HelpPanel, kMargin, kHelpTop, kContentWidth, kHelpHeight),
    Ground(ToolElement::HelpGround, 0, 0, kContentWidth, kHelpHeight, theme::kPanel),
    Heading(ToolElement::HelpHeading, kInset, 8, kContentWidth - 2 * kInset),
    JoinSheets(popup::Text(ToolElement::Help, kInset, 8 + kLineHeight + 2, kContentWidth - 2 * kInset, 3 * 18,
                           theme::kSmallFont),
               std::array{Style(ToolElement::Help, TextColor(theme::kQuietText))}),
    JoinSheets(Line(ToolElement::Status, kMargin, kStatusTop, kContentWidth),
               std::array{Style(ToolElement::Status, TextColor(theme::kAccent))}),
    JoinSheets(Place(ToolElement::Progress, kMargin, kProgressTop, kContentWidth, kProgressHeight),
               std::array{Style(ToolElement::Progress, BackgroundColor(theme::kProgressTrack)),
                          Style(ToolElement::Progress, TextColor(theme::kAccent))}));

// The rows that both tools' tables are made of, beside popup::TextRow and popup::ButtonRow.
inline GuiNodeTemplate ListRow(NodeRole parent, NodeRole role, ElementId id) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::OptionList,
          .element = id,
          .kind = ElementKind::LeavableList,
          .value_type = ValueType::Choice};
}
inline GuiNodeTemplate GroundRow(NodeRole parent, NodeRole role, ElementId id) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::TwoLayerButton,
          .element = id,
          .kind = ElementKind::Ornament};
}

// The strings that a tool's page shows in the places that both tools have.
struct ToolTexts {
  StringId title, heading, model, version, date, path, storage, drive, folder, help_heading, help;
  ToolElement title_element = ToolElement::Title;   // or Description for a sentence
  ToolElement info_panel = ToolElement::InfoPanel;  // beside the file's panel, or WideInfoPanel alone
};

// The rows that both pages have, in the order in which they are drawn: the root, which hears Esc and the
// keys that no element took through `keys`, the header, the running firmware, the path, the lists and the
// help. A page adds its own rows and ends with its Exit.
std::vector<GuiNodeTemplate> ToolPageRows(ElementHandler keys, const ToolTexts& texts);

// Builds a tool's page afresh from its table, gives it its widgets and binds them. The root hears Esc and the
// keys that no element took; a list's callback fills it and hears Esc; a button's handler hears Enter.
void BuildToolPage(std::unique_ptr<GuiNode>& page, std::span<const GuiNodeTemplate> table);

}  // namespace foyer::tool_sheet
