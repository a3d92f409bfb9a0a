#include "frontend/nodes/style_sheet.h"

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

// The first record of the group of `element_id`, or the sheet's size when it has none.
size_t FindGroup(StyleSheet sheet, ElementId element_id) {
  if (element_id.empty()) return sheet.size();
  for (size_t at = 0; at < sheet.size(); ++at) {
    if (sheet[at].element_id == element_id) return at;
  }
  return sheet.size();
}

template <typename Widget>
CView* Make(CView* parent) {
  return MakeWidget<Widget>(parent)->GetView();
}

}  // namespace

std::vector<WidgetProperty> PackStyleRecords(StyleSheet sheet, size_t first) {
  std::vector<WidgetProperty> packed;
  if (first >= sheet.size()) return packed;
  const ElementId element_id = sheet[first].element_id;
  for (size_t at = first; at < sheet.size() && sheet[at].element_id == element_id; ++at) {
    if (sheet[at].property.id == PropertyId::None) continue;
    packed.push_back(sheet[at].property.Scaled());
  }
  return packed;
}

void ApplyStyleSheet(GuiNode& tree, StyleSheet sheet) {
  tree.dirty = DirtyLevel::Contents;
  if (const size_t group = FindGroup(sheet, tree.element_id); group < sheet.size())
    tree.style = PackStyleRecords(sheet, group);
  for (const auto& child : tree.children) ApplyStyleSheet(*child, sheet);
}

CView* CreateWidgetByType(const GuiNode& node, CView* parent) {
  if (!parent) return nullptr;
  switch (node.widget_type) {
    case WidgetType::ValueText:
      return Make<CValueText>(parent);
    case WidgetType::OptionRowButton:
      return Make<COptionRowButton>(parent);
    case WidgetType::Switch:
      return Make<CSwitch>(parent);
    case WidgetType::OptionList:
      return Make<COptionList>(parent);
    case WidgetType::TwoLayerButton:
      return Make<CTwoLayerButton>(parent);
    case WidgetType::EditBox:
      return Make<CEditBox>(parent);
    case WidgetType::PlainView: {
      // The builder places it; until then it covers the screen.
      CView* view = CView::Create(parent);
      view->SetSize(gScreenWidth, gScreenHeight);
      return view;
    }
    case WidgetType::DropDown:
      return Make<CDropDown>(parent);
    case WidgetType::Dial:
      return Make<CDial>(parent);
    case WidgetType::DatePicker:
      return Make<CDatePicker>(parent);
    case WidgetType::TimePicker:
      return Make<CTimePicker>(parent);
    case WidgetType::ProgressBar:
      return Make<CProgressBar>(parent);
    case WidgetType::OptionRowItem:
      return Make<COptionRowItem>(parent);
    case WidgetType::Clock:
      return Make<CClock>(parent);
    case WidgetType::TitleButton:
      return Make<CTitleButton>(parent);
    case WidgetType::Shape:
      return Make<CShape>(parent);
    case WidgetType::ImageWidget:
      return Make<CImageWidget>(parent);
    case WidgetType::AnimatedImageButton:
      return Make<CAnimatedImageButton>(parent);
    case WidgetType::TitleWidget:
      return Make<CTitleWidget>(parent);
    case WidgetType::ItemButton:
      return Make<CItemButton>(parent);
    case WidgetType::PageContainer:
      return Make<CPageContainer>(parent);
    case WidgetType::VerticalList:
      return Make<CVerticalListContainer>(parent);
    case WidgetType::HorizontalList:
      return Make<CHorizontalListContainer>(parent);
    case WidgetType::FocusFlowPanel:
      return Make<CFocusFlowPanel>(parent);
    case WidgetType::ListPanel:
      return Make<CListPanel>(parent);
    case WidgetType::FlowPanel:
      return Make<CFlowPanel>(parent);
    case WidgetType::ReorderableList:
      return Make<CReorderableList>(parent);
    case WidgetType::TreeNode:
      return Make<CTreeNodeContainer>(parent);
    case WidgetType::FocusPageContainer:
      return Make<CFocusPageContainer>(parent);
    case WidgetType::SetupPageContainer:
      return Make<CVornSetupPageContainer>(parent);
    case WidgetType::FanCurveChart:
      return Make<CFanCurveChart>(parent);
    case WidgetType::FanCurveEditor:
      return Make<CFanCurveEditor>(parent);
    case WidgetType::None:
    case WidgetType::NoWidget:
      return nullptr;
  }
  return nullptr;
}

}  // namespace foyer
