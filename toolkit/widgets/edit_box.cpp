/*
 * Edits one line through two texts: text_ is the entry as typed, committed_ the last accepted one
 * to fall back on, and the label merely displays what ShowEntry derives from text_. A key goes
 * from OnKeyAction to Edit and on to a handler that changes text_ and sets modified_. Enter and
 * Leave lead to Commit, which accepts the entry and reports it, or restores the committed text.
 * Since the owner may answer a notification by setting new data or moving the focus, the state has
 * to be settled before it is told.
 */
#include "toolkit/widgets/edit_box.h"

#include <algorithm>
#include <cstdlib>

#include "engine/message_box.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "post_boot/edit_key_flags.h"
#include "strings/common.h"
#include "strings/edit_box.h"
#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/input/mouse_support.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

constexpr char16_t kMask = u'*';

// How much lighter or darker than its ground the accent must be to serve as the caret; on a ground of the
// accent's own family the caret takes the text's colour instead.
constexpr int kCaretContrast = 64;

// Perceived lightness, 0 to 255, of a colour laid over the dark screen.
constexpr int LightnessOverDark(gfx::Color color) {
  // The weights add up to 10000, so opaque white gives 255 and opaque pure green 7152 * 255 /
  // 10000 = 182. Premultiplying makes a translucent colour count as darker.
  constexpr int kRed = 2126, kGreen = 7152, kBlue = 722, kWhole = kRed + kGreen + kBlue;
  const gfx::Pixel pixel = gfx::Premultiply(color);
  return (kRed * gfx::RedOf(pixel) + kGreen * gfx::GreenOf(pixel) + kBlue * gfx::BlueOf(pixel)) / kWhole;
}

}  // namespace

CEditBox::CEditBox(CView* parent) : CWidgetBase(parent), label_(MakeWidget<CTextLabel>(GetFrameBody())) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  label_->SetFontSize(ScaleY(theme::kWidgetFont));
  label_->SetVAlign(Alignment::Start);
  label_->SetMultiLine(false);
  label_->SetWordWrap(false);
  SetFrameColor(theme::kWidgetFill);
  SetFillColor(theme::kWidgetFill);
  GetView()->SetDrawFill(true);
  GetView()->SetDrawFrame(true);
  GetView()->SetDrawShadow(true);
}

void CEditBox::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    if (const auto alignment = style::TextAlignX.Read(property)) label_->SetVAlign(*alignment);
    if (const auto x = style::TextX.Read(property)) label_->GetView()->SetX(*x);
    style::CommitOnChange.Store(property, commit_on_change_);
  }
  GetStyle().ApplyFontTo(label_);
  gfx::Color& background = GetStyle().background_colors[Look::Normal];
  if (background == kUnsetColor) background = GetView()->GetBackgroundColor();
  UpdateAppearance();
}

void CEditBox::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  // Both texts start out equal, and modified_ is cleared before ShowEntry, which would otherwise
  // keep the end of a long entry in view instead of its beginning.
  committed_.Assign(ValueToText(GetData(), GetValueType(), GetRange().display).value_or(u""));
  text_.Assign(committed_.str());
  // A stored number that is out of range is shown whole; cut short it would be another number.
  if (!HoldsNumber()) text_.Shorten(GetLengths().maximum);
  modified_ = false;
  ShowEntry();
  FitToLabel();
}

void CEditBox::UpdateAppearance() {
  CWidgetBase::UpdateAppearance();
  const Look look = GetLook();
  const gfx::Color background = GetStyle().background_colors[look];
  const gfx::Color text = GetStyle().text_colors[look];
  if (background != kUnsetColor || look == Look::Normal) GetView()->SetBackgroundColor(background);
  if (text != kUnsetColor) label_->GetView()->SetColor(text);
  // Comes after the colours are set, because it reads them back from the views. A caret of
  // lightness 180 on a ground of 150 differs by 30, less than 64, and takes the text's colour.
  const int contrast = LightnessOverDark(theme::kCaret) - LightnessOverDark(GetView()->GetBackgroundColor());
  label_->SetCaretColor(std::abs(contrast) >= kCaretContrast ? theme::kCaret : label_->GetView()->GetColor());
  ShowCaret();
}

NumberRange CEditBox::GetRange() const {
  const auto* range = GetUserData<NumberRange>();
  return range ? *range : NumberRange{};
}

LengthRange CEditBox::GetLengths() const {
  // For a number the limits give the length, and no LengthRange is looked up.
  if (HoldsNumber()) return {0, static_cast<uint16_t>(GetLimits().MaximumLength())};
  const auto* lengths = GetUserData<LengthRange>();
  return lengths ? *lengths : LengthRange{};
}

void CEditBox::OnClick(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  editing_ = true;
  // Hexadecimal needs letters as well, so it gets the text mode.
  const bool digits_only = HoldsNumber() && GetRange().display != NumberDisplay::Hexadecimal;
  StartMouseCursorForEdit(digits_only ? PointerDriverMode::Digits : PointerDriverMode::Text);
  UpdateAppearance();
}

void CEditBox::OnDrop(const PointerEvent& /*event*/) {
  if (!MouseCursorHoldsEdit()) Leave();
}

void CEditBox::OnFocusGained() {
  editing_ = true;
  CWidgetBase::OnFocusGained();
}

void CEditBox::OnFocusLost() {
  // Cleared before Leave, whose ShowEntry then removes the caret.
  editing_ = false;
  CWidgetBase::OnFocusLost();
  Leave();
}

// The box is kept alive because the owner, on hearing of the commit, may remove it while ShowEntry
// is still to come. An emptied entry gets its committed text back, but an emptied password stays
// empty.
void CEditBox::Leave() {
  const KeepAlive keep(GetView());
  StopMouseCursor();
  if (text_.empty() && !HoldsPassword()) text_.Assign(committed_.str());
  if (commit_on_change_ && modified_) Commit();
  ShowEntry();
}

bool CEditBox::OnKeyAction(UiAction action) {
  const KeepAlive keep(GetView());
  if (action == UiAction::Escape) {
    editing_ = false;
    ShowCaret();
  }
  if (!TakesKeys()) return CWidgetBase::OnKeyAction(action);
  // A key that the box takes edits it again, unless it is one that ends the edit.
  const bool was_editing = std::exchange(editing_, true);
  // editing_ is set before Edit runs, not after, because Enter clears it from within; a refused
  // key puts the old state back.
  if (!Edit(action)) {
    editing_ = was_editing;
    return CWidgetBase::OnKeyAction(action);
  }
  ShowEntry();
  return true;
}

bool CEditBox::Edit(UiAction action) {
  switch (action) {
    case UiAction::Select:
      Enter();
      return true;
    case UiAction::Backspace:
      return Erase();
    case UiAction::Space:
      // A space in a password takes the way of other characters, so that the owner is told of it.
      return HoldsPassword() ? Type(action) : TypeSpace();
    case UiAction::Increment:
    case UiAction::Decrement:
      return Step(action);
    default:
      return Type(action);
  }
}

// Returning false hands the key on to the base class, as for control keys and a full box. A
// character that Accepts refuses returns true instead, so it is swallowed without effect.
bool CEditBox::Type(UiAction action) {
  char16_t character = GetKeyChar();
  if (GetKeyScanCode() != efi::ScanCode::None || character < u' ') return false;
  // With commit_on_change_ the first key replaces the committed text, so its length does not
  // count: in a full box holding "12345", typing 7 gives "7".
  const bool replaces = commit_on_change_ && !modified_;
  if ((replaces ? 0 : text_.size()) >= GetLengths().maximum) return false;
  if (!Accepts(character)) return true;

  Notify({.code = WidgetEventCode::EditStarted});
  if (HoldsPassword()) {
    // The owner can exchange the character for another, or return 0 to keep it out of the entry.
    character = Notify({.code = WidgetEventCode::Key, .action = action, .character = character}).character;
    if (character == 0) return true;
  }
  if (replaces) text_.Clear();
  text_.Append(HoldsNumber() ? ToUpperAscii(character) : character);
  modified_ = true;
  return true;
}

bool CEditBox::Accepts(char16_t character) const {
  if (!HoldsNumber() || IsDigit(character)) return true;
  if (GetRange().display == NumberDisplay::Hexadecimal) return HexDigitValue(character).has_value();
  // A minus sign is taken only at the start of a decimal entry, so "-5" can be typed but "5-"
  // cannot.
  return character == u'-' && text_.empty() && GetLimits().AllowsNegatives();
}

bool CEditBox::TypeSpace() {
  if (HoldsNumber() || text_.size() >= GetLengths().maximum) return false;
  text_.Append(u' ');
  modified_ = true;
  return true;
}

bool CEditBox::Erase() {
  if (text_.empty()) return false;
  if (!modified_) Notify({.code = WidgetEventCode::EditStarted});
  // The owner may have given the box another value meanwhile.
  text_.PopBack();
  modified_ = true;
  if (HoldsPassword())
    Notify({.code = WidgetEventCode::Key, .action = UiAction::Backspace, .character = u'\b'});
  return true;
}

// "+" and "-" step a number, are typed into a password or plain text, and commit a text that has
// commit_on_change_.
bool CEditBox::Step(UiAction action) {
  const bool up = action == UiAction::Increment;
  if (HoldsNumber()) {
    // In an emptied box "-" begins a negative number.
    if (!up && Accepts(u'-')) return Type(action);
    StepNumber(up);
  } else if (HoldsPassword() || !commit_on_change_) {
    return Type(action);
  } else {
    // Only the question's driver knows what the next text is; it asks which key it was.
    const ScopedValue key(gEditKeyFlags, up ? kEditKeyPlus : kEditKeyMinus);
    // Must run while key is in scope, since the flag is put back when that ends.
    Enter();
  }
  return true;
}

// Steps from the committed number, not from the digits being typed: with 10 committed and 57
// typed, "+" goes on from 10 and the 57 is lost. It is read after the notification, so a value
// that the owner has just set counts.
void CEditBox::StepNumber(bool up) {
  Notify({.code = WidgetEventCode::EditStarted});
  const auto number = TextToValue(committed_.str(), GetValueType(), GetRange().display).number();
  if (!number) return;
  SetNumber(up ? GetLimits().StepUp(*number) : GetLimits().StepDown(*number));
  if (commit_on_change_) Enter();
}

void CEditBox::Enter() {
  editing_ = false;
  if (HoldsPassword()) {
    // On to the next field, whose arrival must not commit this one a second time.
    modified_ = false;
    // Asks one ancestor after another to handle Down and stops at the first that does.
    CView* ancestor = GetView()->GetParent();
    while (ancestor && !ancestor->OnKeyAction(UiAction::Down)) ancestor = ancestor->GetParent();
  }
  Commit();
  StopMouseCursor();
}

// The owner hears of it last, because it may hand a corrected value back, or take the focus away.
void CEditBox::Commit() {
  // Cleared before the owner is told, so that losing the focus meanwhile does not make Leave
  // commit again.
  modified_ = false;
  if (HoldsNumber()) return CommitNumber();

  if (HoldsPassword()) {
    // An owner that takes no password text has had the keys already; committed_ stays as it was.
    if (!GetCallbackContext() || !GetCallbackContext()->TakesPasswordText()) return;
  } else if (text_.size() < GetLengths().minimum || text_.size() > GetLengths().maximum) {
    // A text of the wrong length is put back without a message, unlike a number out of range.
    text_.Assign(committed_.str());
    return;
  }
  // Stored before the notification, so that a corrected value from the owner is not overwritten.
  committed_.Assign(text_.str());
  Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Text(text_.str())});
}

void CEditBox::CommitNumber() {
  const NumberLimits limits = GetLimits();
  const auto number = TextToValue(text_.str(), GetValueType(), GetRange().display).number();
  // No digits at all read as 0, which is only what was meant where the range begins there.
  const bool has_digits = !text_.empty() && text_.str() != u"-";
  // With a range of 0 to 10 an emptied box commits 0. With -5 to 5 a lone "-" is refused, although
  // 0 lies within the range.
  if (!number || !limits.Contains(*number) || (!has_digits && limits.minimum() != 0)) {
    // The old number is back on display before the message appears.
    text_.Assign(committed_.str());
    ShowEntry();
    ShowNotice(OwnText(str::kError), OwnText(str::kInvalidInputRange));
    if (const auto closed = GetGuiApplication().GetCallbacks().message_box_closed)
      closed(GetView()->IsOnDesktop() ? GetCallbackContext() : nullptr);
    return;
  }
  const uint64_t snapped = limits.SnapDown(*number);
  // Box and owner get the snapped number, not the typed one: if 13 snaps to 10, both see 10. This
  // comes before the report, which a box that cannot take the focus leaves out.
  SetNumber(snapped);
  if (GetView()->GetFocusable())
    Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Number(snapped)});
}

void CEditBox::SetNumber(uint64_t number) {
  committed_.Assign(
      ValueToText(BoundValue::Number(number), GetValueType(), GetRange().display).value_or(u""));
  text_.Assign(committed_.str());
}

void CEditBox::ShowEntry() {
  // The label receives one mask character for each one typed, never the password itself.
  const std::u16string shown = HoldsPassword() ? std::u16string(text_.size(), kMask) : text_.str();
  std::u16string_view visible = shown;
  // Of an entry that has outgrown the box, the user needs to see the end.
  if (modified_ && IsFocused() && !label_->GetView()->GetAutoWidth()) {
    const int room = GetFrameBody()->GetWidth() - label_->GetView()->GetX() - GetFrame().inset;
    while (visible.size() > 1 && label_->GetFont().Measure(visible) > room) visible.remove_prefix(1);
  }
  label_->SetText(visible);
  ShowCaret();
}

void CEditBox::ShowCaret() {
  // Counts the characters in the label, not in text_, so it has to follow SetText: behind the
  // trimmed "34567" the caret stands at 5, not 7.
  label_->SetCaret(IsEditing() ? std::optional(label_->GetPlainText().size()) : std::nullopt);
}

void CEditBox::FitToLabel() {
  const CView& label = *label_->GetView();
  // Adds the margin on both sides: a label 20 high with a margin of 4 makes the box 28 high.
  if (label.GetAutoHeight()) GetView()->SetHeight(label.GetHeight() + 2 * GetFrame().margin_y);
  if (label.GetAutoWidth()) GetView()->SetWidth(label.GetWidth() + 2 * GetFrame().margin_x);
}

void CEditBox::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  // An auto-sized label keeps its own width, from which FitToLabel sizes the box.
  if (!label_->GetView()->GetAutoWidth()) label_->GetView()->SetWidth(GetFrameBody()->GetWidth());
}

void CEditBox::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  if (!label_->GetView()->GetAutoHeight()) label_->GetView()->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
