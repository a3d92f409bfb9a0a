// The connection popup over the update tool's page, and what its buttons set going: the link, the index, the
// download with its progress box, and the write through the tool.
#include "update/internet_update.h"

#include <memory>
#include <vector>

#include "build_settings.h"
#include "engine/strings/hii_strings.h"
#include "frontend/binding/bounded_settings.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/setup_state.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "strings/internet.h"
#include "strings/update.h"
#include "toolkit/app/application.h"
#include "update/internet_link.h"
#include "update/modal_round.h"
#include "update/update_tool.h"

namespace foyer {
namespace {

constexpr Duration kProgressPeriod = Milliseconds(100);
constexpr uint8_t kOneByte[] = {1};

constexpr size_t kRows = 4;
constexpr size_t kOctetsPerRow = 4;
constexpr size_t kDotsPerRow = kOctetsPerRow - 1;

// The elements of the connection popup. Its five panels share the places of their title, message, rule
// and foot buttons.
enum class Element : uint32_t {
  Root,
  Backdrop,
  Band,
  Panel,
  Title,
  Message,
  Line,
  DhcpButton,
  PppoeButton,
  FixedButton,
  LeftButton,
  RightButton,
  MiddleButton,
  AccountLabel,
  Account,
  PasswordLabel,
  Password,
  LatestLabel,
  LatestName,
  Question,
  Downloading,
  FirstAddressLabel,                       // One for each row of the fixed address,
  FirstOctet = FirstAddressLabel + kRows,  // kOctetCount boxes,
  FirstDot = FirstOctet + kOctetCount,     // and kDotsPerRow dots in each row.
};
[[maybe_unused]] void ElementBlock(Element) {}

// The panels, and the rows that are looked up.
enum class Role : uint32_t {
  TypePanel,
  PppoePanel,
  FixedPanel,
  LatestPanel,
  StatusPanel,
  Dhcp,
  Account,
  Password,
  LatestName,
  Downloading,
  DownloadOk,
  StatusTitle,
  StatusMessage,
  StatusOk,
  FirstOctet,  // Then the others, kOctetCount in all.
};
[[maybe_unused]] void RoleBlock(Role) {}

// ---- The look: a band across the darkened screen, the title and question on the left, the buttons at
// its foot on the right.

constexpr int kBandTop = 199;
constexpr int kBandHeight = 370;
constexpr int kTextLeft = 225;
constexpr int kTextWidth = 600;
constexpr int kTitleTop = 214;
constexpr int kMessageTop = 254;
constexpr int kLineTop = 290;
constexpr int kFootTop = 519;
constexpr int kLeftButtonX = 520;
constexpr int kRightButtonX = 660;
constexpr int kMiddleButtonX = (kDesignWidth - popup::kButtonWidth) / 2;
constexpr int kTypeButtonTop = 340;
constexpr int kTypeButtonStep = 150;
constexpr int kLabelWidth = 200;
constexpr int kEntryLeft = 430;
constexpr int kEntryWidth = 300;
constexpr int kEntryHeight = 32;
constexpr int kFirstRowTop = 310;
constexpr int kRowStep = 48;
constexpr int kOctetWidth = 60;
constexpr int kOctetStep = 80;
constexpr int kDotWidth = 20;

constexpr int kEntryInset = 8;

// An edit box places its text up and down by its TextAlignX.
constexpr std::array<StyleRecord, 12> Entry(ElementId element, int x, int y, int width) {
  using namespace style;
  return JoinSheets(
      Place(element, x, y, width, kEntryHeight),
      std::array{Style(element, FontSize(theme::kMessageFont)), Style(element, Font(kTextFontGuid)),
                 Style(element, TextColor(theme::kText)), Style(element, BackgroundColor(theme::kWidgetFill)),
                 Style(element, BackgroundColor(Look::Focused, theme::kOptionFocus)),
                 Style(element, Focusable(true)), Style(element, TextAlignX(Alignment::Center)),
                 Style(element, TextX(kEntryInset))});
}

constexpr int RowTop(size_t row) { return kFirstRowTop + static_cast<int>(row) * kRowStep; }
constexpr int OctetLeft(size_t column) { return kEntryLeft + static_cast<int>(column) * kOctetStep; }

constexpr auto kAddressRows = [] {
  constexpr size_t kLabel = 9, kOctet = 12, kDot = 9;
  std::array<StyleRecord, kRows*(kLabel + kOctetsPerRow * kOctet + kDotsPerRow * kDot)> sheet{};
  size_t next = 0;
  const auto put = [&](const auto& piece) {
    for (const StyleRecord& record : piece) sheet[next++] = record;
  };
  for (size_t row = 0; row < kRows; ++row) {
    put(popup::Text(IdAfter(Element::FirstAddressLabel, row), kTextLeft, RowTop(row) + 5, kLabelWidth, 26,
                    theme::kMessageFont));
    for (size_t column = 0; column < kOctetsPerRow; ++column) {
      put(Entry(IdAfter(Element::FirstOctet, row * kOctetsPerRow + column), OctetLeft(column), RowTop(row),
                kOctetWidth));
      if (column < kDotsPerRow)
        put(popup::Text(IdAfter(Element::FirstDot, row * kDotsPerRow + column),
                        OctetLeft(column) + kOctetWidth + 8, RowTop(row) + 5, kDotWidth, 26,
                        theme::kMessageFont));
    }
  }
  return sheet;
}();

constexpr auto kConnectionSheet = JoinSheets(
    Place(Element::Root, 0, 0, kDesignWidth, kDesignHeight),                                              //
    popup::Backdrop(Element::Backdrop),                                                                   //
    popup::Panel(Element::Band, kBandTop, kBandHeight),                                                   //
    Place(Element::Panel, 0, 0, kDesignWidth, kDesignHeight),                                             //
    popup::Text(Element::Title, kTextLeft, kTitleTop, kTextWidth, 32, theme::kTitleFont),                 //
    popup::Text(Element::Message, kTextLeft, kMessageTop, kTextWidth, 60, theme::kMessageFont),           //
    Place(Element::Line, kTextLeft, kLineTop, kTextWidth - 25, 10),                                       //
    std::array{Style(Element::Line, style::TextColor(theme::kSeparator))},                                //
    popup::Button(Element::DhcpButton, kTextLeft, kTypeButtonTop),                                        //
    popup::Button(Element::PppoeButton, kTextLeft + kTypeButtonStep, kTypeButtonTop),                     //
    popup::Button(Element::FixedButton, kTextLeft + 2 * kTypeButtonStep, kTypeButtonTop),                 //
    popup::Button(Element::LeftButton, kLeftButtonX, kFootTop),                                           //
    popup::Button(Element::RightButton, kRightButtonX, kFootTop),                                         //
    popup::Button(Element::MiddleButton, kMiddleButtonX, kFootTop),                                       //
    popup::Text(Element::AccountLabel, kTextLeft, RowTop(0) + 5, kLabelWidth, 26, theme::kMessageFont),   //
    Entry(Element::Account, kEntryLeft, RowTop(0), kEntryWidth),                                          //
    popup::Text(Element::PasswordLabel, kTextLeft, RowTop(1) + 5, kLabelWidth, 26, theme::kMessageFont),  //
    Entry(Element::Password, kEntryLeft, RowTop(1), kEntryWidth),                                         //
    popup::Text(Element::LatestLabel, kTextLeft, 320, kTextWidth, 26, theme::kMessageFont),               //
    popup::Text(Element::LatestName, kTextLeft, 350, kTextWidth, 26, theme::kMessageFont),                //
    std::array{Style(Element::LatestName, style::TextColor(theme::kAccent))},                             //
    popup::Text(Element::Question, kTextLeft, 390, kTextWidth, 60, theme::kMessageFont),                  //
    popup::Text(Element::Downloading, kTextLeft, 470, kTextWidth, 26, theme::kMessageFont),               //
    std::array{Style(Element::Downloading, style::TextColor(theme::kAccent))},                            //
    kAddressRows);

// ---- The table.

using enum WidgetType;
using popup::ButtonRow;
using popup::PartRow;
using popup::TextRow;

void SelectDhcpMode(GuiNodeDescriptor&, const BoundValue&);
void SelectPppoeMode(GuiNodeDescriptor&, const BoundValue&);
void SelectFixedIpMode(GuiNodeDescriptor&, const BoundValue&);
void ConnectionNextButton(GuiNodeDescriptor&, const BoundValue&);
void ConnectionBackButton(GuiNodeDescriptor&, const BoundValue&);
void ConnectionOkButton(GuiNodeDescriptor&, const BoundValue&);
void ClosePopup(GuiNodeDescriptor&, const BoundValue&);
void DownloadButton(GuiNodeDescriptor&, const BoundValue&);

GuiNodeTemplate EntryRow(NodeRole parent, NodeRole node_role, ElementId element, ValueType type,
                         ElementKind kind) {
  return {.role = node_role,
          .parent = parent,
          .widget = EditBox,
          .element = element,
          .kind = kind,
          .value_type = type};
}

ElementKind OctetKind(size_t octet) {
  return static_cast<ElementKind>(static_cast<uint32_t>(ElementKind::FirstBoundedSetting) + octet);
}

constexpr StringId kAddressLabels[kRows] = {str::kNetAddressLabel, str::kNetMaskLabel, str::kNetGatewayLabel,
                                            str::kNetDnsLabel};

std::vector<GuiNodeTemplate> ConnectionTable() {
  using enum Role;
  std::vector<GuiNodeTemplate> rows = {
      popup::RootRow(FocusPageContainer, {}, Element::Root, ElementKind::PopupRoot),
      PartRow(TwoLayerButton, {}, {}, Element::Backdrop),
      PartRow(TwoLayerButton, {}, {}, Element::Band),

      PartRow(PageContainer, {}, TypePanel, Element::Panel),
      TextRow(TypePanel, {}, Element::Title, str::kNetConnectionTitle),
      TextRow(TypePanel, {}, Element::Message, str::kNetChooseType),
      PartRow(Shape, TypePanel, {}, Element::Line),
      ButtonRow(TypePanel, Dhcp, Element::DhcpButton, str::kNetDhcp, SelectDhcpMode),
      ButtonRow(TypePanel, {}, Element::PppoeButton, str::kNetPppoe, SelectPppoeMode),
      ButtonRow(TypePanel, {}, Element::FixedButton, str::kNetFixedIp, SelectFixedIpMode),
      ButtonRow(TypePanel, {}, Element::LeftButton, str::kUpdateMethodNext, ConnectionNextButton),
      ButtonRow(TypePanel, {}, Element::RightButton, str::kNetCancel, ClosePopup),

      PartRow(PageContainer, {}, PppoePanel, Element::Panel),
      TextRow(PppoePanel, {}, Element::Title, str::kNetPppoeTitle),
      TextRow(PppoePanel, {}, Element::Message, str::kNetPppoePrompt),
      PartRow(Shape, PppoePanel, {}, Element::Line),
      TextRow(PppoePanel, {}, Element::AccountLabel, str::kNetAccountLabel),
      EntryRow(PppoePanel, Account, Element::Account, ValueType::Text, ElementKind::TextEntry),
      TextRow(PppoePanel, {}, Element::PasswordLabel, str::kNetPasswordLabel),
      EntryRow(PppoePanel, Password, Element::Password, ValueType::Password, ElementKind::TextEntry),
      ButtonRow(PppoePanel, {}, Element::LeftButton, str::kNetBack, ConnectionBackButton),
      ButtonRow(PppoePanel, {}, Element::RightButton, str::kNetOk, ConnectionOkButton),

      PartRow(PageContainer, {}, FixedPanel, Element::Panel),
      TextRow(FixedPanel, {}, Element::Title, str::kNetFixedTitle),
      TextRow(FixedPanel, {}, Element::Message, str::kNetFixedPrompt),
      PartRow(Shape, FixedPanel, {}, Element::Line),
  };
  for (size_t row = 0; row < kRows; ++row) {
    rows.push_back(TextRow(FixedPanel, {}, IdAfter(Element::FirstAddressLabel, row), kAddressLabels[row]));
    for (size_t column = 0; column < kOctetsPerRow; ++column) {
      const size_t octet = row * kOctetsPerRow + column;
      rows.push_back(EntryRow(FixedPanel, IdAfter(FirstOctet, octet), IdAfter(Element::FirstOctet, octet),
                              ValueType::Unsigned16, OctetKind(octet)));
      if (column < kDotsPerRow)
        rows.push_back(TextRow(FixedPanel, {}, IdAfter(Element::FirstDot, row * kDotsPerRow + column),
                               str::kNetOctetDot));
    }
  }
  const GuiNodeTemplate rest[] = {
      ButtonRow(FixedPanel, {}, Element::LeftButton, str::kNetBack, ConnectionBackButton),
      ButtonRow(FixedPanel, {}, Element::RightButton, str::kNetOk, ConnectionOkButton),

      PartRow(PageContainer, {}, LatestPanel, Element::Panel),
      TextRow(LatestPanel, {}, Element::Title, str::kNetNoteTitle),
      PartRow(Shape, LatestPanel, {}, Element::Line),
      TextRow(LatestPanel, {}, Element::LatestLabel, str::kNetLatestLabel),
      TextRow(LatestPanel, LatestName, Element::LatestName, str::kNetLatestName),
      TextRow(LatestPanel, {}, Element::Question, str::kNetDownloadQuestion),
      TextRow(LatestPanel, Downloading, Element::Downloading, str::kNetDownloading),
      ButtonRow(LatestPanel, DownloadOk, Element::LeftButton, str::kNetDownloadOk, DownloadButton),
      ButtonRow(LatestPanel, {}, Element::RightButton, str::kNetCancel, ClosePopup),

      PartRow(PageContainer, {}, StatusPanel, Element::Panel),
      TextRow(StatusPanel, StatusTitle, Element::Title, str::kNetStatusTitle),
      TextRow(StatusPanel, StatusMessage, Element::Message, str::kNetStatusMessage),
      ButtonRow(StatusPanel, StatusOk, Element::MiddleButton, str::kNetOk, ClosePopup),
  };
  rows.insert(rows.end(), std::begin(rest), std::end(rest));
  return rows;
}

constexpr Role kPanels[] = {Role::TypePanel, Role::PppoePanel, Role::FixedPanel, Role::LatestPanel,
                            Role::StatusPanel};

// ---- The popup.

struct ConnectionPopup {
  std::unique_ptr<GuiNode> root;
  Role shown_panel = Role::TypePanel;
  NetMode selection = NetMode::None;
  bool first_server = true;
};
ConnectionPopup gPopup;

GuiNode* PopupNode(Role node_role) { return gPopup.root ? FindNodeByRole(*gPopup.root, node_role) : nullptr; }

void SetNodeVisible(Role node_role, bool visible) {
  if (GuiNode* node = PopupNode(node_role); node && node->view) node->view->SetVisible(visible);
}

void HideAllPanels() {
  for (const Role panel : kPanels) SetNodeVisible(panel, false);
}

void Focus(Role node_role) {
  if (GuiNode* node = PopupNode(node_role); node && node->view)
    GetGuiApplication().SetFocusView(node->view.get());
}

void ShowConnectionPanel(Role panel, Role focus) {
  if (gPopup.shown_panel != panel) SetNodeVisible(gPopup.shown_panel, false);
  SetNodeVisible(panel, true);
  gPopup.shown_panel = panel;
  Focus(focus);
}

// Shows the popup again over the tool's page, with no panel but `panel`.
void ActivateConnectionPopup(Role panel, Role focus) {
  if (!gPopup.root) return;
  GuiNode* dhcp = PopupNode(Role::Dhcp);
  ActivatePage(gPopup.root.get(), dhcp ? dhcp->descriptor.get() : nullptr);
  HideAllPanels();
  gPopup.shown_panel = panel;
  ShowConnectionPanel(panel, focus);
}

void BuildConnectionPage() {
  const std::vector<GuiNodeTemplate> table = ConnectionTable();
  RebuildPopup(gPopup.root, table, kConnectionSheet);
  if (!gPopup.root) return;
  for (const Role entry : {Role::Account, Role::Password}) {
    GuiNode* node = PopupNode(entry);
    node->value_kind = ValueKind::LengthRange;
    node->wants_events = true;
    node->descriptor->vendor.text_capacity = kAccountCapacity;
  }
  for (size_t octet = 0; octet < kOctetCount; ++octet) {
    GuiNode* node = PopupNode(IdAfter(Role::FirstOctet, octet));
    node->value_kind = ValueKind::DateTimeField;
    node->wants_events = true;
  }
}

// Gives a text element of the popup a new text under its own string.
void ShowText(Role node_role, StringId token, std::u16string_view text) {
  SetStringAllLanguages(gOwnHiiHandle, token, text);
  if (!gPopup.root) return;
  SetElementText(*gPopup.root, node_role, token);
  RefreshNodeTree(*gPopup.root);
}

void SetStatusTexts(StringId title, StringId message) {
  ShowText(Role::StatusTitle, str::kNetStatusTitle, OwnText(title));
  ShowText(Role::StatusMessage, str::kNetStatusMessage, OwnText(message));
}

void StopLinkAndShowOffline() {
  const bool was_connected = gNetwork.connected;
  StopLink(gNetwork);
  if (was_connected) ShowInternetOnline(false);
}

// An image that arrived damaged is told in the tool's own box and words, as one read from a drive would be.
void ShowDamagedDownload() {
  StopLinkAndShowOffline();
  UpdateToolDialogs().Tell(str::kUpdateToolName, OwnText(str::kReadingFailed));
  ActivateUpdateTool();
}

void ShowNetStatusAndStop(NetStatusKind kind) {
  Log("Internet: status panel %d", kind);
  if (kind == NetStatusKind::DownloadDamaged) return ShowDamagedDownload();
  if (StopsLink(kind)) StopLinkAndShowOffline();
  switch (kind) {
    case NetStatusKind::ConnectionFailed:
    case NetStatusKind::LinkFailed:
      SetStatusTexts(str::kNetConnectionFailed, str::kNetCheckConnection);
      break;
    case NetStatusKind::IndexFailed:
    case NetStatusKind::DownloadFailed:
    case NetStatusKind::DownloadDamaged:
      SetStatusTexts(str::kNetFileNotFound, str::kNetServerFailed);
      break;
    case NetStatusKind::UpToDate:
      SetStatusTexts(str::kNetUpToDateTitle, str::kNetUpToDate);
      break;
    case NetStatusKind::LoginRefused:
      SetStatusTexts(str::kNetConnectionFailed, str::kNetPppoePrompt);
      break;
  }
  gPopup.selection = NetMode::None;
  ActivateConnectionPopup(Role::StatusPanel, Role::StatusOk);
}

void CheckLatestBios() {
  const IndexOutcome outcome = CheckLatestRelease(gNetwork, gPopup.first_server);
  if (outcome.shown == NetStatusKind::IndexFailed) return ShowNetStatusAndStop(NetStatusKind::IndexFailed);
  ShowInternetOnline(true);
  if (outcome.shown) return ShowNetStatusAndStop(*outcome.shown);
  ActivateConnectionPopup(Role::LatestPanel, Role::DownloadOk);
  ShowText(Role::LatestName, str::kNetLatestName, gNetwork.latest_name);
  SetNodeVisible(Role::Downloading, false);
}

void Connect(NetMode mode) {
  gNetwork.mode = mode;
  if (IsError(InstallNetProtocols(gNetwork))) return ShowNetStatusAndStop(NetStatusKind::ConnectionFailed);
  const ConnectOutcome outcome =
      mode == NetMode::Fixed ? ConnectFixedAddresses(gNetwork) : ConnectInternet(gNetwork);
  if (!IsError(outcome.status)) return CheckLatestBios();
  Log("Internet: connecting failed: %r", outcome.status);
  if (outcome.shown) ShowNetStatusAndStop(*outcome.shown);
}

void Act(NetMode mode) {
  gPopup.selection = NetMode::None;
  switch (mode) {
    case NetMode::Dhcp:
      return Connect(NetMode::Dhcp);
    case NetMode::Pppoe:
      gNetwork.mode = NetMode::Pppoe;
      return ShowConnectionPanel(Role::PppoePanel, Role::Account);
    case NetMode::Fixed:
      gNetwork.mode = NetMode::Fixed;
      return ShowConnectionPanel(Role::FixedPanel, Role::FirstOctet);
    case NetMode::None:
      return;
  }
}

// A type button selects its type on the first press, and acts on it on the second.
void PressTypeButton(NetMode mode) {
  if (gPopup.selection == mode) return Act(mode);
  gPopup.selection = mode;
}

void SelectDhcpMode(GuiNodeDescriptor&, const BoundValue&) { PressTypeButton(NetMode::Dhcp); }
void SelectPppoeMode(GuiNodeDescriptor&, const BoundValue&) { PressTypeButton(NetMode::Pppoe); }
void SelectFixedIpMode(GuiNodeDescriptor&, const BoundValue&) { PressTypeButton(NetMode::Fixed); }
void ConnectionNextButton(GuiNodeDescriptor&, const BoundValue&) { Act(gPopup.selection); }
void ConnectionBackButton(GuiNodeDescriptor&, const BoundValue&) {
  gPopup.selection = NetMode::None;
  ShowConnectionPanel(Role::TypePanel, Role::Dhcp);
}

// Each box of the panel takes Enter, so that what it shows becomes its value.
void CommitEditBoxes(Role panel) {
  GuiNode* node = PopupNode(panel);
  if (!node) return;
  for (const auto& child : node->children)
    if (child->widget_type == EditBox && child->view) child->view->OnKeyAction(UiAction::Select);
}

void ConnectionOkButton(GuiNodeDescriptor&, const BoundValue&) {
  CommitEditBoxes(gPopup.shown_panel);
  if (gNetwork.mode != NetMode::Pppoe) {
    for (size_t octet = 0; octet < kOctetCount; ++octet)
      gNetwork.octets[octet] = BoundedSetting(OctetKind(octet));
    return Connect(gNetwork.mode);
  }
  std::u16string& typed = PopupNode(Role::Password)->descriptor->vendor.text;
  gNetwork.account = PopupNode(Role::Account)->descriptor->vendor.text;
  gNetwork.password = typed;
  Connect(gNetwork.mode);
  // The link keeps its own copy for as long as it lasts; the typed one goes.
  for (std::u16string* password : {&typed, &gNetwork.password}) {
    Wipe(password->data(), password->size() * sizeof(char16_t));
    password->clear();
  }
}

// The popup leaves the screen; the next start builds it again.
void ClosePopup(GuiNodeDescriptor&, const BoundValue&) {
  ActivateUpdateTool();
  if (gPopup.root) ReleaseNodeWidgets(*gPopup.root);
}

// ---- The progress box, which the POST services draw.

struct DownloadProgressBox {
  PostServicesProtocol* post = nullptr;
  void* box = nullptr;
  PostKey key{};
  Event timer;
  ProgressPercent percent;
  bool open = false;
};
DownloadProgressBox gProgressBox;

Status CallProgressBox(ProgressBoxAction action, size_t percent) {
  DownloadProgressBox& progress = gProgressBox;
  const std::u16string title = OwnText(str::kNetProgressTitle), text = OwnText(str::kNetProgressMessage);
  return progress.post->PostDisplayProgressMessageBox(action, title.c_str(), text.c_str(), nullptr, percent,
                                                      &progress.box, &progress.key);
}

// Runs at the callback priority while the download polls the network, and the box draws inside it: so it
// draws only when there is something new to show.
void DownloadProgressTimerNotify() {
  NetDownloadProtocol* download = gNetwork.download;
  if (!gProgressBox.open || !download) return;
  uint64_t length = 0, received = 0;
  download->GetDownloadProgress(download, &length, &received);
  if (const auto percent = gProgressBox.percent.Next(length, received)) {
    Log("Internet: downloaded %u%%", *percent);
    CallProgressBox(ProgressBoxAction::Update, *percent);
  }
}

Status ShowDownloadProgress(bool open) {
  DownloadProgressBox& progress = gProgressBox;
  if (open == progress.open) return Status::InvalidParameter;
  if (!open) {
    // The download may end between two ticks: its last step is shown before the box goes.
    DownloadProgressTimerNotify();
    progress.timer = {};
    progress.open = false;
    return CallProgressBox(ProgressBoxAction::Close, 0);
  }
  progress.post = LocateProtocol<PostServicesProtocol>();
  if (!progress.post || !progress.post->PostDisplayProgressMessageBox) return Status::NotFound;
  progress.box = nullptr;
  if (const Status status = CallProgressBox(ProgressBoxAction::Open, 0); IsError(status)) return status;
  progress.open = true;
  progress.percent.Reset();
  auto timer = Event::Every(kProgressPeriod, DownloadProgressTimerNotify, efi::Tpl::Callback);
  if (timer) progress.timer = std::move(*timer);
  return Status::Success;
}

// The tool's dialogs, with the question saying where the image came from, and the tool's page shown again
// before the write.
class DownloadDialogs final : public UpdateDialogs {
 public:
  explicit DownloadDialogs(UpdateDialogs& tool) : tool_(tool) {}

  bool Confirm(StringId title, std::u16string_view question) override {
    if (title != str::kUpdateQuestionTitle) return tool_.Confirm(title, question);
    if (!tool_.Confirm(title, OwnText(str::kNetDownloadSucceeded) + u"\n" + std::u16string(question)))
      return false;
    ActivateUpdateTool();
    RunOneModalRound();
    return true;
  }
  void Tell(StringId title, std::u16string_view text) override { tool_.Tell(title, text); }
  void ShowWriting() override { tool_.ShowWriting(); }
  void ShowProgress(uint32_t done, uint32_t total) override { tool_.ShowProgress(done, total); }
  void ShowImageInfo(const BiosFlashInfo& info) override { tool_.ShowImageInfo(info); }

 private:
  UpdateDialogs& tool_;
};

void DownloadAndFlashBios() {
  SetNodeVisible(Role::Downloading, true);
  RunOneModalRound();
  const Status opened = ShowDownloadProgress(true);
  const Result<ByteSpan> image = DownloadLatest(gNetwork);
  if (!IsError(opened)) ShowDownloadProgress(false);
  if (!image) return ShowNetStatusAndStop(DownloadFailureKind(image.status()));
  DownloadDialogs dialogs(UpdateToolDialogs());
  if (UpdateFromFile(*image, dialogs) == UpdateOutcome::Written) {
    // The reset follows: the line learns first that the session ends.
    StopLink(gNetwork);
    FinishUpdate();
  }
  ActivateUpdateTool();
}

void DownloadButton(GuiNodeDescriptor&, const BoundValue&) { DownloadAndFlashBios(); }

}  // namespace

bool EnsureNetworkStack() {
  efi::VariableAttributes stack_attributes = kStoredRuntime, setup_attributes = kStoredRuntime;
  Result<Bytes> stack = ReadVariable(kNetworkStackVariable, &stack_attributes);
  Result<Bytes> setup = ReadVariable(kSetupVariable, &setup_attributes);
  if (NetworkStackSwitchedOn(stack.value_or({}), setup.value_or({}))) return true;

  uint8_t choice = 1;
  ShowMessageBoxTokens(str::kNetStackTitle, str::kNetStackQuestion, MessageBoxType::YesNo, &choice);
  if (choice != 0) return false;

  // Settings that could not be read are not written back with guesses in them.
  if (!setup || !setup_layout::kNetworkRom.In(*setup)) {
    Log("Internet: the settings cannot be read, so the network stack stays off: %r",
        setup ? Status::BadBufferSize : setup.status());
    return false;
  }
  Bytes switched = stack && !stack->empty() ? std::move(*stack) : Bytes(kNetworkStackVariableSize, 0);
  switched[0] = 1;
  (*setup)[setup_layout::kNetworkRom.offset] = setup_layout::kNetworkRomUefi;
  for (const auto& [variable, attributes, data] :
       {std::tuple{&kNetworkStackVariable, stack_attributes, ByteSpan(switched)},
        std::tuple{&kSetupVariable, setup_attributes, ByteSpan(*setup)},
        std::tuple{&kEnterUpdateVariable, kStoredBootOnly, ByteSpan(kOneByte)}}) {
    if (const Status status = WriteVariable(*variable, attributes, data); IsError(status)) {
      Log("Internet: cannot write %s, so the machine is not reset: %r", variable->name, status);
      return false;
    }
  }
  gRT->ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
  return false;
}

void StartInternetUpdate() {
  if (!EnsureNetworkStack()) return;
  const auto flag = ReadVariableAs<uint8_t>(kFtmActiveVariable);
  gPopup.first_server = !flag || *flag == kFirstServerFlag;
  gNetwork.host = settings::kUpdateServers[gPopup.first_server ? 0 : 1];
  BuildConnectionPage();
  gPopup.selection = NetMode::None;
  ActivateConnectionPopup(Role::TypePanel, Role::Dhcp);
  if (gNetwork.connected) CheckLatestBios();
}

}  // namespace foyer
