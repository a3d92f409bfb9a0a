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
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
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

using enum WidgetType;

// The rows that the dialog's code finds, or that others hang under.
enum class Role : uint32_t {
  Rows,
  CurrentRow,
  CurrentLabel,
  CurrentEntry,
  NewRow,
  NewEntry,
  ConfirmRow,
  ConfirmEntry,
  Ok,
  Cancel,
};
[[maybe_unused]] void RoleBlock(Role) {}

using enum PasswordElement;

constexpr GuiNodeTemplate EntryRow(Role row, Role entry_role, PasswordElement entry) {
  return {.role = entry_role,
          .parent = row,
          .widget = EditBox,
          .element = entry,
          .kind = ElementKind::PasswordEntry,
          .value_type = ValueType::Password};
}

constexpr GuiNodeTemplate kPasswordDialogTable[] = {
    popup::RootRow(FocusPageContainer, {}, Root, ElementKind::ToolPageRoot),
    popup::PartRow(TwoLayerButton, {}, {}, Backdrop),
    popup::PartRow(TwoLayerButton, {}, {}, Panel),
    popup::TextRow({}, {}, Title, str::kEnterPassword),
    popup::PartRow(VerticalList, {}, Role::Rows, Rows),
    popup::PartRow(FocusFlowPanel, Role::Rows, Role::CurrentRow, CurrentRow),
    popup::TextRow(Role::CurrentRow, Role::CurrentLabel, CurrentLabel, str::kEnterCurrentPassword),
    EntryRow(Role::CurrentRow, Role::CurrentEntry, CurrentEntry),
    popup::PartRow(FocusFlowPanel, Role::Rows, Role::NewRow, NewRow),
    popup::TextRow(Role::NewRow, {}, NewLabel, str::kCreateNewPassword),
    EntryRow(Role::NewRow, Role::NewEntry, NewEntry),
    popup::PartRow(FocusFlowPanel, Role::Rows, Role::ConfirmRow, ConfirmRow),
    popup::TextRow(Role::ConfirmRow, {}, ConfirmLabel, str::kConfirmNewPassword),
    EntryRow(Role::ConfirmRow, Role::ConfirmEntry, ConfirmEntry),
    popup::ButtonRow({}, Role::Ok, Ok, str::kOk, OnPasswordOk),
    popup::ButtonRow({}, Role::Cancel, Cancel, str::kCancel, OnPasswordCancel),
};

// A band across the darkened screen: the title, then a row for each entry with its label on the left, and
// the buttons at the foot on the right.
constexpr int kBandTop = 229;
constexpr int kBandHeight = 350;
constexpr int kTextLeft = 200;
constexpr int kTextWidth = 600;
constexpr int kRowsTop = 310;
constexpr int kRowHeight = 56;
constexpr int kLabelWidth = 300;
constexpr int kEntryLeft = 320;
constexpr int kEntryWidth = 280;
constexpr int kEntryHeight = 32;
constexpr int kTitleFont = 25;
constexpr int kButtonTop = 526;
constexpr int kOkLeft = 520;
constexpr int kCancelLeft = 660;

// A row of the list, and the label on its left that stands level with the entry.
constexpr std::array<StyleRecord, 4> Row(PasswordElement row) {
  return Place(row, 0, 0, kTextWidth, kRowHeight);
}
constexpr std::array<StyleRecord, 9> Label(PasswordElement label) {
  using namespace style;
  return JoinSheets(
      Place(label, 0, 0, kLabelWidth, kEntryHeight),
      std::array{Style(label, FontSize(theme::kMessageFont)), Style(label, Font(kTextFontGuid)),
                 Style(label, TextColor(theme::kText)), Style(label, TextAlignX(Alignment::Start)),
                 Style(label, TextAlignY(Alignment::Center))});
}

constexpr auto kPasswordDialogSheet =
    JoinSheets(Place(Root, 0, 0, kDesignWidth, kDesignHeight),                  //
               popup::Backdrop(Backdrop),                                       //
               popup::Panel(Panel, kBandTop, kBandHeight),                      //
               popup::Text(Title, kTextLeft, 244, kTextWidth, 40, kTitleFont),  //
               Place(Rows, kTextLeft, kRowsTop, kTextWidth, 3 * kRowHeight),    //
               Row(CurrentRow), Label(CurrentLabel),                            //
               Row(NewRow), Label(NewLabel),                                    //
               Row(ConfirmRow), Label(ConfirmLabel),                            //
               popup::Entry(CurrentEntry, kEntryLeft, 0, kEntryWidth, kEntryHeight),
               popup::Entry(NewEntry, kEntryLeft, 0, kEntryWidth, kEntryHeight),
               popup::Entry(ConfirmEntry, kEntryLeft, 0, kEntryWidth, kEntryHeight),
               popup::Button(Ok, kOkLeft, kButtonTop),  //
               popup::Button(Cancel, kCancelLeft, kButtonTop));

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

GuiNode* Entry(GuiNode& tree, Role entry_role) { return FindNodeByRole(tree, entry_role); }

std::u16string_view EntryText(GuiNode& tree, Role entry_role) {
  const GuiNode* entry = Entry(tree, entry_role);
  const TypedPassword* text = entry ? TextOf(*entry) : nullptr;
  return text ? text->view() : std::u16string_view();
}

void BackToPage() {
  SetupRun& run = CurrentRun();
  if (run.gCurrentPageRoot) ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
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

// The box wipes what it held as it takes the empty text.
void WipeEditBox(GuiNode& node) {
  auto* box = static_cast<CEditBox*>(node.widget());
  if (box && node.widget_type == EditBox) box->SetData(BoundValue::Text(u""));
}

void ShowOutcome(PasswordCheck outcome) {
  switch (outcome) {
    case PasswordCheck::Stored:
      if (CurrentRun().gCurrentTab) RefreshPageRows(*CurrentRun().gCurrentTab);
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

// Its elements, and the rows that its code fills.
enum class TextBoxElement : uint32_t { Root, Backdrop, Panel, Title, Prompt, Entry, Ok, Cancel };
[[maybe_unused]] void ElementBlock(TextBoxElement) {}
enum class TextBoxRole : uint32_t { Title, Prompt, Entry };
[[maybe_unused]] void RoleBlock(TextBoxRole) {}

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
  GuiNode* entry = CurrentRun().gTextInputRoot
                       ? FindNodeByRole(*CurrentRun().gTextInputRoot, TextBoxRole::Entry)
                       : nullptr;
  if (CView* view = entry ? entry->view.get() : nullptr) view->OnKeyAction(UiAction::Select);
}

constexpr GuiNodeTemplate kTextInputTable[] = {
    {.widget = FocusPageContainer, .element = TextBoxElement::Root, .kind = ElementKind::PopupRoot},
    {.widget = TwoLayerButton, .element = TextBoxElement::Backdrop},
    {.widget = TwoLayerButton, .element = TextBoxElement::Panel},
    {.role = TextBoxRole::Title,
     .widget = ValueText,
     .element = TextBoxElement::Title,
     .kind = ElementKind::TextEntry,
     .value_type = ValueType::Text},
    {.role = TextBoxRole::Prompt,
     .widget = ValueText,
     .element = TextBoxElement::Prompt,
     .kind = ElementKind::TextEntry,
     .value_type = ValueType::Text},
    {.role = TextBoxRole::Entry,
     .widget = EditBox,
     .element = TextBoxElement::Entry,
     .kind = ElementKind::TextEntry,
     .handler = CommitTextInput,
     .value_type = ValueType::Text},
    {.widget = OptionRowButton,
     .element = TextBoxElement::Ok,
     .kind = ElementKind::ActionButton,
     .token = str::kOk,
     .handler = OnTextInputOk,
     .value_type = ValueType::Text},
    {.widget = OptionRowButton,
     .element = TextBoxElement::Cancel,
     .kind = ElementKind::ActionButton,
     .token = str::kCancel,
     .handler = CloseTextInputBox,
     .value_type = ValueType::Text},
};

// The same band, lower: the title and the prompt above one long entry.
constexpr int kBoxTop = 269;
constexpr int kBoxHeight = 230;
constexpr int kBoxTextLeft = 225;
constexpr int kBoxEntryWidth = 565;
constexpr int kBoxButtonTop = 444;

constexpr auto kTextInputSheet = JoinSheets(
    Place(TextBoxElement::Root, 0, 0, kDesignWidth, kDesignHeight),                               //
    popup::Backdrop(TextBoxElement::Backdrop),                                                    //
    popup::Panel(TextBoxElement::Panel, kBoxTop, kBoxHeight),                                     //
    popup::Text(TextBoxElement::Title, kBoxTextLeft, 284, kTextWidth, 30, theme::kTitleFont),     //
    popup::Text(TextBoxElement::Prompt, kBoxTextLeft, 324, kTextWidth, 24, theme::kMessageFont),  //
    popup::Entry(TextBoxElement::Entry, kBoxTextLeft, 364, kBoxEntryWidth, kEntryHeight),         //
    popup::Button(TextBoxElement::Ok, kOkLeft, kBoxButtonTop),                                    //
    popup::Button(TextBoxElement::Cancel, kCancelLeft, kBoxButtonTop));

void BuildTextInputBox(std::u16string title, std::u16string prompt) {
  CurrentRun().gTextInputRoot = BuildNodeTree(kTextInputTable, kTextInputSheet);
  GuiNode& tree = *CurrentRun().gTextInputRoot;
  tree.wants_events = true;
  FindNodeByRole(tree, TextBoxRole::Title)->descriptor->vendor.text = std::move(title);
  FindNodeByRole(tree, TextBoxRole::Prompt)->descriptor->vendor.text = std::move(prompt);
  VendorElement& entry = FindNodeByRole(tree, TextBoxRole::Entry)->descriptor->vendor;
  entry.text_capacity = gTextInputMaxLength;
  entry.text = std::u16string(
      gTextInputBuffer, std::ranges::find(gTextInputBuffer, gTextInputBuffer + gTextInputMaxLength, u'\0'));
  FindNodeByRole(tree, TextBoxRole::Entry)->value_kind = ValueKind::LengthRange;
}

// Ok and Cancel are called with -1 when they only lose the focus.
bool IsRealPress(const BoundValue& argument) { return argument.number() != static_cast<uint64_t>(-1); }

}  // namespace

void BuildPasswordDialog() {
  SetupRun& run = CurrentRun();
  if (run.gPasswordDialogRoot) {
    ClearPasswordEntries(*run.gPasswordDialogRoot);
    ReleaseNodeWidgets(*run.gPasswordDialogRoot);
  }
  run.gPasswordDialogRoot = BuildNodeTree(kPasswordDialogTable, kPasswordDialogSheet);
  // The root hears Esc.
  run.gPasswordDialogRoot->wants_events = true;
  // The buttons' handlers hear Enter.
  for (const Role button : {Role::Ok, Role::Cancel}) {
    if (GuiNode* node = FindNodeByRole(*run.gPasswordDialogRoot, button))
      node->descriptor->vendor.event_handler = node->descriptor->vendor.handler;
  }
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
  for (const Role hidden : {Role::CurrentRow, Role::CurrentLabel, Role::CurrentEntry}) {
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
  GuiNode& tree = *CurrentRun().gPasswordDialogRoot;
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
  const auto copy = [&](TypedPassword& to, Role entry_role) {
    for (const char16_t character : EntryText(tree, entry_role))
      to.Append(IgnoresCase(*control) ? ToUpperAscii(character) : character);
  };
  copy(current, Role::CurrentEntry);
  copy(fresh, Role::NewEntry);
  copy(confirmed, Role::ConfirmEntry);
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
  SetupRun& run = CurrentRun();
  if (!IsRealPress(argument) || !run.gPasswordDialogRoot) return;
  const std::optional<PasswordCheck> outcome = CheckPasswordEntries(*run.gPasswordDialogRoot);
  if (!outcome) return;
  ClearPasswordEntries(*run.gPasswordDialogRoot);
  ShowOutcome(*outcome);
}

void OnPasswordCancel(GuiNodeDescriptor&, const BoundValue& argument) {
  if (IsRealPress(argument)) ClosePasswordDialog();
}

void ClosePasswordDialog() {
  if (CurrentRun().gPasswordDialogRoot) ClearPasswordEntries(*CurrentRun().gPasswordDialogRoot);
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
  if (CurrentRun().gCurrentTab) RefreshPageRows(*CurrentRun().gCurrentTab);
  BackToPage();
}

void ShowTextInputBox(HiiHandle strings, StringId title, StringId prompt, char16_t* buffer,
                      size_t max_length) {
  if (!buffer) return;
  gTextInputBuffer = buffer;
  gTextInputMaxLength = max_length;
  gDialogOpen = true;
  if (CurrentRun().gTextInputRoot) ReleaseNodeWidgets(*CurrentRun().gTextInputRoot);
  CurrentRun().gTextInputRoot.reset();
  // Without a package of its own, the caller gets the box's own words.
  if (!strings) {
    strings = gOwnHiiHandle;
    title = str::kTextInputTitle;
    prompt = str::kTextInputPrompt;
  }
  BuildTextInputBox(HiiText(strings, title), HiiText(strings, prompt));
  ActivatePage(CurrentRun().gTextInputRoot.get(), nullptr);
  GetGuiApplication().ClearLeftButtonHeld();
  GetGuiApplication().RunModalLoop();
  gDialogOpen = false;
  BackToPage();
  ReleaseNodeWidgets(*CurrentRun().gTextInputRoot);
  CurrentRun().gTextInputRoot.reset();
  gTextInputBuffer = nullptr;
}

}  // namespace foyer
