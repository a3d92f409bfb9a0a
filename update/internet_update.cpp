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

namespace role {
enum : uint32_t {
  kRoot = 1,
  kBackdrop,
  kBand,
  kTypePanel,
  kTypeTitle,
  kTypeMessage,
  kTypeLine,
  kDhcp,
  kPppoe,
  kFixed,
  kNext,
  kTypeCancel,
  kPppoePanel,
  kPppoeTitle,
  kPppoeMessage,
  kPppoeLine,
  kAccountLabel,
  kAccount,
  kPasswordLabel,
  kPassword,
  kPppoeBack,
  kPppoeOk,
  kFixedPanel,
  kFixedTitle,
  kFixedMessage,
  kFixedLine,
  kFixedBack,
  kFixedOk,
  kLatestPanel,
  kLatestLine,
  kNoteTitle,
  kLatestLabel,
  kLatestName,
  kQuestion,
  kDownloading,
  kDownloadOk,
  kLatestCancel,
  kStatusPanel,
  kStatusTitle,
  kStatusMessage,
  kStatusOk,
  kFirstAddressLabel,                     // Four, one for each row.
  kFirstOctet = kFirstAddressLabel + 4,   // Sixteen.
  kFirstDot = kFirstOctet + kOctetCount,  // Three in each row.
};
}  // namespace role

namespace id {
enum : uint32_t {
  kRoot = 57001,
  kBackdrop,
  kBand,
  kPanel,  // All five panels.
  kTitle,
  kMessage,
  kLine,
  kTypeButton1,
  kTypeButton2,
  kTypeButton3,
  kLeftButton,
  kRightButton,
  kMiddleButton,
  kEntryLabel1,
  kEntry1,
  kEntryLabel2,
  kEntry2,
  kLatestLabel,
  kLatestName,
  kQuestion,
  kDownloading,
  kFirstAddressLabel,
  kFirstOctet = kFirstAddressLabel + 4,
  kFirstDot = kFirstOctet + kOctetCount,
  kAfterDots = kFirstDot + 12,
};
}  // namespace id

constexpr size_t kRows = 4;
constexpr size_t kOctetsPerRow = 4;
constexpr size_t kDotsPerRow = kOctetsPerRow - 1;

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
constexpr std::array<StyleRecord, 12> Entry(uint32_t element, int x, int y, int width) {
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
    put(popup::Text(id::kFirstAddressLabel + row, kTextLeft, RowTop(row) + 5, kLabelWidth, 26,
                    theme::kMessageFont));
    for (size_t column = 0; column < kOctetsPerRow; ++column) {
      put(Entry(id::kFirstOctet + row * kOctetsPerRow + column, OctetLeft(column), RowTop(row), kOctetWidth));
      if (column < kDotsPerRow)
        put(popup::Text(id::kFirstDot + row * kDotsPerRow + column, OctetLeft(column) + kOctetWidth + 8,
                        RowTop(row) + 5, kDotWidth, 26, theme::kMessageFont));
    }
  }
  return sheet;
}();

constexpr auto kConnectionSheet = JoinSheets(
    Place(id::kRoot, 0, 0, kDesignWidth, kDesignHeight),                                            //
    popup::Backdrop(id::kBackdrop),                                                                 //
    popup::Panel(id::kBand, kBandTop, kBandHeight),                                                 //
    Place(id::kPanel, 0, 0, kDesignWidth, kDesignHeight),                                           //
    popup::Text(id::kTitle, kTextLeft, kTitleTop, kTextWidth, 32, theme::kTitleFont),               //
    popup::Text(id::kMessage, kTextLeft, kMessageTop, kTextWidth, 60, theme::kMessageFont),         //
    Place(id::kLine, kTextLeft, kLineTop, kTextWidth - 25, 10),                                     //
    std::array{Style(id::kLine, style::TextColor(theme::kSeparator))},                              //
    popup::Button(id::kTypeButton1, kTextLeft, kTypeButtonTop),                                     //
    popup::Button(id::kTypeButton2, kTextLeft + kTypeButtonStep, kTypeButtonTop),                   //
    popup::Button(id::kTypeButton3, kTextLeft + 2 * kTypeButtonStep, kTypeButtonTop),               //
    popup::Button(id::kLeftButton, kLeftButtonX, kFootTop),                                         //
    popup::Button(id::kRightButton, kRightButtonX, kFootTop),                                       //
    popup::Button(id::kMiddleButton, kMiddleButtonX, kFootTop),                                     //
    popup::Text(id::kEntryLabel1, kTextLeft, RowTop(0) + 5, kLabelWidth, 26, theme::kMessageFont),  //
    Entry(id::kEntry1, kEntryLeft, RowTop(0), kEntryWidth),                                         //
    popup::Text(id::kEntryLabel2, kTextLeft, RowTop(1) + 5, kLabelWidth, 26, theme::kMessageFont),  //
    Entry(id::kEntry2, kEntryLeft, RowTop(1), kEntryWidth),                                         //
    popup::Text(id::kLatestLabel, kTextLeft, 320, kTextWidth, 26, theme::kMessageFont),             //
    popup::Text(id::kLatestName, kTextLeft, 350, kTextWidth, 26, theme::kMessageFont),              //
    std::array{Style(id::kLatestName, style::TextColor(theme::kAccent))},                           //
    popup::Text(id::kQuestion, kTextLeft, 390, kTextWidth, 60, theme::kMessageFont),                //
    popup::Text(id::kDownloading, kTextLeft, 470, kTextWidth, 26, theme::kMessageFont),             //
    std::array{Style(id::kDownloading, style::TextColor(theme::kAccent))},                          //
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

GuiNodeTemplate EntryRow(uint32_t parent, uint32_t node_role, uint32_t element, ValueType type,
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
  using namespace role;
  std::vector<GuiNodeTemplate> rows = {
      popup::RootRow(FocusPageContainer, kRoot, id::kRoot, ElementKind::PopupRoot),
      PartRow(TwoLayerButton, kRoot, kBackdrop, id::kBackdrop),
      PartRow(TwoLayerButton, kRoot, kBand, id::kBand),

      PartRow(PageContainer, kRoot, kTypePanel, id::kPanel),
      TextRow(kTypePanel, kTypeTitle, id::kTitle, str::kNetConnectionTitle),
      TextRow(kTypePanel, kTypeMessage, id::kMessage, str::kNetChooseType),
      PartRow(Shape, kTypePanel, kTypeLine, id::kLine),
      ButtonRow(kTypePanel, kDhcp, id::kTypeButton1, str::kNetDhcp, SelectDhcpMode),
      ButtonRow(kTypePanel, kPppoe, id::kTypeButton2, str::kNetPppoe, SelectPppoeMode),
      ButtonRow(kTypePanel, kFixed, id::kTypeButton3, str::kNetFixedIp, SelectFixedIpMode),
      ButtonRow(kTypePanel, kNext, id::kLeftButton, str::kUpdateMethodNext, ConnectionNextButton),
      ButtonRow(kTypePanel, kTypeCancel, id::kRightButton, str::kNetCancel, ClosePopup),

      PartRow(PageContainer, kRoot, kPppoePanel, id::kPanel),
      TextRow(kPppoePanel, kPppoeTitle, id::kTitle, str::kNetPppoeTitle),
      TextRow(kPppoePanel, kPppoeMessage, id::kMessage, str::kNetPppoePrompt),
      PartRow(Shape, kPppoePanel, kPppoeLine, id::kLine),
      TextRow(kPppoePanel, kAccountLabel, id::kEntryLabel1, str::kNetAccountLabel),
      EntryRow(kPppoePanel, kAccount, id::kEntry1, ValueType::Text, ElementKind::TextEntry),
      TextRow(kPppoePanel, kPasswordLabel, id::kEntryLabel2, str::kNetPasswordLabel),
      EntryRow(kPppoePanel, kPassword, id::kEntry2, ValueType::Password, ElementKind::TextEntry),
      ButtonRow(kPppoePanel, kPppoeBack, id::kLeftButton, str::kNetBack, ConnectionBackButton),
      ButtonRow(kPppoePanel, kPppoeOk, id::kRightButton, str::kNetOk, ConnectionOkButton),

      PartRow(PageContainer, kRoot, kFixedPanel, id::kPanel),
      TextRow(kFixedPanel, kFixedTitle, id::kTitle, str::kNetFixedTitle),
      TextRow(kFixedPanel, kFixedMessage, id::kMessage, str::kNetFixedPrompt),
      PartRow(Shape, kFixedPanel, kFixedLine, id::kLine),
  };
  for (size_t row = 0; row < kRows; ++row) {
    rows.push_back(
        TextRow(kFixedPanel, kFirstAddressLabel + row, id::kFirstAddressLabel + row, kAddressLabels[row]));
    for (size_t column = 0; column < kOctetsPerRow; ++column) {
      const size_t octet = row * kOctetsPerRow + column;
      rows.push_back(EntryRow(kFixedPanel, kFirstOctet + octet, id::kFirstOctet + octet,
                              ValueType::Unsigned16, OctetKind(octet)));
      if (column < kDotsPerRow)
        rows.push_back(TextRow(kFixedPanel, kFirstDot + row * kDotsPerRow + column,
                               id::kFirstDot + row * kDotsPerRow + column, str::kNetOctetDot));
    }
  }
  const GuiNodeTemplate rest[] = {
      ButtonRow(kFixedPanel, kFixedBack, id::kLeftButton, str::kNetBack, ConnectionBackButton),
      ButtonRow(kFixedPanel, kFixedOk, id::kRightButton, str::kNetOk, ConnectionOkButton),

      PartRow(PageContainer, kRoot, kLatestPanel, id::kPanel),
      TextRow(kLatestPanel, kNoteTitle, id::kTitle, str::kNetNoteTitle),
      PartRow(Shape, kLatestPanel, kLatestLine, id::kLine),
      TextRow(kLatestPanel, kLatestLabel, id::kLatestLabel, str::kNetLatestLabel),
      TextRow(kLatestPanel, kLatestName, id::kLatestName, str::kNetLatestName),
      TextRow(kLatestPanel, kQuestion, id::kQuestion, str::kNetDownloadQuestion),
      TextRow(kLatestPanel, kDownloading, id::kDownloading, str::kNetDownloading),
      ButtonRow(kLatestPanel, kDownloadOk, id::kLeftButton, str::kNetDownloadOk, DownloadButton),
      ButtonRow(kLatestPanel, kLatestCancel, id::kRightButton, str::kNetCancel, ClosePopup),

      PartRow(PageContainer, kRoot, kStatusPanel, id::kPanel),
      TextRow(kStatusPanel, kStatusTitle, id::kTitle, str::kNetStatusTitle),
      TextRow(kStatusPanel, kStatusMessage, id::kMessage, str::kNetStatusMessage),
      ButtonRow(kStatusPanel, kStatusOk, id::kMiddleButton, str::kNetOk, ClosePopup),
  };
  rows.insert(rows.end(), std::begin(rest), std::end(rest));
  return rows;
}

constexpr uint32_t kPanels[] = {role::kTypePanel, role::kPppoePanel, role::kFixedPanel, role::kLatestPanel,
                                role::kStatusPanel};

// ---- The popup.

struct ConnectionPopup {
  std::unique_ptr<GuiNode> root;
  uint32_t shown_panel = role::kTypePanel;
  NetMode selection = NetMode::None;
  bool first_server = true;
};
ConnectionPopup gPopup;

GuiNode* PopupNode(uint32_t node_role) {
  return gPopup.root ? FindNodeByRole(*gPopup.root, node_role) : nullptr;
}

void SetNodeVisible(uint32_t node_role, bool visible) {
  if (GuiNode* node = PopupNode(node_role); node && node->view) node->view->SetVisible(visible);
}

void HideAllPanels() {
  for (const uint32_t panel : kPanels) SetNodeVisible(panel, false);
}

void Focus(uint32_t node_role) {
  if (GuiNode* node = PopupNode(node_role); node && node->view)
    GetGuiApplication().SetFocusView(node->view.get());
}

void ShowConnectionPanel(uint32_t panel, uint32_t focus) {
  if (gPopup.shown_panel != panel) SetNodeVisible(gPopup.shown_panel, false);
  SetNodeVisible(panel, true);
  gPopup.shown_panel = panel;
  Focus(focus);
}

// Shows the popup again over the tool's page, with no panel but `panel`.
void ActivateConnectionPopup(uint32_t panel, uint32_t focus) {
  if (!gPopup.root) return;
  GuiNode* dhcp = PopupNode(role::kDhcp);
  ActivatePage(gPopup.root.get(), dhcp ? dhcp->descriptor.get() : nullptr);
  HideAllPanels();
  gPopup.shown_panel = panel;
  ShowConnectionPanel(panel, focus);
}

void BuildConnectionPage() {
  const std::vector<GuiNodeTemplate> table = ConnectionTable();
  RebuildPopup(gPopup.root, table, kConnectionSheet);
  if (!gPopup.root) return;
  for (const uint32_t entry : {role::kAccount, role::kPassword}) {
    GuiNode* node = PopupNode(entry);
    node->value_kind = ValueKind::LengthRange;
    node->wants_events = true;
    node->descriptor->vendor.text_capacity = kAccountCapacity;
  }
  for (size_t octet = 0; octet < kOctetCount; ++octet) {
    GuiNode* node = PopupNode(role::kFirstOctet + octet);
    node->value_kind = ValueKind::DateTimeField;
    node->wants_events = true;
  }
}

// Gives a text element of the popup a new text under its own string.
void ShowText(uint32_t node_role, StringId token, std::u16string_view text) {
  SetStringAllLanguages(gOwnHiiHandle, token, text);
  if (!gPopup.root) return;
  SetElementText(*gPopup.root, node_role, token);
  RefreshNodeTree(*gPopup.root);
}

void SetStatusTexts(StringId title, StringId message) {
  ShowText(role::kStatusTitle, str::kNetStatusTitle, OwnText(title));
  ShowText(role::kStatusMessage, str::kNetStatusMessage, OwnText(message));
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
  ActivateConnectionPopup(role::kStatusPanel, role::kStatusOk);
}

void CheckLatestBios() {
  const IndexOutcome outcome = CheckLatestRelease(gNetwork, gPopup.first_server);
  if (outcome.shown == NetStatusKind::IndexFailed) return ShowNetStatusAndStop(NetStatusKind::IndexFailed);
  ShowInternetOnline(true);
  if (outcome.shown) return ShowNetStatusAndStop(*outcome.shown);
  ActivateConnectionPopup(role::kLatestPanel, role::kDownloadOk);
  ShowText(role::kLatestName, str::kNetLatestName, gNetwork.latest_name);
  SetNodeVisible(role::kDownloading, false);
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
      return ShowConnectionPanel(role::kPppoePanel, role::kAccount);
    case NetMode::Fixed:
      gNetwork.mode = NetMode::Fixed;
      return ShowConnectionPanel(role::kFixedPanel, role::kFirstOctet);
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
  ShowConnectionPanel(role::kTypePanel, role::kDhcp);
}

// Each box of the panel takes Enter, so that what it shows becomes its value.
void CommitEditBoxes(uint32_t panel) {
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
  std::u16string& typed = PopupNode(role::kPassword)->descriptor->vendor.text;
  gNetwork.account = PopupNode(role::kAccount)->descriptor->vendor.text;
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
  SetNodeVisible(role::kDownloading, true);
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
  ActivateConnectionPopup(role::kTypePanel, role::kDhcp);
  if (gNetwork.connected) CheckLatestBios();
}

}  // namespace foyer
