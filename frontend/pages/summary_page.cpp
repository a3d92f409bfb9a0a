#include "frontend/pages/summary_page.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/item_rows.h"
#include "frontend/board/board_info.h"
#include "frontend/board/fan_curves.h"
#include "frontend/board/fan_pixels.h"
#include "frontend/board/platform_type.h"
#include "frontend/board/tuning.h"
#include "frontend/board/working_variable.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/boot_priority_bar.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_style.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/tools/date_time_popup.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/memory_profile.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/summary.h"
#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/reorderable_list.h"
#include "toolkit/widgets/buttons/animated_image_button.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/fan/fan_curve_chart.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

// Roles of the page's rows, by which the rows below name their parent.
namespace role {
constexpr uint32_t kRoot = 45056, kBody = 45057, kBackground = 45058, kLogo = 45060, kTitle = 45061,
                   kHeader = 45064, kClockArea = 45065, kClock = 45066, kDivider = 45067, kHeaderBar = 45068,
                   kHeaderButtons = 45069, kLanguage = 45074, kSearch = 45078, kLighting = 45079,
                   kInformation = 45082, kLeftColumn = 45083, kTemperatureBlock = 45089,
                   kTemperatureTitle = 45090, kTemperatureChart = 45091, kTemperatureText = 45092,
                   kVoltageBlock = 45093, kMemoryBlock = 45099, kDramColumn = 45100, kDramTitle = 45101,
                   kDimmLine = 45102, kProfileRow = 45111, kProfileTitle = 45112, kProfileChoice = 45113,
                   kProfileName = 45114, kStorageColumn = 45115, kPortList = 45116, kStorageTitle = 45117,
                   kPortLine = 45118, kFanBlock = 45133, kFanTitle = 45134, kFanList = 45135,
                   kFanRows = 45136, kFanChartTitle = 45141, kFanChartGround = 45142, kFanPreview = 45143,
                   kFanButton = 45144, kRightColumn = 45146, kModeArea = 45148, kTuningTitle = 45149,
                   kTuningHelp = 45150, kLargeMode = 45151, kSmallMode = 45155, kModeLabel = 45160,
                   kModeName = 45165, kModeLeft = 45166, kModeRight = 45167, kBootArea = 45168,
                   kBootTitle = 45169, kBootHelp = 45170, kSwitchAll = 45171, kBootList = 45172,
                   kBootMenuArea = 45173, kBootMenuDivider = 45174, kBootMenu = 45175, kBottomBar = 45176,
                   kSeparator = 45177, kDefault = 45178, kSaveExit = 45179, kAdvanced = 45180, kFaq = 45181,
                   kFaqRoot = 45182, kFaqPicture = 45183, kFaqBody = 45184, kFaqLink = 45185,
                   kFaqText = 45186;
}  // namespace role

// The strings of other pages that this one shows too.
namespace token {
constexpr StringId kSearchTip = 194, kSearch = 195, kLanguage = kLanguageNameString, kLanguageTip = 525,
                   kFaq = 529, kFaqText = 530, kLighting = 549, kLightingTip = 551;
}  // namespace token

// ---- Readings.

// A reading of the page: the board's text by its index, shown under the value token.
struct KzSensor {
  InfoIndex index;
  StringId label;
  StringId value;
};
constexpr std::array<KzSensor, 5> kKzSensors = {{
    {InfoIndex::CpuFan, str::kKzCpuFanLabel, str::kKzCpuFanSpeed},
    {InfoIndex::ChassisFan1, str::kKzChassisFan1Label, str::kKzChassisFan1Speed},
    {InfoIndex::ChassisFan2, str::kKzChassisFan2Label, str::kKzChassisFan2Speed},
    {InfoIndex::CoreVoltage, str::kKzCoreVoltageTitle, str::kKzCoreVoltage},
    {InfoIndex::BoardTemperature, str::kKzBoardTemperatureTitle, str::kKzBoardTemperature},
}};

// The last speed read of each fan text, by its board-information index from CpuFan on.
constexpr auto kFirstFanInfo = static_cast<uint32_t>(InfoIndex::CpuFan);
constexpr size_t kFanSpeedSlots = 6;
std::array<int64_t, kFanSpeedSlots> gFanSpeeds{};
size_t gSensorIndex = 0;

// Below this a fan turns with the slow frames.
constexpr int64_t kSlowFanRpm = 1000;
constexpr uint16_t kStillFanImage = 1837;

// ---- Tuning mode.

struct ModeLook {
  StringId name;
  uint16_t small_image;
  uint16_t large_image;
  gfx::Color color;
};
constexpr std::array<ModeLook, kTuningModeCount> kModeLooks = {{
    {str::kKzModePowerSaving, 1800, 1796, 0xFF6CE55A},
    {str::kKzModeNormal, 1801, 1797, 0xFFFFFFFF},
    {str::kKzModeOptimal, 1802, 1798, 0xFFFF0037},
    {str::kKzModeCustomized, 1803, 1799, theme::kAccent},
}};
constexpr uint8_t kNoMode = 0xFF;
uint8_t gModeCount = kTuningModeCount;
uint8_t gArrowMode = kNoMode;
uint8_t gShownMode = kNoMode;

// ---- Memory profile.

// The options of each state the modules report, and the index that stands for "no profile".
struct ProfileChoices {
  std::vector<StringId> options;
  uint16_t none_index;
};
ProfileChoices ChoicesOf(MemoryProfiles state) {
  switch (state) {
    case MemoryProfiles::First:
      return {{str::kKzProfile1, str::kKzProfileDisabled}, 1};
    case MemoryProfiles::Second:
      return {{str::kKzProfile2, str::kKzProfileDisabled}, 1};
    case MemoryProfiles::Both:
      return {{str::kKzProfile1, str::kKzProfile2, str::kKzProfileDisabled}, 2};
    default:
      return {{str::kKzProfileDisabled}, 0};
  }
}

MemoryProfileProtocol* FindMemoryProfiles() { return LocateProtocol<MemoryProfileProtocol>(); }

MemoryProfiles ProfileState(MemoryProfileProtocol* profiles) {
  if (!profiles || !profiles->GetState) return MemoryProfiles::None;
  const MemoryProfiles state = profiles->GetState();
  return state <= MemoryProfiles::Both ? state : MemoryProfiles::None;
}

// The interface's name field, which it need not end.
std::u16string ProfileName(const MemoryProfileProtocol& profiles) {
  const std::u16string_view field(profiles.name, std::size(profiles.name));
  return std::u16string(field.substr(0, std::min(field.find(u'\0'), field.size())));
}

// Each language's text begins with its own text of `label`, so that a change of language shows at once.
void SetLabelledText(StringId id, StringId label, std::u16string_view rest) {
  for (const LanguageEntry& language : Languages()) {
    const std::u16string start = HiiGetString(gOwnHiiHandle, label, language.code).value_or(u"");
    HiiSetStringForLanguage(gOwnHiiHandle, id, language.code, start + std::u16string(rest));
  }
}

void SetProfileName(MemoryProfileProtocol* profiles, bool disabled) {
  const std::u16string own = !disabled && profiles ? ProfileName(*profiles) : std::u16string();
  if (own.empty())
    SetLabelledText(str::kKzProfileName, str::kKzProfileDisabled, u"");
  else
    HiiSetStringPrintf(gOwnHiiHandle, str::kKzProfileName, u"%s", own);
}

// ---- Boot priority, and the frame's focus while the page is shown.

// A BootOrder slot that names no option.
constexpr uint16_t kNoBootOption = 0xFFFF;
bool gBootListLoaded = false;
bool gBootListExpanded = false;
const GuiNodeDescriptor* gFrameFocus = nullptr;

// ---- The tree.

GuiNode* Find(uint32_t element_id) { return gKzPageRoot ? FindNodeById(*gKzPageRoot, element_id) : nullptr; }

template <typename Widget>
Widget* WidgetOf(uint32_t element_id) {
  GuiNode* node = Find(element_id);
  return node && node->view ? static_cast<Widget*>(node->widget()) : nullptr;
}

// Brings the texts of a part of the page up to date, and redraws only what changed.
void RefreshPart(uint32_t element_id) {
  GuiNode* node = Find(element_id);
  if (!node || gShownTree != gKzPageRoot.get()) return;
  UpdateNodeDisplayTexts(*node);
  node->Dirty(DirtyLevel::Contents);
  RefreshNodeTree(*node);
}

// Only the text that shows a reading is drawn again.
GuiNode* FindTextNode(GuiNode& tree, StringId token) {
  if (tree.descriptor && tree.descriptor->kind == ElementKind::TokenText &&
      tree.descriptor->vendor.token == token)
    return &tree;
  for (const std::unique_ptr<GuiNode>& child : tree.children) {
    if (GuiNode* found = FindTextNode(*child, token)) return found;
  }
  return nullptr;
}
void RefreshTextOf(StringId token) {
  GuiNode* node = gKzPageRoot ? FindTextNode(*gKzPageRoot, token) : nullptr;
  if (!node || gShownTree != gKzPageRoot.get()) return;
  UpdateNodeDisplayTexts(*node);
  node->Dirty(DirtyLevel::Texts);
  RefreshNodeTree(*node);
}

// A reading that reads as before is neither written nor drawn again.
void ShowReading(StringId token, const BoardText& text) {
  if (!text || text->empty() || OwnText(token) == *text) return;
  HiiSetStringPrintf(gOwnHiiHandle, token, u"%s", *text);
  RefreshTextOf(token);
}

void KzModePrevious(GuiNodeDescriptor& element, const BoundValue& argument);
void KzModeNext(GuiNodeDescriptor& element, const BoundValue& argument);
void KzSwitchAllButton(GuiNodeDescriptor& element, const BoundValue& argument);
void KzProfileListHandler(GuiNodeDescriptor& element, const BoundValue& argument);
void KzBootListHandler(GuiNodeDescriptor& element, const BoundValue& argument);

void KzRootHandler(GuiNodeDescriptor& element, const BoundValue&) { KzSensorTick(element); }
void KzClockHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) OpenDateTimePopup();
}
// The header buttons give the tool tips of the Advanced frame's.
void KzLanguageButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(token::kLanguageTip, false, argument);
  if (!Activated(argument)) return;
  gCurrentFocus = &element;
  OpenLanguagePopup(&element);
}
void KzSearchButtonHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  FollowHeaderToolTip(token::kSearchTip, true, argument);
  if (Activated(argument)) HotKeySearch();
}
void KzLedButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(token::kLightingTip, true, argument);
  if (!Activated(argument)) return;
  gCurrentFocus = &element;
  HotKeyLedPopup();
}
void KzFanButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  OpenFanPage(element, argument);
}
void KzBootMenuButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeyBootMenu();
}
void KzDefaultButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeyLoadDefaults();
}
void KzSaveExitButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeySaveReview();
}
void KzAdvancedButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) ShowAdvancedMode();
}

std::unique_ptr<GuiNode> gKzFaqCardRoot;

void KzFaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!gKzFaqCardRoot) return;
  HandleFaqButton(*gKzFaqCardRoot, argument,
                  [&element] { ActivatePage(gCurrentPageRoot, gCurrentFocus ? gCurrentFocus : &element); });
}

constexpr ValueType kText = ValueType::Text;
constexpr ElementKind kLabel = ElementKind::TokenText;
constexpr ElementKind kAction = ElementKind::ActionElement;
constexpr ElementKind kHover = ElementKind::HoverAction;

PageRow Text(uint32_t role, uint32_t parent, uint32_t element, StringId token) {
  return {role, parent, ValueText, element, kLabel, token, {}, kText};
}
PageRow Button(uint32_t role, uint32_t parent, uint32_t element, StringId token, ElementHandler handler,
               ElementKind kind = kAction) {
  return {role, parent, OptionRowButton, element, kind, token, std::move(handler), kText};
}

std::vector<PageRow> KzRows() {
  std::vector<PageRow> rows = {
      {role::kRoot, 0, PageContainer, element::kKzRoot, ElementKind::SensorPanel, 0, KzRootHandler},
      {role::kBody, role::kRoot, PageContainer, kBody},
      {role::kBackground, role::kBody, TwoLayerButton, kBackground},
      {role::kLogo, role::kBody, TwoLayerButton, kLogo},
      {role::kTitle, role::kBody, TwoLayerButton, kTitle},
      {role::kHeader, role::kBody, PageContainer, kHeader},
      {role::kClockArea, role::kHeader, PageContainer, kClockArea},
      {role::kClock, role::kClockArea, Clock, kClock, kAction, 0, KzClockHandler},
      {role::kDivider, role::kHeader, TwoLayerButton, kDivider},
      {role::kHeaderBar, role::kHeader, TwoLayerButton, kHeaderBar},
      {role::kHeaderButtons, role::kHeader, HorizontalList, kHeaderButtons},
      Button(role::kLanguage, role::kHeaderButtons, kLanguage, token::kLanguage, KzLanguageButtonHandler,
             kHover),
      Button(role::kSearch, role::kHeaderButtons, kSearch, token::kSearch, KzSearchButtonHandler, kHover),
      Button(role::kLighting, role::kHeaderButtons, kLighting, token::kLighting, KzLedButtonHandler, kHover),

      {role::kInformation, role::kBody, PageContainer, kInformation},
      {role::kLeftColumn, role::kInformation, FocusFlowPanel, kLeftColumn},
      Text(role::kLeftColumn + 1, role::kLeftColumn, kInformationTitle, str::kKzInformationTitle),
      Text(role::kLeftColumn + 2, role::kLeftColumn, kModelLine, str::kKzModelLine),
      Text(role::kLeftColumn + 3, role::kLeftColumn, kProcessorLine, str::kKzProcessorLine),
      Text(role::kLeftColumn + 4, role::kLeftColumn, kSpeedLine, str::kKzSpeedLine),
      Text(role::kLeftColumn + 5, role::kLeftColumn, kMemoryLine, str::kKzMemoryLine),
      {role::kTemperatureBlock, role::kInformation, FocusFlowPanel, kTemperatureBlock},
      Text(role::kTemperatureTitle, role::kTemperatureBlock, kTemperatureTitle, str::kKzCpuTemperatureTitle),
      {role::kTemperatureChart, role::kTemperatureBlock, FanCurveChart, element::kKzTemperatureChart,
       ElementKind::MonitorPanel},
      Text(role::kTemperatureText, role::kTemperatureChart, element::kKzTemperatureText,
           str::kKzCpuTemperature),
      {role::kVoltageBlock, role::kInformation, FocusFlowPanel, kVoltageBlock},
      Text(role::kVoltageBlock + 2, role::kVoltageBlock, kReadingTitle, str::kKzCoreVoltageTitle),
      Text(role::kVoltageBlock + 3, role::kVoltageBlock, kReadingValue, str::kKzCoreVoltage),
      Text(role::kVoltageBlock + 4, role::kVoltageBlock, kReadingTitle, str::kKzBoardTemperatureTitle),
      Text(role::kVoltageBlock + 5, role::kVoltageBlock, kReadingValue, str::kKzBoardTemperature),

      {role::kMemoryBlock, role::kBody, PageContainer, kMemoryBlock},
      {role::kDramColumn, role::kMemoryBlock, FocusFlowPanel, kDramColumn},
      Text(role::kDramTitle, role::kDramColumn, kSectionTitle, str::kKzDramTitle),
  };
  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4, str::kKzDimmLine5, str::kKzDimmLine6,
                                     str::kKzDimmLine7, str::kKzDimmLine8};
  for (size_t i = 0; i < std::size(kDimmLines); ++i)
    rows.push_back(
        Text(role::kDimmLine + static_cast<uint32_t>(i), role::kDramColumn, kDimmLine, kDimmLines[i]));
  rows.push_back({role::kStorageColumn, role::kMemoryBlock, FocusFlowPanel, kStorageColumn});
  rows.push_back(Text(role::kStorageTitle, role::kStorageColumn, kSectionTitle, str::kKzStorageTitle));
  rows.push_back({role::kPortList, role::kStorageColumn, VerticalList, kPortList});
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (size_t i = 0; i < std::size(kPortLines); ++i)
    rows.push_back(
        Text(role::kPortLine + static_cast<uint32_t>(i), role::kPortList, kPortLine, kPortLines[i]));
  const std::vector<PageRow> rest = {
      {role::kProfileRow, role::kMemoryBlock, FocusFlowPanel, kProfileRow},
      Text(role::kProfileTitle, role::kProfileRow, kProfileTitle, str::kKzProfileTitle),
      {role::kProfileChoice,
       role::kProfileRow,
       DropDown,
       element::kKzProfileChoice,
       ElementKind::ChoiceList,
       0,
       {},
       ValueType::Choice},
      Text(role::kProfileName, role::kProfileRow, kProfileName, str::kKzProfileName),

      {role::kFanBlock, role::kBody, PageContainer, kFanBlock},
      Text(role::kFanTitle, role::kFanBlock, kFanTitle, str::kKzFanTitle),
      {role::kFanList, role::kFanBlock, VerticalList, kFanList},
      {role::kFanRows, role::kFanList, FocusFlowPanel, element::kKzFanRows},
      Text(role::kFanChartTitle, role::kFanBlock, kFanChartTitle, str::kKzFanChartTitle),
      {role::kFanChartGround, role::kFanBlock, TwoLayerButton, kFanChartGround},
      {role::kFanPreview, role::kFanBlock, FanCurveChart, element::kKzFanPreview},
      Button(role::kFanButton, role::kFanBlock, kFanButton, str::kKzFanControlButton, KzFanButtonHandler,
             kHover),

      {role::kRightColumn, role::kBody, PageContainer, kRightColumn},
      {role::kModeArea, role::kRightColumn, PageContainer, element::kKzModeArea},
      {role::kSmallMode, role::kModeArea, AnimatedImageButton, element::kKzSmallModeImage, kAction, 0,
       KzModeNext},
      {role::kLargeMode, role::kModeArea, AnimatedImageButton, element::kKzLargeModeImage, kAction, 0,
       KzModeNext},
      Text(role::kTuningTitle, role::kModeArea, kTuningTitle, str::kKzTuningTitle),
      Text(role::kTuningHelp, role::kModeArea, kTuningHelp, str::kKzTuningHelp),
      Text(role::kModeLabel, role::kModeArea, kQuietLabel, str::kKzQuietLabel),
      Text(role::kModeLabel + 2, role::kModeArea, kPerformanceLabel, str::kKzPerformanceLabel),
      Text(role::kModeLabel + 4, role::kModeArea, kEnergySavingLabel, str::kKzEnergySavingLabel),
      Button(role::kModeName, role::kModeArea, element::kKzModeName, str::kKzModeNormal, KzModeNext),
      {role::kModeLeft, role::kModeArea, OptionRowButton, element::kKzModeLeft, ElementKind::PlainButton, 0,
       KzModePrevious},
      {role::kModeRight, role::kModeArea, OptionRowButton, element::kKzModeRight, ElementKind::PlainButton, 0,
       KzModeNext},
      {role::kBootArea, role::kRightColumn, PageContainer, element::kKzBootArea},
      Text(role::kBootTitle, role::kBootArea, kBootTitle, str::kKzBootTitle),
      Text(role::kBootHelp, role::kBootArea, kBootHelp, str::kKzBootHelp),
      Button(role::kSwitchAll, role::kBootArea, kSwitchAll, str::kKzSwitchAll, KzSwitchAllButton),
      {role::kBootList, role::kBootArea, ReorderableList, element::kKzBootList, ElementKind::EditedBootOrder,
       0, KzBootListHandler, ValueType::IdList},
      {role::kBootMenuArea, role::kRightColumn, PageContainer, kBootMenuArea},
      {role::kBootMenuDivider, role::kBootMenuArea, TwoLayerButton, kBootMenuDivider},
      Button(role::kBootMenu, role::kBootMenuArea, kBootMenu, str::kKzBootMenuButton, KzBootMenuButton),

      {role::kBottomBar, role::kBody, FocusFlowPanel, kBottomBar},
      Button(role::kDefault, role::kBottomBar, kDefault, str::kKzDefaultButton, KzDefaultButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kSaveExit, role::kBottomBar, kSaveExit, str::kKzSaveExitButton, KzSaveExitButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kAdvanced, role::kBottomBar, kAdvanced, str::kKzAdvancedButton, KzAdvancedButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kFaq, role::kBottomBar, kFaq, token::kFaq, KzFaqButtonHandler, kHover),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// The "Setup" switch that hides the drive list.
constexpr size_t kHidePortsOffset = 250;
bool PortListHidden() {
  const MutableByteSpan setup = FindCachedVariable(kSetupVariable);
  return setup.size() > kHidePortsOffset && setup[kHidePortsOffset] == 1;
}

void FillProfileChoice(GuiNode& choice) {
  choice.value_kind = ValueKind::OptionList;
  VendorElement& element = choice.descriptor->vendor;
  element.index_changed = KzProfileListHandler;
  element.list_tokens = ChoicesOf(ProfileState(FindMemoryProfiles())).options;
  element.list_index = 0;
}

// The preview of the processor fan's working curve, in the preview's pixels.
FanCurveRecord gPreviewPixels;

void UpdatePreviewPixels() {
  if (const std::optional<size_t> cpu = FanIndex(FanType::Cpu))
    gPreviewPixels = RecordToPreviewPixels(FanWorkingRecords()[*cpu]);
}

// ---- Boot items.

std::unique_ptr<GuiNode> MakeBootItem(const LoadOptionRecord& option) {
  auto item = std::make_unique<GuiNode>();
  item->descriptor = std::make_shared<GuiNodeDescriptor>(ElementClass::Vendor, ElementKind::BootOptionName);
  item->descriptor->vendor.number = option.number;
  item->descriptor->vendor.event_handler = [](GuiNodeDescriptor& element, const BoundValue&) {
    gCurrentFocus = &element;
  };
  item->value_type = ValueType::Text;
  item->widget_type = OptionRowButton;
  item->element_id = element::kKzBootItem + static_cast<uint32_t>(GetBootDeviceClass(option.number));
  item->wants_events = true;
  item->dirty = DirtyLevel::Contents;
  return item;
}

void FreeKzBootItems(GuiNode& list) {
  for (const std::unique_ptr<GuiNode>& item : list.children) ReleaseNodeWidgets(*item);
  list.children.clear();
}

std::vector<uint16_t> WorkingBootOrderIds() {
  const std::span<uint8_t> bytes = FindWorkingBytes(kBootOrderVariable);
  std::vector<uint16_t> ids(bytes.size() / sizeof(uint16_t));
  if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * sizeof(uint16_t));
  return ids;
}

// ---- Handlers.

bool PowerSavingOffered() {
  const std::optional<PlatformType> platform = ReadPlatformType();
  const bool restricted =
      platform == PlatformType::ChannelsLowFirst || platform == PlatformType::ChannelsLowFirstToo;
  return !restricted && !IsProcessorSignature800F80();
}

constexpr auto kPowerSaving = static_cast<uint8_t>(TuningMode::PowerSaving);
constexpr auto kNormal = static_cast<uint8_t>(TuningMode::Normal);
constexpr auto kOptimal = static_cast<uint8_t>(TuningMode::Optimal);

void KzModePrevious(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  gCurrentFocus = &element;
  const bool power_saving = PowerSavingOffered();
  if (gKzModeValue != kPowerSaving) {
    --gKzModeValue;
    if (gKzModeValue == kPowerSaving && !power_saving) gKzModeValue = kOptimal;
  } else {
    gKzModeValue = static_cast<uint8_t>(gModeCount - 2);
  }
  gArrowMode = gKzModeValue;
  ShowKzModeSelector();
}

// The arrows and pictures go round the modes that a person may pick; Customized only comes from the settings.
void KzModeNext(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  gCurrentFocus = &element;
  if (gKzModeValue + 2 < gModeCount)
    ++gKzModeValue;
  else
    gKzModeValue = kPowerSaving;
  if (gKzModeValue == kPowerSaving && !PowerSavingOffered()) gKzModeValue = kNormal;
  gArrowMode = gKzModeValue;
  ShowKzModeSelector();
}

// The boot list over the whole column, or beneath the mode selector again.
constexpr int kModeAreaHeight = 228, kBootAreaY = 230, kBootAreaHeight = 311, kBootListHeight = 245,
              kExpandedAreaHeight = 541, kExpandedListHeight = 473;

void KzSwitchAllButton(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  gCurrentFocus = &element;
  GuiNode* modes = Find(element::kKzModeArea);
  GuiNode* area = Find(element::kKzBootArea);
  GuiNode* list = Find(element::kKzBootList);
  if (!modes || !area || !list || !modes->view || !area->view || !list->view) return;
  gBootListExpanded = !gBootListExpanded;
  CView& mode_view = *modes->view;
  mode_view.SetPointerTarget(!gBootListExpanded);
  mode_view.SetVisible(!gBootListExpanded);
  mode_view.SetHeight(gBootListExpanded ? 0 : ScaleY(kModeAreaHeight));
  area->view->SetPosition(0, gBootListExpanded ? 0 : ScaleY(kBootAreaY));
  area->view->SetHeight(ScaleY(gBootListExpanded ? kExpandedAreaHeight : kBootAreaHeight));
  list->view->SetHeight(ScaleY(gBootListExpanded ? kExpandedListHeight : kBootListHeight));
  if (auto* widget = static_cast<CReorderableList*>(list->widget())) widget->Reset();
}

void KzProfileListHandler(GuiNodeDescriptor& element, const BoundValue&) {
  gCurrentFocus = &element;
  MemoryProfileProtocol* profiles = FindMemoryProfiles();
  const ProfileChoices choices = ChoicesOf(ProfileState(profiles));
  const uint16_t index =
      std::min<uint16_t>(element.vendor.list_index, static_cast<uint16_t>(choices.options.size() - 1));
  element.vendor.list_index = index;
  if (profiles && profiles->Select) profiles->Select(static_cast<uint8_t>(index));
  SetProfileName(profiles, index == choices.none_index);
  element.vendor.token = choices.options[index];
  RefreshPart(element::kKzProfileChoice);
  if (GuiNode* row = Find(element::kKzProfileChoice); row && row->parent)
    RefreshPart(row->parent->element_id);
}

// A drag reports the order of the items shown. Only their places change: hidden options and those beyond
// the list keep theirs.
void KzBootListHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  gCurrentFocus = &element;
  const BoundValue::IdList* shown = argument.ids();
  if (!shown) return;
  const std::vector<uint16_t> whole = gDraggedBootOrder ? *gDraggedBootOrder : WorkingBootOrderIds();
  gDraggedBootOrder = MergeShownOrder(whole, *shown);
}

}  // namespace

// ---- Building.

void FillKzPage() {
  const auto set = [](StringId id, InfoIndex index, StringId label = 0) {
    BoardText text;
    GetBoardInfoText(index, text);
    if (!text) return;
    if (label)
      SetLabelledText(id, label, *text);
    else
      HiiSetStringPrintf(gOwnHiiHandle, id, u"%s", *text);
  };
  ShowLanguageName();
  set(str::kKzModelLine, InfoIndex::ModelAndVersion);
  set(str::kKzProcessorLine, InfoIndex::ProcessorName);
  set(str::kKzSpeedLine, InfoIndex::ProcessorSpeed, str::kKzSpeedLabel);
  set(str::kKzMemoryLine, InfoIndex::Memory, str::kKzMemoryLabel);

  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4};
  for (uint32_t slot = 0; slot < std::min<uint32_t>(gBoardInfo.dimm_slots, std::size(kDimmLines)); ++slot) {
    BoardText text;
    GetDimmSlotText(slot, text);
    if (text) HiiSetStringPrintf(gOwnHiiHandle, kDimmLines[slot], u"%s", *text);
  }
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (uint32_t port = 0; port < std::min<uint32_t>(gBoardInfo.storage_ports, std::size(kPortLines));
       ++port) {
    if (const char16_t* text = GetStoragePortRecord(port))
      HiiSetStringPrintf(gOwnHiiHandle, kPortLines[port], u"%s", std::u16string_view(text));
  }

  gArrowMode = kNoMode;
  gShownMode = kNoMode;
  gSensorIndex = 0;
  gFanSpeeds = {};
  gBootListLoaded = false;
  gBootListExpanded = false;
  gFrameFocus = nullptr;
  SyncTuningModeFromOc();
  LoadKzTuningMode();
  BuildKzPage();
  BuildKzFaqPopup();
  BuildKzFanRows();
}

void PrepareKzChartStyles() {
  LoadFanData();
  UpdatePreviewPixels();
}

void BuildKzPage() {
  PrepareKzChartStyles();
  std::vector<PageRow> rows = KzRows();
  if (gBoardItemFlag != 0) std::erase_if(rows, [](const PageRow& row) { return row.role == role::kLogo; });
  DestroyNodeTree(gKzPageRoot);
  gKzPageRoot = BuildPageTree(rows, kKzSheet);
  if (!gKzPageRoot) return;
  if (GuiNode* choice = Find(element::kKzProfileChoice)) FillProfileChoice(*choice);
  if (PortListHidden()) {
    if (GuiNode* ports = FindNodeByRole(*gKzPageRoot, role::kPortList)) ports->children.clear();
  }
  if (GuiNode* preview = Find(element::kKzFanPreview))
    preview->style.push_back(style::FanCurve(&gPreviewPixels));
}

void BuildKzFaqPopup() {
  const PageRow rows[] = {
      {role::kFaqRoot, 0, FocusPageContainer, kFaqCard, ElementKind::PopupRoot, 0, [](auto&, auto&) {}},
      {role::kFaqPicture, role::kFaqRoot, TwoLayerButton, kFaqPicture},
      {role::kFaqBody, role::kFaqRoot, PageContainer, kFaqBody},
      {role::kFaqLink, role::kFaqBody, TwoLayerButton, kFaqLink, kAction},
      Text(role::kFaqText, role::kFaqBody, kFaqText, token::kFaqText),
  };
  DestroyNodeTree(gKzFaqCardRoot);
  gKzFaqCardRoot = BuildPageTree(rows, kKzFaqSheet);
}

void BuildKzFanRows() {
  GuiNode* rows = Find(element::kKzFanRows);
  if (!rows) return;
  const size_t fans = std::min<size_t>(gBoardInfo.summary_fans, kKzSensors.size());
  for (size_t i = 0; i < fans; ++i) {
    const KzSensor& sensor = kKzSensors[i];
    const PageRow fan_row[] = {
        {1, 0, FocusFlowPanel, element::kKzFanRow},
        {2, 1, ImageWidget, element::kKzFanIcon},
        Text(3, 1, kFanLabel, sensor.label),
        Text(4, 1, element::kKzFanSpeed, sensor.value),
    };
    AppendChildNode(*rows, BuildPageTree(fan_row, {}));
  }
  ApplyStyleSheet(*rows, kKzSheet);
}

// ---- Showing.

void ShowKzMode() {
  if (!gKzPageRoot) return;
  GuiNode& page = *gKzPageRoot;
  if (gAdvancedFrameRoot && gShownTree == gAdvancedFrameRoot.get()) gFrameFocus = gCurrentFocus;
  LoadKzBootPriority();
  RefreshKzProfileLine(false);
  SyncTuningModeFromOc();
  LoadKzTuningMode();
  UpdateNodeDisplayTexts(page);
  page.Dirty(DirtyLevel::Contents);
  ActivatePage(&page, nullptr);
  LoadFanData();
  RefreshKzFanChart();
  UpdateKzFanIcons(true);
  ShowKzModeSelector();
  gCurrentPageRoot = &page;
  gBootListLoaded = true;
  gCurrentFocus = page.descriptor.get();
}

void ShowAdvancedMode() {
  UpdateKzFanIcons(false);
  StoreKzBootOrder();
  ApplyKzTuningMode();
  if (!gAdvancedFrameRoot) return;
  GuiNode& frame = *gAdvancedFrameRoot;
  // The remembered element may have gone with rows that were built again.
  const GuiNodeDescriptor* focus =
      gFrameFocus && FindNodeByDescriptor(gFrameFocus, frame) ? gFrameFocus : nullptr;
  if (!focus) focus = gAdvancedFocus ? gAdvancedFocus : frame.descriptor.get();
  gCurrentFocus = focus;
  ActivatePage(&frame, focus);
  if (gCurrentTab) {
    UpdateNodeDisplayTexts(*gCurrentTab);
    RefreshNodeTree(*gCurrentTab);
  }
  frame.Dirty(DirtyLevel::Contents);
  gCurrentPageRoot = &frame;
}

void HotKeyToggleMode() {
  if (!gKzPageRoot) return;
  if (gAdvancedFrameRoot && gShownTree == gAdvancedFrameRoot.get())
    ShowKzMode();
  else if (gShownTree == gKzPageRoot.get())
    ShowAdvancedMode();
}

// ---- Readings.

void KzSensorTick(GuiNodeDescriptor&) {
  if (!gKzPageRoot || gShownTree != gKzPageRoot.get()) return;
  if (gSensorIndex >= kKzSensors.size()) gSensorIndex = 0;
  const KzSensor& sensor = kKzSensors[gSensorIndex];
  BoardText text;
  int64_t reading = 0;
  GetBoardInfoText(sensor.index, text, &reading);
  if (text && !text->empty()) {
    const auto slot = static_cast<uint32_t>(sensor.index) - kFirstFanInfo;
    if (static_cast<uint32_t>(sensor.index) >= kFirstFanInfo && slot < gFanSpeeds.size())
      gFanSpeeds[slot] = reading;
  }
  ShowReading(sensor.value, text);

  if (++gSensorIndex < kKzSensors.size()) return;
  UpdateKzFanIcons(true);
  if (auto* chart = WidgetOf<CFanCurveChart>(element::kKzTemperatureChart)) {
    const int64_t degrees = GetBoardSensorValue(SensorIndex::CpuDegrees);
    const auto sample = static_cast<uint16_t>(std::clamp<int64_t>(degrees, 0, UINT16_MAX));
    // Until the first reading the history is empty; it starts level with that reading, so that its newest
    // columns do not stand alone as a sliver at the chart's edge.
    const bool empty = std::ranges::all_of(chart->GetSamples(), [](uint16_t old) { return old == 0; });
    if (empty)
      chart->FillSamples(sample);
    else
      chart->AddSample(sample);
  }
  BoardText temperature;
  GetBoardInfoText(InfoIndex::CpuTemperature, temperature);
  ShowReading(str::kKzCpuTemperature, temperature);
}

void UpdateKzFanIcons(bool animate) {
  GuiNode* rows = Find(element::kKzFanRows);
  if (!rows) return;
  for (const std::unique_ptr<GuiNode>& row : rows->children) {
    GuiNode* speed = FindNodeById(*row, element::kKzFanSpeed);
    GuiNode* icon = FindNodeById(*row, element::kKzFanIcon);
    auto* widget = icon && icon->view ? static_cast<CImageWidget*>(icon->widget()) : nullptr;
    if (!speed || !widget) continue;
    const auto* sensor = std::ranges::find(kKzSensors, speed->descriptor->vendor.token, &KzSensor::value);
    if (sensor == kKzSensors.end()) continue;
    const auto slot = static_cast<uint32_t>(sensor->index) - kFirstFanInfo;
    const int64_t rpm = slot < gFanSpeeds.size() ? gFanSpeeds[slot] : 0;
    if (rpm != 0 && animate) {
      const auto frames = rpm < kSlowFanRpm ? CImageWidget::AnimationStyle::TenFrames
                                            : CImageWidget::AnimationStyle::SixFrames;
      if (widget->GetShownImageId() != 0 || !widget->IsAnimating()) {
        widget->SetImageId(0);
        widget->SetAnimationStyle(frames);
        widget->SetAnimating(true);
      }
      continue;
    }
    widget->SetAnimating(false);
    widget->SetImageId(rpm == 0 ? kStillFanImage : 0);
  }
}

void LoadKzTuningMode() {
  const std::optional<TuningModeState> state = GetTuningMode();
  gModeCount = state && state->count > 0 ? std::min(state->count, kTuningModeCount) : kTuningModeCount;
  gKzModeValue = state ? std::min<uint8_t>(state->mode, gModeCount - 1) : kNormal;
}

void ShowKzModeSelector() {
  GuiNode* name = Find(element::kKzModeName);
  auto* small_image = WidgetOf<CAnimatedImageButton>(element::kKzSmallModeImage);
  auto* large_image = WidgetOf<CAnimatedImageButton>(element::kKzLargeModeImage);
  const auto show_name = [&](uint8_t mode) {
    if (!name) return;
    name->descriptor->vendor.token = kModeLooks[mode].name;
    if (CWidgetBase* widget = name->widget()) {
      for (const Look look : {Look::Normal, Look::Focused, Look::Hover, Look::HoverFocused})
        widget->GetStyle().text_colors[look] = kModeLooks[mode].color;
      widget->UpdateAppearance();
    }
  };
  if (gArrowMode == kNoMode) {
    LoadKzTuningMode();
    const uint8_t mode = gKzModeValue;
    show_name(mode);
    if (small_image) small_image->SetIconImage(kModeLooks[mode].small_image);
    if (large_image) large_image->SetIconImage(kModeLooks[mode].large_image);
    gShownMode = mode;
  } else if (gKzModeValue != gShownMode && gKzModeValue < kModeLooks.size()) {
    const uint8_t mode = gKzModeValue;
    show_name(mode);
    const ModeLook* previous = gShownMode < kModeLooks.size() ? &kModeLooks[gShownMode] : nullptr;
    for (const auto& [image, id, old] :
         {std::tuple{small_image, kModeLooks[mode].small_image, previous ? previous->small_image : 0},
          std::tuple{large_image, kModeLooks[mode].large_image, previous ? previous->large_image : 0}}) {
      if (!image) continue;
      image->SetIconImage(id);
      image->SetPreviousImage(old);
      image->StartTransition();
    }
    CGuiApplication& application = GetGuiApplication();
    if (application.IsRequested(LoopHook::Tick)) application.RunHooks(LoopHook::Tick);
    gShownMode = mode;
  }
  RefreshPart(element::kKzModeName);
}

void RefreshKzProfileLine(bool force) {
  GuiNode* choice = Find(element::kKzProfileChoice);
  if (!choice) return;
  choice->Dirty(DirtyLevel::Contents);
  MemoryProfileProtocol* profiles = FindMemoryProfiles();
  const MemoryProfiles state = ProfileState(profiles);
  const ProfileChoices choices = ChoicesOf(state);
  VendorElement& element = choice->descriptor->vendor;
  element.list_tokens = choices.options;
  uint16_t index = choices.none_index;
  if (!force && state != MemoryProfiles::None && profiles->GetCurrent) {
    uint8_t current = MemoryProfileProtocol::kNoProfile;
    profiles->GetCurrent(&current);
    if (current < choices.options.size()) index = current;
  }
  element.list_index = index;
  element.token = choices.options[index];
  SetProfileName(profiles, index == choices.none_index);
}

void RefreshKzFanChart() {
  UpdatePreviewPixels();
  if (auto* preview = WidgetOf<CFanCurveChart>(element::kKzFanPreview)) preview->SetCurve(gPreviewPixels);
}

// ---- Boot priority.

void LoadKzBootPriority() {
  GuiNode* list = Find(element::kKzBootList);
  if (!list) return;
  if (gBootListLoaded) FreeKzBootItems(*list);
  const Bytes order = GetCachedVariableCopy(var::kBootOrder);
  BoundValue::IdList shown;
  for (size_t at = 0; at + sizeof(uint16_t) <= order.size(); at += sizeof(uint16_t)) {
    uint16_t number = 0;
    std::memcpy(&number, order.data() + at, sizeof(number));
    const LoadOptionRecord* option = number == kNoBootOption ? nullptr : FindBootOption(number);
    if (!option || option->hidden()) continue;
    AppendChildNode(*list, MakeBootItem(*option));
    shown.push_back(number);
  }
  // The list hands these ids to its items in turn.
  if (list->descriptor) list->descriptor->display = BoundValue::Ids(std::move(shown));
  ApplyStyleSheet(*list, kKzSheet);
  list->Dirty(DirtyLevel::Rebuild);
}

void StoreKzBootOrder() {
  if (!gDraggedBootOrder) return;
  const std::vector<uint16_t> dragged = *std::exchange(gDraggedBootOrder, std::nullopt);
  const std::span<uint8_t> working = FindWorkingBytes(kBootOrderVariable);
  if (working.size() < sizeof(uint16_t)) return;
  // Options added or removed since the drag keep what they are now; the dragged ones take their places.
  const std::vector<uint16_t> merged = MergeShownOrder(WorkingBootOrderIds(), dragged);
  std::memcpy(working.data(), merged.data(), merged.size() * sizeof(uint16_t));
}

void ApplyKzTuningMode() {
  if (gKzPageRoot) SetTuningMode(gKzModeValue);
}

void ReloadKzPage() {
  if (!gKzPageRoot) return;
  LoadKzBootPriority();
  RefreshKzProfileLine(false);
  SyncTuningModeFromOc();
  gArrowMode = kNoMode;
  LoadKzTuningMode();
  ShowKzModeSelector();
  UpdateNodeDisplayTexts(*gKzPageRoot);
  RefreshNodeTree(*gKzPageRoot);
}

}  // namespace foyer
