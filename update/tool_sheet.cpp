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
  using E = ToolElement;
  using R = ToolRole;
  const NodeRole page = R::Page;
  return {
      {.role = page,
       .widget = WidgetType::PageContainer,
       .element = E::Page,
       .kind = ElementKind::KeyReceiver,
       .handler = std::move(keys)},
      GroundRow(page, {}, E::HeaderBand),
      GroundRow(page, R::AccentRule, E::AccentRule),
      GroundRow(page, {}, E::ScreenRule),
      popup::TextRow(page, {}, texts.title_element, texts.title),
      GroundRow(page, {}, texts.info_panel),
      popup::TextRow(page, {}, E::Heading, texts.heading),
      popup::TextRow(page, {}, E::InfoModel, texts.model),
      popup::TextRow(page, {}, E::InfoVersion, texts.version),
      popup::TextRow(page, {}, E::InfoDate, texts.date),
      popup::TextRow(page, R::PathLine, E::PathLine, texts.path),
      popup::PartRow(WidgetType::PageContainer, page, R::StoragePanel, E::StoragePanel),
      GroundRow(R::StoragePanel, {}, E::StorageGround),
      popup::TextRow(R::StoragePanel, {}, E::StorageHeading, texts.storage),
      popup::TextRow(page, {}, E::DriveLabel, texts.drive),
      popup::TextRow(page, {}, E::FolderLabel, texts.folder),
      ListRow(page, R::DriveList, E::DriveList),
      ListRow(page, R::FileList, E::FileList),
      popup::PartRow(WidgetType::PageContainer, page, R::HelpPanel, E::HelpPanel),
      GroundRow(R::HelpPanel, {}, E::HelpGround),
      popup::TextRow(R::HelpPanel, {}, E::HelpHeading, texts.help_heading),
      popup::TextRow(R::HelpPanel, {}, E::Help, texts.help),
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
