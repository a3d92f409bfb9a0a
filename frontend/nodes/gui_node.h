// The node trees that describe every screen of the graphical setup, and what makes widgets of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/model/records.h"
#include "frontend/nodes/node_ids.h"
#include "platform/base/ref_ptr.h"
#include "toolkit/views/view.h"
#include "toolkit/widgets/base/widget_base.h"
#include "toolkit/widgets/base/widget_event.h"
#include "toolkit/widgets/style/property.h"
#include "toolkit/widgets/values/bound_value.h"
#include "toolkit/widgets/values/value_type.h"

namespace foyer {

// What the widget factory makes of a node. Types from 2001 on are containers, whose children go into their
// body view. Any other number yields no widget.
enum class WidgetType : uint32_t {
  None = 0,
  ValueText = 1001,
  OptionRowButton = 1002,
  Switch = 1003,
  OptionList = 1004,
  TwoLayerButton = 1005,
  EditBox = 1006,
  PlainView = 1007,  // A bare view, sized to the screen, that the builder places itself.
  DropDown = 1008,
  Dial = 1009,
  DatePicker = 1010,
  TimePicker = 1011,
  ProgressBar = 1012,
  OptionRowItem = 1013,
  NoWidget = 1014,
  Clock = 1015,
  FanCurveChart = 1016,
  TitleButton = 1017,
  Shape = 1018,
  ImageWidget = 1019,
  AnimatedImageButton = 1020,
  TitleWidget = 1021,
  ItemButton = 1022,
  PageContainer = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  FocusFlowPanel = 2004,
  ListPanel = 2005,
  FlowPanel = 2006,
  ReorderableList = 2007,
  TreeNode = 2008,
  FanCurveEditor = 2009,
  FocusPageContainer = 2010,
  SetupPageContainer = 2011,  // CVornSetupPageContainer
};

// Whose element a descriptor describes. Only these two have texts and a state.
enum class ElementClass : uint32_t { None = 0, EngineItem = 0x1000, Vendor = 0x1001 };

// What an element is: how the binding shows it and which of its handlers the events call. Every kind has a
// number of its own. The numbers count: a text element of a kind that names no text of its own shows the
// string whose token is its number's low half, and the bounded settings are a run.
enum class ElementKind : uint32_t {
  None = 0,

  // Engine items.
  RowTitle = 0x10000,  // The prompt, or the title of a subtitle or text statement.
  RowHelp = 0x10001,
  RowValue = 0x10002,
  ReadOut = 0x10005,  // A board reading; the control is the element's second one.
  RowGroup = 0x10012,

  // Vendor elements. "Event handler" is VendorElement::event_handler, "handler" VendorElement::handler.
  Button = 0x10003,  // Enter calls its event handler.
  TabButton =
      0x10004,  // Shows the title of the page that its control links to; Enter calls the event handler.
  TabBar = 0x1000F,
  PageArea =
      0x10010,  // Shows the page's row list that is visible in it: the frame's areas and each tab page.
  PageRowList = 0x10011,   // The rows of one page.
  TokenText = 0x10013,     // Shows its string token.
  FrameRoot = 0x10014,     // Hears the Esc that no element used, and the page's ticks.
  ActionButton = 0x10015,  // Shows its string token; Enter or a click calls the event handler.
  Ornament = 0x10017,      // Shows nothing, and never takes the focus.
  BackButton = 0x10018,    // Shows the titles down to the page in `page`; Enter calls the event handler.
  MonitorPanel = 0x10019,
  SensorPanel = 0x1001A,
  DialogElement = 0x1001B,     // Esc ends the open dialog.
  DialogKeyElement = 0x1001C,  // Esc ends the open dialog; other keys go to the event handler.
  FilledList = 0x1001E,        // Its list callback fills its list; Esc ends the dialog.
  TextEntry = 0x1001F,         // Shows and edits VendorElement::text; Enter calls the handler.
  EditedYear = 0x10020,        // These six: a field of gEditedDate.
  EditedMonth = 0x10021,
  EditedDay = 0x10022,
  EditedHour = 0x10023,
  EditedMinute = 0x10024,
  EditedSecond = 0x10025,
  PlainButton = 0x10026,      // Never takes the focus; Enter calls the event handler.
  FanCurveElement = 0x10027,  // Shows its own string; hears Enter and the focus.
  HoverButton = 0x10028,   // Shows its own string; its event handler hears Enter and the pointer come and go.
  LeavableList = 0x10029,  // Its list callback also hears Esc.
  IndexList = 0x1002A,     // Shows its list index.
  StaticText = 0x10030,
  TileOrder = 0x10031,
  NotifyingElement = 0x10038,     // Enter calls the handler.
  FirstBoundedSetting = 0x1003B,  // Up to LastBoundedSetting: settings that the event handler keeps.
  LastBoundedSetting = 0x1004A,
  EscReceiver = 0x1004C,      // Esc calls the event handler.
  BootOrderEditor = 0x10050,  // Esc offers to store the edited boot order.
  EditedBootOrder = 0x10053,  // Shows the working boot order.
  BootOptionName = 0x10054,   // Shows the name of the boot option VendorElement::number.
  FrontPageReturn = 0x10071,  // Esc offers to go back to the front page.
  BootItem = 0x10073,         // Shows its own string; Enter boots the option VendorElement::number.
  SetupTitle = 0x10080,
  BootTitle = 0x10081,
  BootOrderTitle = 0x10082,
  BbsPrioritiesTitle = 0x10083,
  NoText = 0x10084,
  PopupRoot = 0x10100,
  ProgressRoot = 0x10120,
  ProgressValue = 0x10121,  // Shows gProgressValue.
  ToolPageRoot = 0x10140,   // Esc ends the open dialog.
  PasswordEntry = 0x10141,  // One of the password dialog's entries, until it is bound to its question.
  OptionPopupRoot = 0x10160,
  ListElement = 0x41001,  // A list whose control is the element's second one.
  ChoiceList = 0x41002,   // Keeps its current index and hears when it changes.
  SwitchElement = 0x41003,
  HoverSwitchElement = 0x41004,  // Its handler also hears the pointer coming and going.
  KeyReceiver = 0x41006,         // Esc and the keys that no widget took call the event handler.
};

// How much of a node the next refresh brings up to date.
enum class DirtyLevel : uint8_t { Clean = 0, State = 1, Texts = 2, Contents = 4, Rebuild = 8 };

class GuiNodeDescriptor;

// A handler of a vendor element. What `argument` holds depends on the event that calls it.
using ElementHandler = std::function<void(GuiNodeDescriptor& element, const BoundValue& argument)>;
// An action element's handler is called with an empty argument when the element is activated; a hover
// action's also with one of these numbers when the pointer comes or goes.
inline constexpr uint64_t kPointerCame = 0;
inline constexpr uint64_t kPointerWent = 1;
inline bool Activated(const BoundValue& argument) { return argument.empty(); }
// Whether the pointer came or went; none for an argument that tells neither.
std::optional<bool> PointerEntered(const BoundValue& argument);

// The list callback of list elements: a selection of kListFill asks it to fill the element's list, kListLeft
// tells it that the list was left, any other is the chosen index.
inline constexpr int32_t kListFill = -1;
inline constexpr int32_t kListLeft = -2;
// An item button asks to open its item rather than to remove it.
inline constexpr int32_t kListOpenItem = 3;
using ElementListCallback = std::function<void(GuiNodeDescriptor& element, int32_t selection)>;

// A row group's handler, called when the focus enters the group (`left` false) or leaves it.
using RowGroupHandler = std::function<void(GuiNodeDescriptor& group, bool left)>;

// The options of an engine one-of, as the drop-down shows them. Rebuilt whenever its texts are computed.
struct OptionVector {
  struct Item {
    StringId token = 0;  // kNoOptionText for none.
    uint64_t value = 0;
  };
  std::vector<Item> items;
  HiiHandle strings = nullptr;  // The package of the control.
  // The page build that may take the list again, for which question, and the count of driver calls begun and
  // ended when it was made (see OptionReadScope); 0 for none.
  uint32_t shared_in_build = 0;
  const ControlRecord* made_for = nullptr;
  uint32_t made_after_calls = 0;
};
inline constexpr StringId kNoOptionText = 0xFFFF;

// What a vendor element holds: its text and the handlers that its page gave it. Which of them an event calls
// is the event handler's business.
struct VendorElement {
  StringId token = 0;
  ElementHandler handler;        // The template's handler.
  ElementHandler event_handler;  // Called on the element's own events: Enter, Esc, ticks.
  ElementListCallback list_callback;
  ElementHandler index_changed;  // A choice list's, after its index changed.

  // The list context of list elements, filled by the list callback.
  std::vector<std::u16string> list_texts;
  uint16_t list_index = 0;
  std::u16string list_title;
  StringId list_title_token = 0;
  std::vector<StringId> list_tokens;

  uint8_t switch_value = 0;  // Of switch elements.
  uint16_t number = 0;       // The boot option that the element is about.

  // The text that a text element edits, and the most characters it may hold.
  std::u16string text;
  size_t text_capacity = 0;

  // Whatever else the page keeps with the element.
  std::shared_ptr<void> page_data;
};

// What a node shows: an engine control, or a vendor element with its own data and handlers. It is the context
// that the node's widget reports to.
class GuiNodeDescriptor final : public CallbackContext {
 public:
  GuiNodeDescriptor(ElementClass element_class, ElementKind kind)
      : element_class(element_class), kind(kind) {}

  bool IsEngineItem() const { return element_class == ElementClass::EngineItem; }
  bool IsVendor() const { return element_class == ElementClass::Vendor; }
  bool TakesPasswordText() const override;

  ElementClass element_class;
  ElementKind kind;

  // For an engine item, and for the read-out and list elements whose state follows a control.
  ControlRecord* control = nullptr;
  ControlRecord* second_control = nullptr;
  // A replica of a template control, which lives as long as the rows that show it.
  std::shared_ptr<ControlRecord> replica;
  std::unique_ptr<OptionVector> options;  // Of an engine one-of value.
  VendorElement vendor;

  WidgetState state = WidgetState::Normal;
  // The text or value last computed for the element, and the type in which it was computed.
  BoundValue display;

  // The timed refresh of engine questions counts these down, in seconds.
  uint8_t refresh_countdown = 0;
  uint8_t refresh_interval = 0;

  RowGroupHandler group_handler;  // Of a row group.

  // Of a read-out: which of the control's values it shows (a channel, or kVoltageReadOut).
  uint8_t read_out_index = 0;

  // Set on the page nodes of the Advanced frame.
  PageNumber page = kRootPage;
  uint16_t form_id = 0;
};

// One element of a screen. A node owns its children and shares its descriptor with whoever shows it.
struct GuiNode {
  std::shared_ptr<GuiNodeDescriptor> descriptor;  // Null for a node that shows nothing of its own.
  ValueType value_type = ValueType::None;         // None: the node has no value text.
  ValueKind value_kind = ValueKind::None;         // None: no value details.
  WidgetType widget_type = WidgetType::None;
  // The view of the node's widget, or for a plain view the view itself. Gone with the widget.
  WeakPtr<CView> view;
  std::vector<WidgetProperty> style;
  DirtyLevel dirty = DirtyLevel::Clean;
  bool wants_events = false;
  // Its subtree gets no widgets until whoever shows it clears this: CreateNodeWidgets passes over it.
  bool widgets_put_off = false;
  ElementId element_id;  // Its class in the style sheet, and the key of FindNodeById.
  NodeRole role;         // The name that its builder gave it; empty for none.

  GuiNode* parent = nullptr;
  std::vector<std::unique_ptr<GuiNode>> children;

  // The widget, if the node has one and it is a page widget.
  CWidgetBase* widget() const { return CWidgetBase::Of(view.get()); }
  // Raises the level to at least `level`.
  void Dirty(DirtyLevel level) {
    if (static_cast<uint8_t>(dirty) < static_cast<uint8_t>(level)) dirty = level;
  }
};

// The handler of a table's row: a plain function, so that a table is constant data that no code builds.
using RowHandler = void (*)(GuiNodeDescriptor& element, const BoundValue& argument);

// One row of a builder's table, written with designated initialisers: what the node is called and where it
// hangs, the widget and the element, then what the element is, shows and does. The first row is the root; a
// row without a parent hangs under the root, and one whose parent has no row yet too.
struct GuiNodeTemplate {
  NodeRole role;    // Only for a node that is looked up, removed or hung under.
  NodeRole parent;  // The role of the node that this one hangs under.
  WidgetType widget = WidgetType::None;
  ElementId element;
  ElementKind kind = ElementKind::None;
  StringId token = 0;            // The text of a text element.
  RowHandler handler = nullptr;  // Also makes the node want events.
  ValueType value_type = ValueType::None;
};

// A text element under `parent` that shows a string of Foyer's own.
constexpr GuiNodeTemplate TokenTextRow(NodeRole parent, ElementId element, StringId token) {
  return {.parent = parent,
          .widget = WidgetType::ValueText,
          .element = element,
          .kind = ElementKind::TokenText,
          .token = token,
          .value_type = ValueType::Text};
}

// ---- Tree primitives.

// Appends `node` as the last child, and returns it.
GuiNode& AppendChildNode(GuiNode& parent, std::unique_ptr<GuiNode> node);
// Takes `node` out of its parent's children and hands it back; null when it is not a child of `parent`.
std::unique_ptr<GuiNode> RemoveChildNode(GuiNode& parent, const GuiNode& node);
// The first node in depth-first pre-order, the root itself not tested, with that element id.
GuiNode* FindNodeById(GuiNode& tree, ElementId element_id);
// The first node in pre-order, root included, that carries `descriptor`.
GuiNode* FindNodeByDescriptor(const GuiNodeDescriptor* descriptor, GuiNode& tree);
// The first node in pre-order, root included, of that role.
GuiNode* FindNodeByRole(GuiNode& tree, NodeRole role);

// The kinds whose Enter calls VendorElement::event_handler: the buttons.
bool IsButtonKind(ElementKind kind);

// Builds a tree from a builder's table: every node gets a vendor descriptor of the row's kind, whose handler
// and token come from the row, and dirty level 4; each hangs under the first node of its parent role. Then
// the style sheet is applied to the root. A button's handler is also its event handler, so that Enter and a
// click on it reach the handler of its row; other kinds keep their event handler to the builder.
struct StyleRecord;
std::unique_ptr<GuiNode> BuildNodeTree(std::span<const GuiNodeTemplate> table,
                                       std::span<const StyleRecord> sheet);
// Makes every handler of the tree its element's event handler too, for pages whose elements all answer their
// own events (ticks, keys, Esc) with their row's handler.
void HandleOwnEvents(GuiNode& tree);

// Builds a page from its table as BuildNodeTree does, with every handler its element's event handler too.
std::unique_ptr<GuiNode> BuildPageTree(std::span<const GuiNodeTemplate> rows,
                                       std::span<const StyleRecord> sheet);

// ---- Widgets.

// Creates the widgets that are missing, under the content view for a root.
void CreateNodeWidgets(GuiNode& tree);
enum class BindMode : uint8_t { Bind = 1, Contents = 2 };
// Bind gives every widget its context, properties and callback; Contents brings their contents up.
void BindNodeWidgets(GuiNode& tree, BindMode mode);
// Applies the dirty levels, and sets them back to clean.
void RefreshNodeTree(GuiNode& tree);
// Takes the tree's top view out of its parent view, with every widget of the tree.
void ReleaseNodeWidgets(GuiNode& tree);
// Shows the tree as the current page or popup, with the focus on the element of `focus` if it has one.
void ActivatePage(GuiNode* tree, const GuiNodeDescriptor* focus);
// Recomputes display texts, and raises the dirty levels to match.
void UpdateNodeDisplayTexts(GuiNode& tree);
// Both of the above, reading each display text once.
void RefreshNodeTreeAndTexts(GuiNode& tree);
WidgetState ComputeElementState(const GuiNodeDescriptor& descriptor);
// Brings the texts of the fixed windows, and of the pages, into line with the language.
void RefreshFrontWindowTexts();
void RefreshPageTexts();

// ---- What is shown.

inline GuiNode* gShownTree = nullptr;
inline const GuiNodeDescriptor* gLastShownDescriptor = nullptr;
// While ActivatePage brings a different page up.
inline bool gPageActivating = false;
// The view-timer slot of the shown page, reserved at the first activation; kNoTimerSlot when none.
inline constexpr int kNoTimerSlot = -1;
inline int gPageTimerSlot = kNoTimerSlot;
inline bool gPageTimerReserved = false;
// The pointer driver's own cursor is in use for the shown tree.
inline bool gDriverCursorShown = false;
// The pointer driver has begun an image of its own, which the sprite shows (the toolkit's callback).
void OnPointerImageStarted();

}  // namespace foyer
