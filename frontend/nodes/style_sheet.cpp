#include "frontend/nodes/style_sheet.h"

#include <algorithm>

#include "platform/uefi/log.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/flow_panel.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/flow/reorderable_list.h"
#include "toolkit/containers/focus_page_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/list_panel.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/buttons/animated_image_button.h"
#include "toolkit/widgets/buttons/item_button.h"
#include "toolkit/widgets/buttons/option_row_button.h"
#include "toolkit/widgets/buttons/title_button.h"
#include "toolkit/widgets/buttons/title_widget.h"
#include "toolkit/widgets/buttons/two_layer_button.h"
#include "toolkit/widgets/displays/clock_widget.h"
#include "toolkit/widgets/displays/dial.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/displays/progress_bar.h"
#include "toolkit/widgets/displays/value_text_widget.h"
#include "toolkit/widgets/edit_box.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"
#include "toolkit/widgets/fan/fan_curve_editor.h"
#include "toolkit/widgets/options/drop_down.h"
#include "toolkit/widgets/options/option_list.h"
#include "toolkit/widgets/options/option_row.h"
#include "toolkit/widgets/pickers/date_picker.h"
#include "toolkit/widgets/pickers/time_picker.h"
#include "toolkit/widgets/shape.h"
#include "toolkit/widgets/switch.h"

namespace foyer {
namespace {

template <typename Widget>
CView* Make(CView* parent) {
  return MakeWidget<Widget>(parent)->GetView();
}

// The builder places it; until then it covers the screen.
CView* MakePlainView(CView* parent) {
  CView* view = CView::Create(parent);
  view->SetSize(gScreenWidth, gScreenHeight);
  return view;
}

// What the factory makes of a widget type; nothing for a type that makes no widget.
struct WidgetMaker {
  CView* (*make)(CView* parent) = nullptr;
  bool takes_focus = false;  // The widget of a vendor element is in the focus list.
};
constexpr bool kTakesFocus = true;

WidgetMaker MakerOf(WidgetType type) {
  switch (type) {
    case WidgetType::ValueText:
      return {Make<CValueText>};
    case WidgetType::OptionRowButton:
      return {Make<COptionRowButton>, kTakesFocus};
    case WidgetType::Switch:
      return {Make<CSwitch>, kTakesFocus};
    case WidgetType::OptionList:
      return {Make<COptionList>, kTakesFocus};
    case WidgetType::TwoLayerButton:
      return {Make<CTwoLayerButton>};
    case WidgetType::EditBox:
      return {Make<CEditBox>, kTakesFocus};
    case WidgetType::PlainView:
      return {MakePlainView};
    case WidgetType::DropDown:
      return {Make<CDropDown>, kTakesFocus};
    case WidgetType::Dial:
      return {Make<CDial>};
    case WidgetType::DatePicker:
      return {Make<CDatePicker>};
    case WidgetType::TimePicker:
      return {Make<CTimePicker>};
    case WidgetType::ProgressBar:
      return {Make<CProgressBar>};
    case WidgetType::OptionRowItem:
      return {Make<COptionRowItem>, kTakesFocus};
    case WidgetType::Clock:
      return {Make<CClock>, kTakesFocus};
    case WidgetType::TitleButton:
      return {Make<CTitleButton>};
    case WidgetType::Shape:
      return {Make<CShape>};
    case WidgetType::ImageWidget:
      return {Make<CImageWidget>};
    case WidgetType::AnimatedImageButton:
      return {Make<CAnimatedImageButton>};
    case WidgetType::TitleWidget:
      return {Make<CTitleWidget>, kTakesFocus};
    case WidgetType::ItemButton:
      return {Make<CItemButton>, kTakesFocus};
    case WidgetType::PageContainer:
      return {Make<CPageContainer>};
    case WidgetType::VerticalList:
      return {Make<CVerticalListContainer>};
    case WidgetType::HorizontalList:
      return {Make<CHorizontalListContainer>};
    case WidgetType::FocusFlowPanel:
      return {Make<CFocusFlowPanel>};
    case WidgetType::ListPanel:
      return {Make<CListPanel>};
    case WidgetType::FlowPanel:
      return {Make<CFlowPanel>};
    case WidgetType::ReorderableList:
      return {Make<CReorderableList>};
    case WidgetType::TreeNode:
      return {Make<CTreeNodeContainer>, kTakesFocus};
    case WidgetType::FocusPageContainer:
      return {Make<CFocusPageContainer>};
    case WidgetType::SetupPageContainer:
      return {Make<CVornSetupPageContainer>};
    case WidgetType::FanCurveChart:
      return {Make<CFanCurveChart>};
    case WidgetType::FanCurveEditor:
      return {Make<CFanCurveEditor>};
    case WidgetType::None:
    case WidgetType::NoWidget:
      return {};
  }
  return {};
}

// The first record of the group of `element_id`, or the sheet's size when it has none.
size_t FindGroup(StyleSheet sheet, ElementId element_id) {
  for (size_t at = 0; at < sheet.size(); ++at) {
    if (sheet[at].element_id == element_id) return at;
  }
  return sheet.size();
}

// The groups of a sheet that the nodes of one tree take, each found and packed once however many nodes take
// it: a long page is many rows of a few element ids, and a sheet has hundreds of records.
class GroupIndex {
 public:
  explicit GroupIndex(StyleSheet sheet) : sheet_(sheet) {}

  // The packed group of `id`, or null when the sheet has none.
  const std::vector<WidgetProperty>* Find(ElementId id) {
    if (id.empty()) return nullptr;
    auto group = std::ranges::find(groups_, id, &Group::id);
    if (group == groups_.end()) {
      const size_t first = FindGroup(sheet_, id);
      const bool found = first < sheet_.size();
      group =
          groups_.insert(groups_.end(), {id, found, found ? PackStyleRecords(sheet_, first) : Properties{}});
    }
    return group->found ? &group->packed : nullptr;
  }

 private:
  using Properties = std::vector<WidgetProperty>;
  struct Group {
    ElementId id;
    bool found;
    Properties packed;
  };

  StyleSheet sheet_;
  std::vector<Group> groups_;
};

void ApplyGroups(GuiNode& tree, GroupIndex& index) {
  tree.dirty = DirtyLevel::Contents;
  if (const std::vector<WidgetProperty>* group = index.Find(tree.element_id)) tree.style = *group;
  for (const auto& child : tree.children) ApplyGroups(*child, index);
}

}  // namespace

std::vector<WidgetProperty> PackStyleRecords(StyleSheet sheet, size_t first) {
  std::vector<WidgetProperty> packed;
  if (first >= sheet.size()) return packed;
  const ElementId element_id = sheet[first].element_id;
  size_t end = first;
  while (end < sheet.size() && sheet[end].element_id == element_id) ++end;
  // Every row of a page packs its group: one allocation each.
  packed.reserve(end - first);
  for (const StyleRecord& record : sheet.subspan(first, end - first)) {
    if (record.property.id != PropertyId::None) packed.push_back(record.property.Scaled());
  }
  return packed;
}

void ApplyStyleSheet(GuiNode& tree, StyleSheet sheet) {
  GroupIndex index(sheet);
  ApplyGroups(tree, index);
}

CView* CreateWidgetByType(const GuiNode& node, CView* parent) {
  const WidgetMaker maker = MakerOf(node.widget_type);
  return parent && maker.make ? maker.make(parent) : nullptr;
}

bool WidgetTypeTakesFocus(WidgetType type) { return MakerOf(type).takes_focus; }

}  // namespace foyer
