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

namespace role {
constexpr uint32_t kRoot = 40960, kBackground = 40961, kActivePicture = 40963, kDimmedPicture = 40964,
                   kFanColumn = 40965, kFanTabs = 40966, kOptimizeAll = 40967, kSeparator = 40968,
                   kDivider = 40970, kPresetArea = 40971, kPresetSwitch = 40972, kEditorArea = 40973,
                   kProfileArea = 40974, kProfileBar = 40975, kSliderTrack = 40976, kProfileButton = 40977,
                   kFanOffBox = 40982, kFanOffLabel = 40983, kButtonBar = 40984, kUndo = 40985,
                   kApply = 40986, kExit = 40988, kTitle = 40989, kHelp = 40990, kLogo = 40962,
                   kBandTitle = 40969;
}  // namespace role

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
  uint32_t element;
  StringId text;
};
constexpr std::array<ProfileButton, kFanProfileCount> kProfileButtons = {{
    {FanProfile::Standard, kStandardButton, str::kFanStandard},
    {FanProfile::Silent, kSilentButton, str::kFanSilent},
    {FanProfile::Turbo, kTurboButton, str::kFanTurbo},
    {FanProfile::FullSpeed, kFullSpeedButton, str::kFanFullSpeed},
    {FanProfile::Manual, kManualButton, str::kFanManual},
}};

constexpr StringId kFanPageTip = str::kKzFanControlTip;

GuiNode* Find(uint32_t element_id) {
  return FanPage().gFanPageRoot ? FindNodeById(*FanPage().gFanPageRoot, element_id) : nullptr;
}
CWidgetBase* WidgetOf(uint32_t element_id) {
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
  for (const uint32_t id : {element::kPresetSwitch, element::kPresetArea}) {
    if (CWidgetBase* widget = WidgetOf(id)) {
      widget->GetView()->SetVisible(visible);
      Redraw(widget);
    }
  }
}

void ShowFanOffControls(bool supported, FanProfile profile) {
  CWidgetBase* box = WidgetOf(element::kFanOffBox);
  CWidgetBase* label = WidgetOf(element::kFanOffLabel);
  for (CWidgetBase* widget : {box, label}) {
    if (!widget) continue;
    widget->GetView()->SetVisible(supported);
    if (supported) SetEnabled(widget, profile == FanProfile::Manual);
  }
}

void DisableUndoApply(bool disabled) {
  SetEnabled(WidgetOf(element::kFanUndo), !disabled);
  SetEnabled(WidgetOf(element::kFanApply), !disabled);
}

void ShowFanPageImages(bool active) {
  if (CWidgetBase* picture = WidgetOf(element::kFanActivePicture)) picture->GetView()->SetVisible(active);
  if (CWidgetBase* picture = WidgetOf(element::kFanDimmedPicture)) picture->GetView()->SetVisible(!active);
}

// While the focus is away from the tabs' fan the controls stand back.
void DimFanControls(bool dimmed) {
  ShowFanPageImages(!dimmed);
  std::vector<uint32_t> controls = {element::kPresetSwitch, element::kFanUndo, element::kFanApply};
  for (const ProfileButton& button : kProfileButtons) controls.push_back(button.element);
  for (const uint32_t id : controls) {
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
  if (GuiNode* node = Find(element::kPresetSwitch)) {
    node->descriptor->vendor.switch_value = editor.GetProgramming() == FanProgramming::TwoSlope ? 1 : 0;
    node->Dirty(DirtyLevel::Contents);
    UpdateNodeDisplayTexts(*node);
    RefreshNodeTree(*node);
  }
}

void SyncFanOffBox(const CFanCurveEditor& editor) {
  GuiNode* node = Find(element::kFanOffBox);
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
  GuiNode* area = Find(element::kFanEditorArea);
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
    if (!away) SetEnabled(WidgetOf(element::kFanApply), true);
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
constexpr ElementKind kAction = ElementKind::ActionElement;

std::vector<PageRow> FanRows() {
  std::vector<PageRow> rows = {
      {role::kRoot, 0, PageContainer, element::kFanPageRoot, ElementKind::DialogElement, 0, PageRoot},
      {role::kBackground, role::kRoot, TwoLayerButton, kBackground},
      {role::kBackground, role::kRoot, TwoLayerButton, kPanel},
      {role::kLogo, role::kRoot, TwoLayerButton, kLogo},
      {role::kBandTitle, role::kRoot, TwoLayerButton, kBandTitle},
      {role::kActivePicture, role::kRoot, TwoLayerButton, element::kFanActivePicture},
      {role::kDimmedPicture, role::kRoot, TwoLayerButton, element::kFanDimmedPicture},
      {role::kTitle, role::kRoot, ValueText, kTitle, ElementKind::TokenText, str::kFanPageTitle, {}, kText},
      {role::kHelp, role::kRoot, ValueText, kHelp, ElementKind::TokenText, str::kFanPageHelp, {}, kText},
      {role::kFanColumn, role::kRoot, PageContainer, kFanColumn},
      {role::kOptimizeAll, role::kFanColumn, OptionRowButton, kOptimizeAll, kAction, str::kFanOptimizeAll,
       OptimizeAllButton, kText},
      {role::kSeparator, role::kFanColumn, TwoLayerButton, kSeparator},
      {role::kDivider, role::kRoot, TwoLayerButton, kDivider},
      {role::kFanTabs, role::kFanColumn, VerticalList, element::kFanTabs},
      {role::kPresetArea, role::kRoot, PageContainer, element::kPresetArea},
      {role::kPresetSwitch, role::kPresetArea, Switch, element::kPresetSwitch, ElementKind::SwitchElement, 0,
       PresetSwitchHandler, ValueType::Boolean},
      {role::kEditorArea, role::kRoot, PageContainer, element::kFanEditorArea},
      {role::kProfileArea, role::kRoot, PageContainer, kProfileArea},
      {role::kProfileBar, role::kProfileArea, PageContainer, kProfileBar},
      {role::kSliderTrack, role::kProfileBar, TwoLayerButton, kSliderTrack},
  };
  for (const ProfileButton& button : kProfileButtons)
    rows.push_back({role::kProfileButton, role::kProfileBar, OptionRowButton, button.element, kAction,
                    button.text, ProfileButtonHandler, kText});
  const std::vector<PageRow> rest = {
      {role::kFanOffBox, role::kProfileBar, TitleWidget, element::kFanOffBox, kAction, 0, FanOffHandler},
      {role::kFanOffLabel,
       role::kProfileBar,
       ValueText,
       element::kFanOffLabel,
       ElementKind::TokenText,
       str::kFanOffLabel,
       {},
       kText},
      {role::kButtonBar, role::kProfileArea, PageContainer, kButtonBar},
      {role::kUndo, role::kButtonBar, OptionRowButton, element::kFanUndo, kAction, str::kFanUndo,
       FanUndoButton, kText},
      {role::kApply, role::kButtonBar, OptionRowButton, element::kFanApply, kAction, str::kFanApply,
       FanApplyButton, kText},
      {role::kExit, role::kButtonBar, OptionRowButton, element::kFanExit, kAction, str::kExitEscape,
       FanExitButton, kText},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

std::unique_ptr<GuiNode> MakeNode(WidgetType widget, uint32_t element, ElementKind kind,
                                  ElementHandler handler, StringId token = 0,
                                  ValueType value_type = ValueType::None) {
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
  auto editor = MakeNode(FanCurveEditor, element::kFanEditor, ElementKind::NotifyingElement, FanEditorChanged,
                         fan.name);
  editor->descriptor->vendor.page_data = std::shared_ptr<void>(const_cast<FanEntry*>(&fan), [](void*) {});
  for (uint32_t point = 0; point < kFanCurvePoints; ++point)
    AppendChildNode(*editor,
                    MakeNode(OptionRowButton, element::kFanPoint + point, ElementKind::Ornament, {}));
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
  GuiNode* tabs = Find(element::kFanTabs);
  GuiNode* area = Find(element::kFanEditorArea);
  if (!tabs || !area) return;
  const size_t fans = std::min<size_t>(gBoardInfo.controllable_fans, kFans.size());
  for (size_t i = 0; i < fans; ++i) {
    auto tab = MakeNode(OptionRowButton, element::kFanTab, ElementKind::FanCurveElement, FanTabHandler,
                        kFans[i].name, ValueType::Text);
    tab->descriptor->vendor.page_data = std::shared_ptr<void>(const_cast<FanEntry*>(&kFans[i]), [](void*) {});
    AppendChildNode(*tabs, std::move(tab));
  }
  ApplyStyleSheet(*tabs, kFanSheet);
  for (size_t i = 0; i < fans; ++i) AddFanCurveEditor(kFans[i], *area);
}

GuiNode* FindFanEditor(StringId name) {
  GuiNode* area = Find(element::kFanEditorArea);
  if (!area) return nullptr;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == element::kFanEditor && node->descriptor->vendor.token == name) return node.get();
  }
  return nullptr;
}

void HideAllFanEditors() {
  GuiNode* area = Find(element::kFanEditorArea);
  if (!area) return;
  for (const std::unique_ptr<GuiNode>& node : area->children) {
    if (node->element_id == element::kFanEditor && node->view) node->view->SetVisible(false);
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
  if (GuiNode* tab = Find(element::kFanTab); tab && tab->view) {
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
