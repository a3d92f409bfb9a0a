#include "frontend/dialogs/password_dialog.h"

#include <algorithm>
#include <vector>

#include "engine/forms/callbacks.h"
#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/log.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/access/password_field.h"
#include "post_boot/upcalls.h"
#include "strings/access.h"
#include "strings/common.h"
#include "strings/password_dialog.h"
#include "toolkit/app/application.h"
#include "toolkit/theme.h"
#include "toolkit/widgets/edit_box.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

using style::Alpha;
using style::BackgroundColor;
using style::FontSize;
using style::Height;
using style::TextColor;
using style::Width;
using style::X;
using style::Y;
using enum WidgetType;

// The builder's numbers for the dialog's elements.
namespace role {
constexpr uint32_t kRoot = 24, kBackdrop = 25, kPanel = 26, kTitle = 27, kRows = 28;
constexpr uint32_t kCurrentRow = 29, kCurrentLabel = 30, kCurrentEntry = 31;
constexpr uint32_t kNewRow = 32, kNewLabel = 33, kNewEntry = 34;
constexpr uint32_t kConfirmRow = 35, kConfirmLabel = 36, kConfirmEntry = 37;
constexpr uint32_t kOk = 38, kCancel = 39;
}  // namespace role

namespace id {
constexpr uint32_t kBackdrop = 8193, kPanel = 8194, kTitle = 8195, kRows = 8196;
constexpr uint32_t kCurrentRow = 8197, kCurrentLabel = 8198, kNewRow = 8200, kNewLabel = 8201;
constexpr uint32_t kConfirmRow = 8209, kConfirmLabel = 8210;
}  // namespace id

constexpr gfx::Color kBackdropColor = theme::kScreen;
constexpr int32_t kBackdropAlpha = 70;
constexpr int kTitleFont = 25;
constexpr int kLabelFont = 15;

constexpr auto Text = ElementKind::StaticText;
const GuiNodeTemplate kPasswordDialogTable[] = {
    {{},
     0,
     ValueType::None,
     FocusPageContainer,
     0,
     role::kRoot,
     element::kPasswordRoot,
     ElementKind::ToolPageRoot},
    {{}, 0, ValueType::None, TwoLayerButton, role::kRoot, role::kBackdrop, id::kBackdrop},
    {{}, 0, ValueType::None, TwoLayerButton, role::kRoot, role::kPanel, id::kPanel},
    {{}, str::kEnterPassword, ValueType::Text, ValueText, role::kRoot, role::kTitle, id::kTitle, Text},
    {{}, 0, ValueType::None, VerticalList, role::kRoot, role::kRows, id::kRows},
    {{}, 0, ValueType::None, FocusFlowPanel, role::kRows, role::kCurrentRow, id::kCurrentRow},
    {{},
     str::kEnterCurrentPassword,
     ValueType::Text,
     ValueText,
     role::kCurrentRow,
     role::kCurrentLabel,
     id::kCurrentLabel,
     Text},
    {{},
     0,
     ValueType::Password,
     EditBox,
     role::kCurrentRow,
     role::kCurrentEntry,
     element::kCurrentPasswordEntry,
     ElementKind::PasswordEntry},
    {{}, 0, ValueType::None, FocusFlowPanel, role::kRows, role::kNewRow, id::kNewRow},
    {{},
     str::kCreateNewPassword,
     ValueType::Text,
     ValueText,
     role::kNewRow,
     role::kNewLabel,
     id::kNewLabel,
     Text},
    {{},
     0,
     ValueType::Password,
     EditBox,
     role::kNewRow,
     role::kNewEntry,
     element::kNewPasswordEntry,
     ElementKind::PasswordEntry},
    {{}, 0, ValueType::None, FocusFlowPanel, role::kRows, role::kConfirmRow, id::kConfirmRow},
    {{},
     str::kConfirmNewPassword,
     ValueType::Text,
     ValueText,
     role::kConfirmRow,
     role::kConfirmLabel,
     id::kConfirmLabel,
     Text},
    {{},
     0,
     ValueType::Password,
     EditBox,
     role::kConfirmRow,
     role::kConfirmEntry,
     element::kConfirmPasswordEntry,
     ElementKind::PasswordEntry},
    {OnPasswordOk, str::kOk, ValueType::Text, OptionRowButton, role::kRoot, role::kOk, element::kPasswordOk,
     ElementKind::LabelButton},
    {OnPasswordCancel, str::kCancel, ValueType::Text, OptionRowButton, role::kRoot, role::kCancel,
     element::kPasswordCancel, ElementKind::LabelButton},
};

// Its rows stand in the middle of the panel: the label on the left, the entry on the right.
constexpr StyleRecord kPasswordDialogSheet[] = {
    Style(element::kPasswordRoot, X(0)),
    Style(element::kPasswordRoot, Y(0)),
    Style(element::kPasswordRoot, Width(1024)),
    Style(element::kPasswordRoot, Height(768)),

    Style(id::kBackdrop, X(0)),
    Style(id::kBackdrop, Y(0)),
    Style(id::kBackdrop, Width(1024)),
    Style(id::kBackdrop, Height(768)),
    Style(id::kBackdrop, BackgroundColor(kBackdropColor)),
    Style(id::kBackdrop, Alpha(kBackdropAlpha)),

    Style(id::kPanel, X(0)),
    Style(id::kPanel, Y(229)),
    Style(id::kPanel, Width(1024)),
    Style(id::kPanel, Height(350)),
    Style(id::kPanel, BackgroundColor(theme::kPanel)),

    Style(id::kTitle, X(200)),
    Style(id::kTitle, Y(244)),
    Style(id::kTitle, Width(600)),
    Style(id::kTitle, Height(40)),
    Style(id::kTitle, FontSize(kTitleFont)),
    Style(id::kTitle, TextColor(theme::kText)),

    Style(id::kRows, X(200)),
    Style(id::kRows, Y(310)),
    Style(id::kRows, Width(600)),
    Style(id::kRows, Height(180)),

    Style(id::kCurrentRow, Width(600)),
    Style(id::kCurrentRow, Height(56)),
    Style(id::kNewRow, Width(600)),
    Style(id::kNewRow, Height(56)),
    Style(id::kConfirmRow, Width(600)),
    Style(id::kConfirmRow, Height(56)),

    Style(id::kCurrentLabel, Width(300)),
    Style(id::kCurrentLabel, Height(30)),
    Style(id::kCurrentLabel, FontSize(kLabelFont)),
    Style(id::kCurrentLabel, TextColor(theme::kText)),
    Style(id::kNewLabel, Width(300)),
    Style(id::kNewLabel, Height(30)),
    Style(id::kNewLabel, FontSize(kLabelFont)),
    Style(id::kNewLabel, TextColor(theme::kText)),
    Style(id::kConfirmLabel, Width(300)),
    Style(id::kConfirmLabel, Height(30)),
    Style(id::kConfirmLabel, FontSize(kLabelFont)),
    Style(id::kConfirmLabel, TextColor(theme::kText)),

    Style(element::kCurrentPasswordEntry, X(320)),
    Style(element::kCurrentPasswordEntry, Width(280)),
    Style(element::kCurrentPasswordEntry, Height(30)),
    Style(element::kCurrentPasswordEntry, TextColor(theme::kText)),
    Style(element::kCurrentPasswordEntry, BackgroundColor(Look::Focused, theme::kOptionFocus)),
    Style(element::kNewPasswordEntry, X(320)),
    Style(element::kNewPasswordEntry, Width(280)),
    Style(element::kNewPasswordEntry, Height(30)),
    Style(element::kNewPasswordEntry, TextColor(theme::kText)),
    Style(element::kNewPasswordEntry, BackgroundColor(Look::Focused, theme::kOptionFocus)),
    Style(element::kConfirmPasswordEntry, X(320)),
    Style(element::kConfirmPasswordEntry, Width(280)),
    Style(element::kConfirmPasswordEntry, Height(30)),
    Style(element::kConfirmPasswordEntry, TextColor(theme::kText)),
    Style(element::kConfirmPasswordEntry, BackgroundColor(Look::Focused, theme::kOptionFocus)),

    Style(element::kPasswordOk, X(520)),
    Style(element::kPasswordOk, Y(520)),
    Style(element::kPasswordOk, Width(130)),
    Style(element::kPasswordOk, Height(35)),
    Style(element::kPasswordOk, FontSize(14)),
    Style(element::kPasswordOk, TextColor(theme::kText)),
    Style(element::kPasswordOk, TextColor(Look::Focused, theme::kAccent)),
    Style(element::kPasswordOk, TextColor(Look::Hover, theme::kAccent)),
    Style(element::kPasswordOk, BackgroundColor(theme::kWidgetFill)),
    Style(element::kPasswordOk, BackgroundColor(Look::Focused, theme::kOptionFocus)),
    Style(element::kPasswordCancel, X(660)),
    Style(element::kPasswordCancel, Y(520)),
    Style(element::kPasswordCancel, Width(130)),
    Style(element::kPasswordCancel, Height(35)),
    Style(element::kPasswordCancel, FontSize(14)),
    Style(element::kPasswordCancel, TextColor(theme::kText)),
    Style(element::kPasswordCancel, TextColor(Look::Focused, theme::kAccent)),
    Style(element::kPasswordCancel, TextColor(Look::Hover, theme::kAccent)),
    Style(element::kPasswordCancel, BackgroundColor(theme::kWidgetFill)),
    Style(element::kPasswordCancel, BackgroundColor(Look::Focused, theme::kOptionFocus)),
};

// A typed text that never moves in memory and is wiped when it goes: it has room for the question's storage
// from the first keystroke on.
class TypedPassword {
 public:
  explicit TypedPassword(size_t capacity) : characters_(capacity) {}
  TypedPassword(const TypedPassword&) = delete;
  TypedPassword& operator=(const TypedPassword&) = delete;
  ~TypedPassword() { Clear(); }

  std::u16string_view view() const { return {characters_.data(), length_}; }
  void Append(char16_t character) {
    if (length_ < characters_.size()) characters_[length_++] = character;
  }
  void EraseLast() {
    if (length_ != 0) characters_[--length_] = 0;
  }
  void Clear() {
    Wipe(characters_.data(), characters_.size() * sizeof(char16_t));
    length_ = 0;
  }

 private:
  std::vector<char16_t> characters_;
  size_t length_ = 0;
};

// The question that the dialog was opened for, and what Ok decided that waits for the popup's answer.
const GuiNodeDescriptor* gPasswordQuestion = nullptr;
bool gOldPasswordSet = false;

ControlRecord* QuestionOf(const GuiNodeDescriptor* question) {
  return question ? question->control : nullptr;
}

size_t StorageWidth(const ControlRecord& control) { return IfrGetStorageWidth(control.opcode); }
size_t StorageCharacters(const ControlRecord& control) { return StorageWidth(control) / sizeof(char16_t); }

// Setup and drive passwords ignore case.
bool IgnoresCase(const ControlRecord& control) {
  return control.variable == var::kPasswords || control.variable == var::kDriveSecurity;
}

TypedPassword* TextOf(const GuiNode& entry) {
  return entry.descriptor ? static_cast<TypedPassword*>(entry.descriptor->vendor.page_data.get()) : nullptr;
}

GuiNode* Entry(GuiNode& tree, uint32_t entry_role) { return FindNodeByRole(tree, entry_role); }

std::u16string_view EntryText(GuiNode& tree, uint32_t entry_role) {
  const GuiNode* entry = Entry(tree, entry_role);
  const TypedPassword* text = entry ? TextOf(*entry) : nullptr;
  return text ? text->view() : std::u16string_view();
}

void BackToPage() {
  if (gCurrentPageRoot) ActivatePage(gCurrentPageRoot, gCurrentFocus);
}

// Tells the question's driver, when it wants to hear of changes.
void CallBackPassword(const ControlRecord& control) {
  if (control.flags.Has(ControlFlag::Callback)) CallFormCallBack(control, FormAction::Change);
}

// The bytes that stand for `text` in the question's storage: a setup password by its salted digest, any other
// question's text as it is, padded with zeros.
Bytes StoredForm(const ControlRecord& control, std::u16string_view text) {
  const size_t width = StorageWidth(control);
  if (control.variable == var::kPasswords) return EncodePasswordCopy(text, width);
  Bytes stored(width);
  std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), std::min(text.size() * sizeof(char16_t), width),
              stored.begin());
  return stored;
}

// Sets the question's password to `text`, or removes it for an empty text.
bool StorePassword(const ControlRecord& control, std::u16string_view text) {
  SnapshotControlString(control, text);
  SnapshotControlValue(&control);
  Status status = StoreHddPassword(control, text);
  if (status == Status::Unsupported) {
    const std::optional<QuestionSlice> slice = GetControlStorage(control);
    if (!slice) return false;
    Bytes stored = StoredForm(control, text);
    status = WriteQuestionValue(slice->variable, slice->offset, stored);
    Wipe(stored.data(), stored.size());
  }
  RefreshHddSecurityStatus();
  if (IsError(status)) {
    SnapshotControlValue(nullptr);
    return false;
  }
  CallBackPassword(control);
  return true;
}

// Whether `typed` is the question's present password.
bool IsCurrentPassword(const ControlRecord& control, std::u16string_view typed) {
  if (control.variable == var::kDriveSecurity)
    return !IsError(CheckHddPassword(control, typed, DrivePasswordCheck::Unlock));
  const std::optional<QuestionSlice> slice = GetControlStorage(control);
  if (!slice) return false;
  Bytes stored(slice->width);
  const bool read = !IsError(ReadQuestionValue(slice->variable, slice->offset, stored));
  bool matches = false;
  if (read && control.variable == var::kPasswords) {
    matches = VerifyPassword(typed, stored);
  } else if (read) {
    Bytes plain = StoredForm(control, typed);
    matches = SameBytes(plain, stored);
    Wipe(plain.data(), plain.size());
  }
  Wipe(stored.data(), stored.size());
  return matches;
}

bool WithinLimits(const ControlRecord& control, std::u16string_view text) {
  return text.size() >= IfrGetMinimum(control.opcode) && text.size() <= IfrGetMaximum(control.opcode) &&
         text.size() <= StorageCharacters(control);
}

void WipeEditBox(GuiNode& node) {
  auto* box = static_cast<CEditBox*>(node.widget());
  if (!box || node.widget_type != EditBox) return;
  const std::u16string& text = box->GetText();
  Wipe(const_cast<char16_t*>(text.data()), text.size() * sizeof(char16_t));
  box->SetData(BoundValue::Text(u""));
}

void ShowOutcome(PasswordCheck outcome) {
  switch (outcome) {
    case PasswordCheck::Stored:
      if (gCurrentTab) RefreshPageRows(*gCurrentTab);
      BackToPage();
      return;
    case PasswordCheck::ClearAsked:
      ShowConfirmPopup(kClearPasswordText, ConfirmAction::DrivePassword);
      return;
    case PasswordCheck::Invalid:
      ShowConfirmPopup(kInvalidPasswordText, ConfirmAction::PasswordAgain);
      return;
    case PasswordCheck::WrongCurrent:
      ShowConfirmPopup(kWrongCurrentPasswordText, ConfirmAction::PasswordAgain);
      return;
    case PasswordCheck::NotStored:
      ShowConfirmPopup(kPasswordNotStoredText, ConfirmAction::PasswordAgain);
      return;
  }
}

// ---- The text-entry box.

namespace box {
constexpr uint32_t kRoot = 36864, kBackdrop = 36865, kPanel = 36866, kTitle = 36868, kPrompt = 36869;
constexpr uint32_t kEntry = 36870, kOk = 36871, kCancel = 36872;
constexpr uint32_t kRootId = 40960, kBackdropId = 40961, kPanelId = 40962, kTitleId = 40964,
                   kPromptId = 40965;
constexpr uint32_t kEntryId = 40966, kOkId = 40967, kCancelId = 40968;
}  // namespace box

char16_t* gTextInputBuffer = nullptr;
size_t gTextInputMaxLength = 0;

void CloseTextInputBox(GuiNodeDescriptor&, const BoundValue&) {
  if (gDialogOpen) {
    gDialogOpen = false;
    GetGuiApplication().QuitModalLoop();
  }
}

// A committed text goes into the caller's buffer at once, so that Cancel keeps what was committed before.
void CommitTextInput(GuiNodeDescriptor& entry, const BoundValue& argument) {
  if (gTextInputBuffer) {
    const std::u16string_view text = std::u16string_view(entry.vendor.text).substr(0, gTextInputMaxLength);
    std::ranges::copy(text, gTextInputBuffer);
    gTextInputBuffer[text.size()] = u'\0';
  }
  CloseTextInputBox(entry, argument);
}

void OnTextInputOk(GuiNodeDescriptor&, const BoundValue&) {
  GuiNode* entry = gTextInputRoot ? FindNodeByRole(*gTextInputRoot, box::kEntry) : nullptr;
  if (CView* view = entry ? entry->view.get() : nullptr) view->OnKeyAction(UiAction::Select);
}

const GuiNodeTemplate kTextInputTable[] = {
    {{}, 0, ValueType::None, FocusPageContainer, 0, box::kRoot, box::kRootId, ElementKind::PopupRoot},
    {{}, 0, ValueType::None, TwoLayerButton, box::kRoot, box::kBackdrop, box::kBackdropId},
    {{}, 0, ValueType::None, TwoLayerButton, box::kRoot, box::kPanel, box::kPanelId},
    {{}, 0, ValueType::Text, ValueText, box::kRoot, box::kTitle, box::kTitleId, ElementKind::TextEntry2},
    {{}, 0, ValueType::Text, ValueText, box::kRoot, box::kPrompt, box::kPromptId, ElementKind::TextEntry2},
    {CommitTextInput, 0, ValueType::Text, EditBox, box::kRoot, box::kEntry, box::kEntryId,
     ElementKind::TextEntry},
    {OnTextInputOk, str::kOk, ValueType::Text, OptionRowButton, box::kRoot, box::kOk, box::kOkId,
     ElementKind::LabelButton},
    {CloseTextInputBox, str::kCancel, ValueType::Text, OptionRowButton, box::kRoot, box::kCancel,
     box::kCancelId, ElementKind::LabelButton},
};

constexpr StyleRecord kTextInputSheet[] = {
    Style(box::kRootId, X(0)),
    Style(box::kRootId, Y(0)),
    Style(box::kRootId, Width(1024)),
    Style(box::kRootId, Height(768)),
    Style(box::kBackdropId, X(0)),
    Style(box::kBackdropId, Y(0)),
    Style(box::kBackdropId, Width(1024)),
    Style(box::kBackdropId, Height(768)),
    Style(box::kBackdropId, BackgroundColor(kBackdropColor)),
    Style(box::kBackdropId, Alpha(kBackdropAlpha)),
    Style(box::kPanelId, X(0)),
    Style(box::kPanelId, Y(269)),
    Style(box::kPanelId, Width(1024)),
    Style(box::kPanelId, Height(230)),
    Style(box::kPanelId, BackgroundColor(theme::kPanel)),
    Style(box::kTitleId, X(225)),
    Style(box::kTitleId, Y(284)),
    Style(box::kTitleId, Width(600)),
    Style(box::kTitleId, Height(30)),
    Style(box::kTitleId, FontSize(18)),
    Style(box::kTitleId, TextColor(theme::kText)),
    Style(box::kPromptId, X(225)),
    Style(box::kPromptId, Y(324)),
    Style(box::kPromptId, Width(600)),
    Style(box::kPromptId, Height(24)),
    Style(box::kPromptId, FontSize(14)),
    Style(box::kPromptId, TextColor(theme::kText)),
    Style(box::kEntryId, X(225)),
    Style(box::kEntryId, Y(364)),
    Style(box::kEntryId, Width(565)),
    Style(box::kEntryId, Height(32)),
    Style(box::kEntryId, TextColor(theme::kText)),
    Style(box::kEntryId, BackgroundColor(Look::Focused, theme::kOptionFocus)),
    Style(box::kOkId, X(520)),
    Style(box::kOkId, Y(444)),
    Style(box::kOkId, Width(130)),
    Style(box::kOkId, Height(35)),
    Style(box::kOkId, FontSize(14)),
    Style(box::kOkId, TextColor(theme::kText)),
    Style(box::kOkId, TextColor(Look::Focused, theme::kAccent)),
    Style(box::kOkId, BackgroundColor(theme::kWidgetFill)),
    Style(box::kOkId, BackgroundColor(Look::Focused, theme::kOptionFocus)),
    Style(box::kCancelId, X(660)),
    Style(box::kCancelId, Y(444)),
    Style(box::kCancelId, Width(130)),
    Style(box::kCancelId, Height(35)),
    Style(box::kCancelId, FontSize(14)),
    Style(box::kCancelId, TextColor(theme::kText)),
    Style(box::kCancelId, TextColor(Look::Focused, theme::kAccent)),
    Style(box::kCancelId, BackgroundColor(theme::kWidgetFill)),
    Style(box::kCancelId, BackgroundColor(Look::Focused, theme::kOptionFocus)),
};

void BuildTextInputBox(std::u16string title, std::u16string prompt) {
  gTextInputRoot = BuildNodeTree(kTextInputTable, kTextInputSheet);
  GuiNode& tree = *gTextInputRoot;
  FindNodeByRole(tree, box::kTitle)->descriptor->vendor.text = std::move(title);
  FindNodeByRole(tree, box::kPrompt)->descriptor->vendor.text = std::move(prompt);
  VendorElement& entry = FindNodeByRole(tree, box::kEntry)->descriptor->vendor;
  entry.text_capacity = gTextInputMaxLength;
  entry.text = std::u16string(
      gTextInputBuffer, std::ranges::find(gTextInputBuffer, gTextInputBuffer + gTextInputMaxLength, u'\0'));
  FindNodeByRole(tree, box::kEntry)->value_kind = ValueKind::LengthRange;
}

// Ok and Cancel are called with -1 when they only lose the focus.
bool IsRealPress(const BoundValue& argument) { return argument.number() != static_cast<uint64_t>(-1); }

}  // namespace

void BuildPasswordDialog() {
  if (gPasswordDialogRoot) {
    ClearPasswordEntries(*gPasswordDialogRoot);
    ReleaseNodeWidgets(*gPasswordDialogRoot);
  }
  gPasswordDialogRoot = BuildNodeTree(kPasswordDialogTable, kPasswordDialogSheet);
}

bool QuestionHasPassword(const GuiNodeDescriptor& question) {
  const ControlRecord* control = question.control;
  const std::optional<QuestionSlice> slice = control ? GetControlStorage(*control) : std::nullopt;
  if (!slice) return false;
  Bytes stored(slice->width);
  const bool set =
      !IsError(ReadQuestionValue(slice->variable, slice->offset, stored)) && IsPasswordSet(stored);
  Wipe(stored.data(), stored.size());
  return set;
}

void BindPasswordDialog(GuiNode& tree, const GuiNodeDescriptor& question) {
  gOldPasswordSet = false;
  gPasswordQuestion = &question;
  ControlRecord* control = question.control;
  if (!control) return;
  const auto bind = [&](const auto& self, GuiNode& node) -> void {
    node.dirty = DirtyLevel::Contents;
    if (node.descriptor && node.descriptor->kind == ElementKind::PasswordEntry) {
      auto entry = std::make_shared<GuiNodeDescriptor>(ElementClass::EngineItem, ElementKind::RowValue);
      entry->control = control;
      entry->replica = question.replica;
      entry->vendor.page_data = std::make_shared<TypedPassword>(StorageCharacters(*control));
      node.descriptor = std::move(entry);
      node.value_kind = ValueKind::LengthRange;
      node.wants_events = true;
    }
    for (const auto& child : node.children) self(self, *child);
  };
  bind(bind, tree);

  if (control->variable == var::kDriveSecurity)
    gOldPasswordSet = !IsError(CheckHddPassword(*control, {}, DrivePasswordCheck::IsSet));
  else
    gOldPasswordSet = QuestionHasPassword(question);
  if (gOldPasswordSet) return;
  for (const uint32_t hidden : {role::kCurrentRow, role::kCurrentLabel, role::kCurrentEntry}) {
    GuiNode* node = FindNodeByRole(tree, hidden);
    if (!node) continue;
    node->dirty = DirtyLevel::Clean;
    if (CWidgetBase* widget = node->widget()) {
      widget->SetState(WidgetState::Hidden);
      widget->RegisterFocus();
    }
  }
}

void OpenPasswordDialog(const GuiNodeDescriptor& question) {
  BuildPasswordDialog();
  GuiNode& tree = *gPasswordDialogRoot;
  CreateNodeWidgets(tree);
  BindNodeWidgets(tree, BindMode::Bind);
  BindPasswordDialog(tree, question);
  BindNodeWidgets(tree, BindMode::Bind);
  ActivatePage(&tree, nullptr);
}

void TypeIntoPasswordEntry(GuiNode& tree, const GuiNodeDescriptor& entry, char16_t character,
                           UiAction action) {
  GuiNode* node = FindNodeByDescriptor(&entry, tree);
  TypedPassword* text = node ? TextOf(*node) : nullptr;
  if (!text) return;
  if (action == UiAction::Backspace)
    text->EraseLast();
  else if (character >= u' ' && character <= u'~')
    text->Append(character);
}

std::optional<PasswordCheck> CheckPasswordEntries(GuiNode& tree) {
  const ControlRecord* control = QuestionOf(gPasswordQuestion);
  if (!control) return std::nullopt;
  const size_t capacity = StorageCharacters(*control);
  // Copies that the comparisons may upper-case; they are wiped as they go.
  TypedPassword current(capacity), fresh(capacity), confirmed(capacity);
  const auto copy = [&](TypedPassword& to, uint32_t entry_role) {
    for (const char16_t character : EntryText(tree, entry_role))
      to.Append(IgnoresCase(*control) ? ToUpperAscii(character) : character);
  };
  copy(current, role::kCurrentEntry);
  copy(fresh, role::kNewEntry);
  copy(confirmed, role::kConfirmEntry);
  const bool same = fresh.view() == confirmed.view();
  const bool in_range = WithinLimits(*control, fresh.view()) && WithinLimits(*control, confirmed.view());

  PasswordCheck outcome = PasswordCheck::Invalid;
  if (!current.view().empty()) {
    if (!IsCurrentPassword(*control, current.view())) {
      outcome = PasswordCheck::WrongCurrent;
    } else if (fresh.view().empty() && confirmed.view().empty() && control->variable != var::kDriveSecurity) {
      outcome = PasswordCheck::ClearAsked;
    } else if (same && in_range) {
      outcome = StorePassword(*control, fresh.view()) ? PasswordCheck::Stored : PasswordCheck::NotStored;
    }
  } else if (!gOldPasswordSet && same && in_range) {
    outcome = StorePassword(*control, fresh.view()) ? PasswordCheck::Stored : PasswordCheck::NotStored;
  }
  gOldPasswordSet = false;
  return outcome;
}

void ClearPasswordEntries(GuiNode& tree) {
  const auto clear = [](const auto& self, GuiNode& node) -> void {
    if (TypedPassword* text = TextOf(node); text && node.widget_type == EditBox) text->Clear();
    WipeEditBox(node);
    for (const auto& child : node.children) self(self, *child);
  };
  clear(clear, tree);
}

void OnPasswordOk(GuiNodeDescriptor&, const BoundValue& argument) {
  if (!IsRealPress(argument) || !gPasswordDialogRoot) return;
  const std::optional<PasswordCheck> outcome = CheckPasswordEntries(*gPasswordDialogRoot);
  if (!outcome) return;
  ClearPasswordEntries(*gPasswordDialogRoot);
  ShowOutcome(*outcome);
}

void OnPasswordCancel(GuiNodeDescriptor&, const BoundValue& argument) {
  if (!IsRealPress(argument)) return;
  if (gPasswordDialogRoot) ClearPasswordEntries(*gPasswordDialogRoot);
  gOldPasswordSet = false;
  BackToPage();
}

void AnswerPasswordQuestion(ConfirmAction action, bool first_button) {
  const GuiNodeDescriptor* question = gPasswordQuestion;
  const ControlRecord* control = QuestionOf(question);
  if (!control) return BackToPage();
  const bool reopen = action == ConfirmAction::DrivePassword ? !first_button : first_button;
  if (reopen) return OpenPasswordDialog(*question);
  if (action == ConfirmAction::DrivePassword && !StorePassword(*control, {}))
    return ShowConfirmPopup(kPasswordNotStoredText, ConfirmAction::PasswordAgain);
  if (gCurrentTab) RefreshPageRows(*gCurrentTab);
  BackToPage();
}

void ShowTextInputBox(HiiHandle strings, StringId title, StringId prompt, char16_t* buffer,
                      size_t max_length) {
  if (!buffer) return;
  gTextInputBuffer = buffer;
  gTextInputMaxLength = max_length;
  gDialogOpen = true;
  if (gTextInputRoot) ReleaseNodeWidgets(*gTextInputRoot);
  gTextInputRoot.reset();
  // Without a package of its own, the caller gets the box's own words.
  if (!strings) {
    strings = gOwnHiiHandle;
    title = str::kTextInputTitle;
    prompt = str::kTextInputPrompt;
  }
  BuildTextInputBox(HiiText(strings, title), HiiText(strings, prompt));
  ActivatePage(gTextInputRoot.get(), nullptr);
  GetGuiApplication().ClearLeftButtonHeld();
  GetGuiApplication().RunModalLoop();
  gDialogOpen = false;
  BackToPage();
  ReleaseNodeWidgets(*gTextInputRoot);
  gTextInputRoot.reset();
  gTextInputBuffer = nullptr;
}

}  // namespace foyer
