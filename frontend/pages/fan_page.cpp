#include "frontend/pages/fan_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/fan_pixels.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/fan_style.h"
#include "frontend/pages/summary_page.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "strings/common.h"
#include "strings/fan_page.h"
#include "strings/summary.h"
#include "toolkit/app/application.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/buttons/title_widget.h"
#include "toolkit/widgets/fan/fan_curve_editor.h"

namespace foyer {
FanPageState& FanPage() { return CurrentRun().fan_page; }

namespace {

using enum WidgetType;
using namespace fan;

// The rows that others hang under.
enum class Role : uint32_t { FanColumn, PresetArea, ProfileArea, ProfileBar, ButtonBar };
[[maybe_unused]] void RoleBlock(Role) {}

// A fan that the page controls.
struct FanEntry {
  FanType type;
  StringId name;
  bool has_presets;  // The chassis fans switch between two presets.
};
constexpr std::array<FanEntry, kFanCount> kFans = {{
    {FanType::Cpu, str::kFanCpuTab, false},
    {FanType::Chassis1, str::kFanChassis1Tab, true},
    {FanType::Chassis2, str::kFanChassis2Tab, true},
}};

// The buttons of the profiles, left to right.
struct ProfileButton {
  FanProfile profile;
  FanElement element;
  StringId text;
};
constexpr std::array<ProfileButton, kFanProfileCount> kProfileButtons = {{
    {FanProfile::Standard, FanElement::StandardButton, str::kFanStandard},
    {FanProfile::Silent, FanElement::SilentButton, str::kFanSilent},
    {FanProfile::Turbo, FanElement::TurboButton, str::kFanTurbo},
    {FanProfile::FullSpeed, FanElement::FullSpeedButton, str::kFanFullSpeed},
    {FanProfile::Manual, FanElement::ManualButton, str::kFanManual},
}};

constexpr StringId kFanPageTip = str::kKzFanControlTip;

GuiNode* Find(FanElement element_id) {
  return FanPage().gFanPageRoot ? FindNodeById(*FanPage().gFanPageRoot, element_id) : nullptr;
}
CWidgetBase* WidgetOf(FanElement element_id) {
  GuiNode* node = Find(element_id);
  return node && node->view ? node->widget() : nullptr;
}

const FanEntry* EntryOf(const GuiNode& node) {
  return node.descriptor ? static_cast<const FanEntry*>(node.descriptor->vendor.page_data.get()) : nullptr;
}
CFanCurveEditor* EditorOf(GuiNode* node) {
  return node && node->view ? static_cast<CFanCurveEditor*>(node->widget()) : nullptr;
}
CFanCurveEditor* ShownEditor() { return EditorOf(FanPage().gCurrentFanEditor); }

FanCurveRecord* WorkingRecordOf(FanType type) {
  const std::optional<size_t> index = FanIndex(type);
  return index ? &FanWorkingRecords()[*index] : nullptr;
}

void Redraw(CWidgetBase* widget) {
  if (widget) widget->GetView()->RequestRedraw();
}

void SetEnabled(CWidgetBase* widget, bool enabled) {
  if (!widget) return;
  widget->SetState(enabled ? WidgetState::Normal : WidgetState::Disabled);
  widget->GetView()->SetPointerTarget(enabled);
  Redraw(widget);
}

// ---- Controls.

void FocusProfileButton(FanProfile profile) {
  const auto* button = std::ranges::find(kProfileButtons, profile, &ProfileButton::profile);
  if (button == kProfileButtons.end()) return;
  if (CWidgetBase* widget = WidgetOf(button->element)) {
    GetGuiApplication().SetFocusView(widget->GetView());
    GetDeferredUpdateList().Flush();
  }
}

void ShowPresetSwitch(bool visible) {
  for (const FanElement id : {FanElement::PresetSwitch, FanElement::PresetArea}) {
    if (CWidgetBase* widget = WidgetOf(id)) {
      widget->GetView()->SetVisible(visible);
      Redraw(widget);
    }
  }
}

void ShowFanOffControls(bool supported, FanProfile profile) {
  CWidgetBase* box = WidgetOf(FanElement::FanOffBox);
  CWidgetBase* label = WidgetOf(FanElement::FanOffLabel);
  for (CWidgetBase* widget : {box, label}) {
    if (!widget) continue;
    widget->GetView()->SetVisible(supported);
    if (supported) SetEnabled(widget, profile == FanProfile::Manual);
  }
}

void DisableUndoApply(bool disabled) {
  SetEnabled(WidgetOf(FanElement::Undo), !disabled);
  SetEnabled(WidgetOf(FanElement::Apply), !disabled);
}

void ShowFanPageImages(bool active) {
  if (CWidgetBase* picture = WidgetOf(FanElement::ActivePicture)) picture->GetView()->SetVisible(active);
  if (CWidgetBase* picture = WidgetOf(FanElement::DimmedPicture)) picture->GetView()->SetVisible(!active);
}

// While the focus is away from the tabs' fan the controls stand back.
void DimFanControls(bool dimmed) {
  ShowFanPageImages(!dimmed);
  std::vector<FanElement> controls = {FanElement::PresetSwitch, FanElement::Undo, FanElement::Apply};
  for (const ProfileButton& button : kProfileButtons) controls.push_back(button.element);
  for (const FanElement id : controls) {
    if (CWidgetBase* widget = WidgetOf(id)) {
      widget->SetShownDisabled(dimmed);
      widget->GetView()->SetPointerTarget(!dimmed);
      Redraw(widget);
    }
  }
}

// The place of each point above its curve is kept within the manual curve's own limits.
FanCurveRecord RaisedManualCurve(FanCurveRecord record) {
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    record.manual.temperatures[i] = std::max(record.manual.temperatures[i], record.manual_first_temperature);
    record.manual.duties[i] = std::max(record.manual.duties[i], record.minimum_duty);
  }
  record.manual.duties.back() = kFullFanDuty;
  return record;
}

bool IsManualCurveModified() {
  const CFanCurveEditor* editor = ShownEditor();
  return editor &&
         PixelsToFanCurve(editor->GetRecord().manual) != PixelsToFanCurve(editor->GetFanEditorPoints());
}

void ApplyFanEditor() {
  CFanCurveEditor* editor = ShownEditor();
  if (!editor) return;
  Redraw(editor);
  const FanCurveBlock manual = PixelsToFanCurve(editor->GetFanEditorPoints());
  ApplyFanCurves(editor->GetFanType(), editor->GetFanEditorMode(), manual,
                 static_cast<PresetSelector>(editor->GetProgramming()), editor->GetFanStop());
  RefreshKzFanChart();
}

// The preset switch of the shown fan: none for the processor's fan, which has one way of control.
void ShowPresetSwitchOf(const CFanCurveEditor& editor) {
  if (editor.GetProgramming() == FanProgramming::CpuOneSlope) {
    ShowPresetSwitch(false);
    return;
  }
  ShowPresetSwitch(true);
  if (GuiNode* node = Find(FanElement::PresetSwitch)) {
    node->descriptor->vendor.switch_value = editor.GetProgramming() == FanProgramming::TwoSlope ? 1 : 0;
    node->Dirty(DirtyLevel::Contents);
    UpdateNodeDisplayTexts(*node);
    RefreshNodeTree(*node);
  }
}

void SyncFanOffBox(const CFanCurveEditor& editor) {
  GuiNode* node = Find(FanElement::FanOffBox);
  if (!node) return;
  node->descriptor->vendor.switch_value = editor.GetFanStop() ? 1 : 0;
  if (auto* box = static_cast<CTitleWidget*>(node->view ? node->widget() : nullptr))
    box->SetSelected(editor.GetFanStop());
}

void ShowEditor(GuiNode& node) {
  CFanCurveEditor* editor = EditorOf(&node);
  if (!editor) return;
  HideAllFanEditors();
  FanPage().gCurrentFanEditor = &node;
  node.view->SetVisible(true);
  node.view->BringToFront();
  FocusProfileButton(editor->GetFanEditorMode());
  ShowPresetSwitchOf(*editor);
  SyncFanOffBox(*editor);
  ShowFanOffControls(editor->GetRecord().second_preset != 0, editor->GetFanEditorMode());
}

// Puts a fan's working record into its editor, with the manual curve within its limits.
void LoadEditor(CFanCurveEditor& editor, const FanCurveRecord& working) {
  const FanCurveRecord pixels = RecordToEditorPixels(RaisedManualCurve(working));
  editor.SetRecord(pixels);
  editor.MovePoints(pixels.manual);
  editor.SaveFanEditorPoints();
  editor.SetFanEditorMode(working.profile);
  editor.SetModified(false);
}

void LoadAllEditors() {
  GuiNode* area = Find(FanElement::EditorArea);
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    const FanEntry* entry = EntryOf(*node);
    CFanCurveEditor* editor = EditorOf(node.get());
    const FanCurveRecord* working = entry ? WorkingRecordOf(entry->type) : nullptr;
    if (editor && working) LoadEditor(*editor, *working);
  }
}

// ---- Handlers.

void FanTabHandler(GuiNodeDescriptor& tab, const BoundValue& argument) {
  if (!Activated(argument)) {
    const bool away = argument.number() == 1;
    if (!away) SetEnabled(WidgetOf(FanElement::Apply), true);
    DimFanControls(away);
    return;
  }
  GuiNode* editor = FindFanEditor(tab.vendor.token);
  if (editor) ShowEditor(*editor);
}

void ProfileButtonHandler(GuiNodeDescriptor& button, const BoundValue& argument) {
  CFanCurveEditor* editor = ShownEditor();
  if (!Activated(argument) || !editor) return;
  const auto profile = static_cast<FanProfile>(button.vendor.number);
  if (profile == FanProfile::Manual) {
    CopyFanPresetCurve(editor->GetFanType(), static_cast<PresetSelector>(editor->GetProgramming()));
    if (const FanCurveRecord* working = WorkingRecordOf(editor->GetFanType()))
      editor->MovePoints(FanCurveToPixels(RaisedManualCurve(*working).manual, FanGraph::Editor()));
  }
  editor->SetFanEditorMode(profile);
  SyncFanOffBox(*editor);
  ShowFanOffControls(editor->GetRecord().second_preset != 0, profile);
  DisableUndoApply(profile != FanProfile::Manual || !IsManualCurveModified());
  ApplyFanEditor();
}

void PresetSwitchHandler(GuiNodeDescriptor& preset, const BoundValue&) {
  CFanCurveEditor* editor = ShownEditor();
  if (!editor) return;
  const PresetSelector selector =
      preset.vendor.switch_value != 0 ? PresetSelector::First : PresetSelector::Second;
  const FanType type = editor->GetFanType();
  CopyFanPresetCurve(type, selector);
  const FanCurveRecord* working = WorkingRecordOf(type);
  if (!working) return;
  FanCurveRecord copy = RaisedManualCurve(*working);
  copy.programming = static_cast<FanProgramming>(selector);
  if (selector == PresetSelector::First) copy.fan_stop = 0;
  const FanProfile profile = editor->GetFanEditorMode();
  editor->SetRecord(RecordToEditorPixels(copy));
  editor->RestoreFanEditorPoints();
  editor->SetFanEditorMode(profile);
  SyncFanOffBox(*editor);
  ShowFanOffControls(copy.second_preset != 0, profile);
  if (profile == FanProfile::Manual) editor->SaveFanEditorPoints();
  ApplyFanEditor();
  FocusProfileButton(profile);
  DisableUndoApply(true);
}

void FanOffHandler(GuiNodeDescriptor& box, const BoundValue& argument) {
  CFanCurveEditor* editor = ShownEditor();
  if (!Activated(argument) || !editor) return;
  box.vendor.switch_value ^= 1;
  editor->SetFanStop(box.vendor.switch_value != 0);
  SyncFanOffBox(*editor);
  editor->SetModified(true);
  DisableUndoApply(false);
  Redraw(editor);
}

void FanEditorChanged(GuiNodeDescriptor&, const BoundValue&) { DisableUndoApply(!IsManualCurveModified()); }

void FanUndoButton(GuiNodeDescriptor&, const BoundValue& argument) {
  CFanCurveEditor* editor = ShownEditor();
  if (!Activated(argument) || !editor) return;
  editor->RestoreFanEditorPoints();
  editor->SetFanStop(editor->GetRecord().fan_stop != 0);
  SyncFanOffBox(*editor);
  Redraw(editor);
  FocusProfileButton(editor->GetFanEditorMode());
  DisableUndoApply(true);
}

void FanApplyButton(GuiNodeDescriptor&, const BoundValue& argument) {
  CFanCurveEditor* editor = ShownEditor();
  if (!Activated(argument) || !editor) return;
  if (editor->GetFanEditorMode() == FanProfile::Manual) editor->SaveFanEditorPoints();
  ApplyFanEditor();
  FocusProfileButton(editor->GetFanEditorMode());
  DisableUndoApply(true);
}

// The page is a tool over the page set: leaving it changes no value.
void FanExitButton(GuiNodeDescriptor&, const BoundValue& argument) {
  SetupRun& run = CurrentRun();
  if (!Activated(argument) || !run.gCurrentPageRoot) return;
  UpdateNodeDisplayTexts(*run.gCurrentPageRoot);
  ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
}

// The board tunes its fans when it sees this interface; the page only asks, and reads the result.
void OptimizeAllButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (!Activated(argument)) return;
  efi::Handle handle = nullptr;
  if (const Status status =
          gBS->InstallMultipleProtocolInterfaces(&handle, &kFanTuningRequestGuid, nullptr, nullptr);
      IsError(status))
    Log("Foyer: the fan tuning was not requested: %r", status);
  LoadFanData();
  PrepareKzChartStyles();
  if (FanPage().gFanPageRoot) ActivatePage(FanPage().gFanPageRoot.get(), nullptr);
  LoadAllEditors();
  if (CFanCurveEditor* editor = ShownEditor()) {
    FocusProfileButton(editor->GetFanEditorMode());
    ShowPresetSwitchOf(*editor);
  }
}

void PageRoot(GuiNodeDescriptor&, const BoundValue&) {}

constexpr ValueType kText = ValueType::Text;
constexpr ElementKind kAction = ElementKind::ActionButton;

std::vector<GuiNodeTemplate> FanRows() {
  std::vector<GuiNodeTemplate> rows = {
      {.widget = PageContainer,
       .element = FanElement::Root,
       .kind = ElementKind::DialogElement,
       .handler = PageRoot},
      {.widget = TwoLayerButton, .element = FanElement::Background},
      {.widget = TwoLayerButton, .element = FanElement::Panel},
      {.widget = TwoLayerButton, .element = FanElement::Logo},
      {.widget = TwoLayerButton, .element = FanElement::BandTitle},
      {.widget = TwoLayerButton, .element = FanElement::ActivePicture},
      {.widget = TwoLayerButton, .element = FanElement::DimmedPicture},
      {.widget = ValueText,
       .element = FanElement::Title,
       .kind = ElementKind::TokenText,
       .token = str::kFanPageTitle,
       .value_type = kText},
      {.widget = ValueText,
       .element = FanElement::Help,
       .kind = ElementKind::TokenText,
       .token = str::kFanPageHelp,
       .value_type = kText},
      {.role = Role::FanColumn, .widget = PageContainer, .element = FanElement::Column},
      {.parent = Role::FanColumn,
       .widget = OptionRowButton,
       .element = FanElement::OptimizeAll,
       .kind = kAction,
       .token = str::kFanOptimizeAll,
       .handler = OptimizeAllButton,
       .value_type = kText},
      {.parent = Role::FanColumn, .widget = TwoLayerButton, .element = FanElement::Separator},
      {.widget = TwoLayerButton, .element = FanElement::Divider},
      {.parent = Role::FanColumn, .widget = VerticalList, .element = FanElement::Tabs},
      {.role = Role::PresetArea, .widget = PageContainer, .element = FanElement::PresetArea},
      {.parent = Role::PresetArea,
       .widget = Switch,
       .element = FanElement::PresetSwitch,
       .kind = ElementKind::SwitchElement,
       .handler = PresetSwitchHandler,
       .value_type = ValueType::Boolean},
      {.widget = PageContainer, .element = FanElement::EditorArea},
      {.role = Role::ProfileArea, .widget = PageContainer, .element = FanElement::ProfileArea},
      {.role = Role::ProfileBar,
       .parent = Role::ProfileArea,
       .widget = PageContainer,
       .element = FanElement::ProfileBar},
      {.parent = Role::ProfileBar, .widget = TwoLayerButton, .element = FanElement::SliderTrack},
  };
  for (const ProfileButton& button : kProfileButtons)
    rows.push_back({.parent = Role::ProfileBar,
                    .widget = OptionRowButton,
                    .element = button.element,
                    .kind = kAction,
                    .token = button.text,
                    .handler = ProfileButtonHandler,
                    .value_type = kText});
  const std::vector<GuiNodeTemplate> rest = {
      {.parent = Role::ProfileBar,
       .widget = TitleWidget,
       .element = FanElement::FanOffBox,
       .kind = kAction,
       .handler = FanOffHandler},
      {.parent = Role::ProfileBar,
       .widget = ValueText,
       .element = FanElement::FanOffLabel,
       .kind = ElementKind::TokenText,
       .token = str::kFanOffLabel,
       .value_type = kText},
      {.role = Role::ButtonBar,
       .parent = Role::ProfileArea,
       .widget = PageContainer,
       .element = FanElement::ButtonBar},
      {.parent = Role::ButtonBar,
       .widget = OptionRowButton,
       .element = FanElement::Undo,
       .kind = kAction,
       .token = str::kFanUndo,
       .handler = FanUndoButton,
       .value_type = kText},
      {.parent = Role::ButtonBar,
       .widget = OptionRowButton,
       .element = FanElement::Apply,
       .kind = kAction,
       .token = str::kFanApply,
       .handler = FanApplyButton,
       .value_type = kText},
      {.parent = Role::ButtonBar,
       .widget = OptionRowButton,
       .element = FanElement::Exit,
       .kind = kAction,
       .token = str::kExitEscape,
       .handler = FanExitButton,
       .value_type = kText},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

std::unique_ptr<GuiNode> MakeNode(WidgetType widget, FanElement element, ElementKind kind, RowHandler handler,
                                  StringId token = 0, ValueType value_type = ValueType::None) {
  auto node = std::make_unique<GuiNode>();
  auto descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, kind);
  descriptor->vendor.token = token;
  descriptor->vendor.handler = handler;
  descriptor->vendor.event_handler = handler;
  node->descriptor = std::move(descriptor);
  node->widget_type = widget;
  node->element_id = element;
  node->value_type = value_type;
  node->wants_events = static_cast<bool>(handler);
  node->dirty = DirtyLevel::Contents;
  return node;
}

void BuildFanPageTree() {
  std::unique_ptr<GuiNode> root = BuildPageTree(FanRows(), kFanSheet);
  for (const ProfileButton& button : kProfileButtons) {
    if (GuiNode* node = FindNodeById(*root, button.element))
      node->descriptor->vendor.number = static_cast<uint16_t>(button.profile);
  }
  FanPage().gFanPageRoot = std::move(root);
}

void AddFanCurveEditor(const FanEntry& fan, GuiNode& area) {
  auto editor =
      MakeNode(FanCurveEditor, FanElement::Editor, ElementKind::NotifyingElement, FanEditorChanged, fan.name);
  editor->descriptor->vendor.page_data = std::shared_ptr<void>(const_cast<FanEntry*>(&fan), [](void*) {});
  for (uint32_t point = 0; point < kFanCurvePoints; ++point)
    AppendChildNode(*editor,
                    MakeNode(OptionRowButton, IdAfter(FanElement::Point, point), ElementKind::Ornament, {}));
  ApplyStyleSheet(AppendChildNode(area, std::move(editor)), kFanSheet);
}

void ShowToolTip(StringId text) {
  CToolTipBox* tip = GetDesktopWidget().GetToolTip();
  if (!tip) return;
  constexpr int kTipWidth = 115, kTipHeight = 25, kTipReachX = 115, kTipReachY = 57, kTipBelow = 32;
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  CView* view = tip->GetView();
  if (pointer.x + kTipReachX < gScreenWidth && pointer.y + kTipReachY < gScreenHeight) {
    view->SetPosition(pointer.x, pointer.y + kTipBelow);
    view->SetSize(kTipWidth, kTipHeight);
    view->SetVisible(true);
    tip->SetText(OwnText(text));
  }
  view->BringToFront();
}

}  // namespace

void BuildFanPage() {
  BuildFanPageTree();
  GuiNode* tabs = Find(FanElement::Tabs);
  GuiNode* area = Find(FanElement::EditorArea);
  if (!tabs || !area) return;
  const size_t fans = std::min<size_t>(gBoardInfo.controllable_fans, kFans.size());
  for (size_t i = 0; i < fans; ++i) {
    auto tab = MakeNode(OptionRowButton, FanElement::Tab, ElementKind::FanCurveElement, FanTabHandler,
                        kFans[i].name, ValueType::Text);
    tab->descriptor->vendor.page_data = std::shared_ptr<void>(const_cast<FanEntry*>(&kFans[i]), [](void*) {});
    AppendChildNode(*tabs, std::move(tab));
  }
  ApplyStyleSheet(*tabs, kFanSheet);
  for (size_t i = 0; i < fans; ++i) AddFanCurveEditor(kFans[i], *area);
}

GuiNode* FindFanEditor(StringId name) {
  GuiNode* area = Find(FanElement::EditorArea);
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FanElement::Editor && node->descriptor->vendor.token == name) return node.get();
  }
  return nullptr;
}

void HideAllFanEditors() {
  GuiNode* area = Find(FanElement::EditorArea);
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == FanElement::Editor && node->view) node->view->SetVisible(false);
  }
}

void OpenFanPage(GuiNodeDescriptor&, const BoundValue& argument) {
  if (const std::optional<uint64_t> left = argument.number()) {
    CToolTipBox* tip = GetDesktopWidget().GetToolTip();
    if (*left == 0) {
      ShowToolTip(kFanPageTip);
    } else if (tip) {
      tip->GetView()->SendToBack();
      tip->GetView()->SetVisible(false);
      tip->GetView()->RequestRedraw();
    }
    return;
  }
  if (FanPage().gFanPageRoot) {
    CGuiApplication& application = GetGuiApplication();
    application.ResetKeyNavigation();
    application.ClearPointerHover();
    ReleaseNodeWidgets(*FanPage().gFanPageRoot);
    FanPage().gFanPageRoot.reset();
    FanPage().gCurrentFanEditor = nullptr;
  }
  LoadFanData();
  BuildFanPage();
  if (!FanPage().gFanPageRoot) return;
  ActivatePage(FanPage().gFanPageRoot.get(), nullptr);
  LoadAllEditors();
  if (GuiNode* tab = Find(FanElement::Tab); tab && tab->view) {
    GetGuiApplication().SetFocusView(tab->view.get());
    GetDeferredUpdateList().Flush();
  }
  if (GuiNode* editor = FindFanEditor(kFans.front().name)) ShowEditor(*editor);
  ShowFanPageImages(true);
  DisableUndoApply(true);
}

void HotKeyFanPage() {
  const bool from_pages =
      (CurrentRun().gAdvancedFrameRoot && gShownTree == CurrentRun().gAdvancedFrameRoot.get()) ||
      (CurrentRun().gKzPageRoot && gShownTree == CurrentRun().gKzPageRoot.get());
  if (!from_pages) return;
  GuiNodeDescriptor none(ElementClass::None, ElementKind::None);
  OpenFanPage(none, {});
}

}  // namespace foyer
