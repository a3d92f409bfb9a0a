#include "update/tool_sheet.h"

namespace foyer::tool_sheet {
namespace {

void FinishToolNodes(GuiNode& node) {
  if (GuiNodeDescriptor* descriptor = node.descriptor.get()) {
    switch (descriptor->kind) {
      case ElementKind::KeyReceiver:
        descriptor->vendor.event_handler = descriptor->vendor.handler;
        node.wants_events = true;
        break;
      case ElementKind::LeavableList:
        node.value_kind = ValueKind::OptionList;
        node.wants_events = true;
        break;
      default:
        break;
    }
  }
  for (const auto& child : node.children) FinishToolNodes(*child);
}

}  // namespace

std::vector<GuiNodeTemplate> ToolPageRows(ElementHandler keys, const ToolTexts& texts) {
  return {
      {.role = kPage,
       .widget = WidgetType::PageContainer,
       .element = kPage,
       .kind = ElementKind::KeyReceiver,
       .handler = std::move(keys)},
      GroundRow(kHeaderBand, kHeaderBand, kPage),
      GroundRow(kAccentRule, kAccentRule, kPage),
      GroundRow(kScreenRule, kScreenRule, kPage),
      TextRow(kTitle, texts.title_element, texts.title, kPage),
      GroundRow(kInfoPanel, texts.info_panel, kPage),
      TextRow(kHeading, kHeading, texts.heading, kPage),
      TextRow(kInfoModel, kInfoModel, texts.model, kPage),
      TextRow(kInfoVersion, kInfoVersion, texts.version, kPage),
      TextRow(kInfoDate, kInfoDate, texts.date, kPage),
      TextRow(kPathLine, kPathLine, texts.path, kPage),
      popup::PartRow(WidgetType::PageContainer, kPage, kStoragePanel, kStoragePanel),
      GroundRow(kStorageGround, kStorageGround, kStoragePanel),
      TextRow(kStorageHeading, kStorageHeading, texts.storage, kStoragePanel),
      TextRow(kDriveLabel, kDriveLabel, texts.drive, kPage),
      TextRow(kFolderLabel, kFolderLabel, texts.folder, kPage),
      ListRow(kDriveList, kDriveList, kPage),
      ListRow(kFileList, kFileList, kPage),
      popup::PartRow(WidgetType::PageContainer, kPage, kHelpPanel, kHelpPanel),
      GroundRow(kHelpGround, kHelpGround, kHelpPanel),
      TextRow(kHelpHeading, kHelpHeading, texts.help_heading, kHelpPanel),
      TextRow(kHelp, kHelp, texts.help, kHelpPanel),
  };
}

void BuildToolPage(std::unique_ptr<GuiNode>& page, std::span<const GuiNodeTemplate> table) {
  RebuildPopup(page, table, kSheet);
  if (!page) return;
  FinishToolNodes(*page);
  CreateNodeWidgets(*page);
  BindNodeWidgets(*page, BindMode::Bind);
}

}  // namespace foyer::tool_sheet
