#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/widgets/style/look.h"
#include "toolkit/widgets/style/property.h"

// The vocabulary of style sheets. Each key builds a property of the right type, at compile time if need be,
// and reads it back for the widget that applies it:
//
//   constexpr WidgetProperty kRow[] = {X(225), TextColor(theme::kText), TextColor(Look::Focused,
//   theme::kAccent)};
//
//   for (const WidgetProperty& property : properties) {
//     if (const auto x = style::X.Read(property)) view.SetX(*x);
//     style::TextColor.Store(property, text_colors_);
//   }
namespace foyer::style {

using Id = PropertyId;

template <typename T>
class Key {
 public:
  constexpr explicit Key(Id id) : id_(id) {}

  constexpr WidgetProperty operator()(T value) const { return {id_, value}; }
  constexpr Id id() const { return id_; }

  // The value of `property` if it is this key's.
  constexpr std::optional<T> Read(const WidgetProperty& property) const {
    return property.id == id_ ? property.As<T>() : std::nullopt;
  }

  // Assigns the value of `property` to `field` if it is this key's, and says whether it was.
  template <typename Field>
  constexpr bool Store(const WidgetProperty& property, Field& field) const {
    const std::optional<T> value = Read(property);
    if (value) field = *value;
    return value.has_value();
  }

 private:
  Id id_;
};

// A key with one property for each look. Not every key has all five.
template <typename T>
class LookKey {
 public:
  constexpr LookKey(Id normal, Id focused, Id disabled, Id hover, Id hover_focused)
      : ids_{{normal, focused, disabled, hover, hover_focused}} {
    for (const Id id : ids_.values) {
      if (id != Id::None && (lowest_ == Id::None || id < lowest_)) lowest_ = id;
    }
    for (const Id id : ids_.values) {
      if (id == Id::None) continue;
      const uint32_t offset = static_cast<uint32_t>(id) - static_cast<uint32_t>(lowest_);
      if (offset < kMaskBits) {
        mask_ |= uint64_t{1} << offset;
      } else {
        spread_ = true;
      }
    }
  }

  constexpr WidgetProperty operator()(T value) const { return {ids_[Look::Normal], value}; }
  constexpr WidgetProperty operator()(Look look, T value) const { return {ids_[look], value}; }
  // One for each look, None for a look that the key has not.
  constexpr const PerLook<Id>& ids() const { return ids_; }

  struct Entry {
    Look look;
    T value;
  };

  // The look and value of `property` if it is one of this key's.
  constexpr std::optional<Entry> Read(const WidgetProperty& property) const {
    if (property.id == Id::None || !MayBeOne(property.id)) return std::nullopt;
    for (const Look look : kAllLooks) {
      if (const auto value = Key<T>(ids_[look]).Read(property)) return Entry{look, *value};
    }
    return std::nullopt;
  }

  // Assigns the value of `property` to its look's field if it is one of this key's, and says whether it was.
  constexpr bool Store(const WidgetProperty& property, PerLook<T>& fields) const {
    const std::optional<Entry> entry = Read(property);
    if (entry) fields[entry->look] = entry->value;
    return entry.has_value();
  }

 private:
  static constexpr uint32_t kMaskBits = 64;

  // A widget reads every property of its list through a dozen keys or more, and nearly all are no key's of
  // them: a mask of the ids, from the lowest, turns those away at once.
  constexpr bool MayBeOne(Id id) const {
    const uint32_t offset = static_cast<uint32_t>(id) - static_cast<uint32_t>(lowest_);
    return spread_ || (offset < kMaskBits && ((mask_ >> offset) & 1) != 0);
  }

  PerLook<Id> ids_;
  Id lowest_ = Id::None;
  uint64_t mask_ = 0;
  bool spread_ = false;  // the ids lie too far apart for the mask
};

// Geometry and flags of every widget.
inline constexpr Key<HorizontalLength> X{Id::X};
inline constexpr Key<VerticalLength> Y{Id::Y};
inline constexpr Key<HorizontalLength> Width{Id::Width};
inline constexpr Key<VerticalLength> Height{Id::Height};
inline constexpr Key<HorizontalLength> MarginX{Id::MarginX};
inline constexpr Key<VerticalLength> MarginY{Id::MarginY};
inline constexpr Key<int32_t> Alpha{Id::Alpha};
inline constexpr Key<bool> AutoHeight{Id::AutoHeight};
inline constexpr Key<bool> AutoWidth{Id::AutoWidth};
inline constexpr Key<bool> AutoSize{Id::AutoSize};
inline constexpr Key<bool> Focusable{Id::Focusable};
inline constexpr Key<bool> ChainHighlight{Id::ChainHighlight};
inline constexpr Key<bool> DrawFill{Id::DrawFill};
inline constexpr Key<bool> DrawFrame{Id::DrawFrame};
inline constexpr Key<bool> DrawShadow{Id::DrawShadow};
inline constexpr Key<bool> PassKeysToNext{Id::PassKeysToNext};

// Text.
inline constexpr Key<Guid> Font{Id::Font};
inline constexpr Key<VerticalLength> FontSize{Id::FontSize};
inline constexpr Key<Alignment> TextAlignX{Id::TextAlignX};
inline constexpr Key<Alignment> TextAlignY{Id::TextAlignY};
inline constexpr Key<HorizontalLength> TextX{Id::TextX};
inline constexpr Key<HorizontalLength> TextRightInset{Id::TextRightInset};
inline constexpr Key<gfx::Color> HighlightedTextColor{Id::HighlightedTextColor};

// Colours by look.
inline constexpr LookKey<gfx::Color> TextColor{Id::TextColor, Id::FocusedTextColor, Id::DisabledTextColor,
                                               Id::HoverTextColor, Id::HoverFocusedTextColor};
inline constexpr LookKey<gfx::Color> BackgroundColor{Id::BackgroundColor, Id::FocusedBackgroundColor,
                                                     Id::DisabledBackgroundColor, Id::HoverBackgroundColor,
                                                     Id::HoverFocusedBackgroundColor};
inline constexpr LookKey<gfx::Color> FrameColor{Id::FrameColor, Id::FocusedFrameColor, Id::DisabledFrameColor,
                                                Id::HoverFrameColor, Id::HoverFocusedFrameColor};
inline constexpr LookKey<gfx::Color> FillColor{Id::FillColor, Id::FocusedFillColor, Id::DisabledFillColor,
                                               Id::HoverFillColor, Id::HoverFocusedFillColor};

// Pictures by look: a firmware file, or an id within an image source. Icons are a second layer.
inline constexpr LookKey<Guid> ImageFile{Id::ImageFile, Id::FocusedImageFile, Id::None, Id::HoverImageFile,
                                         Id::HoverFocusedImageFile};
inline constexpr LookKey<Guid> ImageSource{Id::ImageSource, Id::FocusedImageSource, Id::None,
                                           Id::HoverImageSource, Id::HoverFocusedImageSource};
inline constexpr LookKey<uint16_t> ImageId{Id::ImageId, Id::FocusedImageId, Id::None, Id::HoverImageId,
                                           Id::HoverFocusedImageId};
inline constexpr LookKey<Guid> IconSource{Id::IconSource, Id::FocusedIconSource, Id::DisabledIconSource,
                                          Id::HoverIconSource, Id::HoverFocusedIconSource};
inline constexpr LookKey<uint16_t> IconId{Id::IconId, Id::FocusedIconId, Id::DisabledIconId, Id::HoverIconId,
                                          Id::HoverFocusedIconId};

// Layout parameters. Containers scale the lengths among them themselves.
inline constexpr Key<int32_t> LayoutOrientation{Id::LayoutOrientation};
inline constexpr Key<int32_t> LayoutCrossExtra{Id::LayoutCrossExtra};
inline constexpr Key<int32_t> LayoutInsetX{Id::LayoutInsetX};
inline constexpr Key<int32_t> LayoutInsetY{Id::LayoutInsetY};
inline constexpr Key<int32_t> LayoutSpacingX{Id::LayoutSpacingX};
inline constexpr Key<int32_t> LayoutSpacingY{Id::LayoutSpacingY};
inline constexpr Key<int32_t> LayoutStart{Id::LayoutStart};
inline constexpr Key<int32_t> LayoutSpacing{Id::LayoutSpacing};

// Page containers.
inline constexpr Key<NavigationMode> Navigation{Id::Navigation};
inline constexpr Key<int32_t> TimerPeriod{Id::TimerPeriod};
inline constexpr Key<bool> ClipChildren{Id::ClipChildren};

// Horizontal lists and focus flow panels.
inline constexpr Key<bool> ActivateFocusedChild{Id::ActivateFocusedChild};
inline constexpr Key<bool> NoWrap{Id::NoWrap};
inline constexpr Key<int32_t> Placement{Id::Placement};

// Tree nodes.
inline constexpr Key<bool> Expandable{Id::Expandable};
inline constexpr Key<uint16_t> ExpandedIconId{Id::ExpandedIconId};
inline constexpr Key<uint16_t> CollapsedIconId{Id::CollapsedIconId};
inline constexpr Key<uint16_t> LeafIconId{Id::LeafIconId};
inline constexpr Key<uint16_t> TreeActionIconId{Id::TreeActionIconId};
inline constexpr Key<uint16_t> TreeActionHotIconId{Id::TreeActionHotIconId};

// Option-row buttons and item buttons.
inline constexpr Key<bool> BodyAutoSize{Id::BodyAutoSize};
inline constexpr Key<HorizontalLength> IconSize{Id::IconSize};
inline constexpr Key<HorizontalLength> ValueWidth{Id::ValueWidth};
inline constexpr Key<IconPlacement> IconPosition{Id::IconPosition};
inline constexpr Key<bool> ActivateOnFocus{Id::ActivateOnFocus};
inline constexpr Key<gfx::Color> TextBackground{Id::TextBackground};
inline constexpr Key<gfx::Color> FocusedTextBackground{Id::FocusedTextBackground};
inline constexpr Key<bool> ActivateUnfocusable{Id::ActivateUnfocusable};
inline constexpr Key<bool> ReportHover{Id::ReportHover};
inline constexpr Key<bool> TextAutoHeight{Id::TextAutoHeight};
inline constexpr Key<uint16_t> RemoveIconId{Id::RemoveIconId};
inline constexpr Key<uint16_t> RemoveHotIconId{Id::RemoveHotIconId};

// Edit boxes, value texts and title buttons.
inline constexpr Key<bool> CommitOnChange{Id::CommitOnChange};
inline constexpr Key<HorizontalLength> FixedHeight{Id::FixedHeight};
inline constexpr Key<HorizontalLength> TitleX{Id::TitleX};
inline constexpr Key<HorizontalLength> TitleY{Id::TitleY};

// Switches.
inline constexpr Key<int32_t> SwitchLabelMode{Id::SwitchLabelMode};
inline constexpr LookKey<Guid> SwitchOnFile{Id::SwitchOnFile, Id::FocusedSwitchOnFile,
                                            Id::DisabledSwitchOnFile, Id::HoverSwitchOnFile,
                                            Id::HoverFocusedSwitchOnFile};
inline constexpr LookKey<Guid> SwitchOffFile{Id::SwitchOffFile, Id::FocusedSwitchOffFile,
                                             Id::DisabledSwitchOffFile, Id::HoverSwitchOffFile,
                                             Id::HoverFocusedSwitchOffFile};
inline constexpr LookKey<Guid> SwitchOnSource{Id::SwitchOnSource, Id::FocusedSwitchOnSource,
                                              Id::DisabledSwitchOnSource, Id::HoverSwitchOnSource,
                                              Id::HoverFocusedSwitchOnSource};
inline constexpr LookKey<Guid> SwitchOffSource{Id::SwitchOffSource, Id::FocusedSwitchOffSource,
                                               Id::DisabledSwitchOffSource, Id::HoverSwitchOffSource,
                                               Id::HoverFocusedSwitchOffSource};
inline constexpr LookKey<uint16_t> SwitchOnId{Id::SwitchOnId, Id::FocusedSwitchOnId, Id::DisabledSwitchOnId,
                                              Id::HoverSwitchOnId, Id::HoverFocusedSwitchOnId};
inline constexpr LookKey<uint16_t> SwitchOffId{Id::SwitchOffId, Id::FocusedSwitchOffId,
                                               Id::DisabledSwitchOffId, Id::HoverSwitchOffId,
                                               Id::HoverFocusedSwitchOffId};

// Drop-downs and option lists.
inline constexpr Key<bool> ListFitsRows{Id::ListFitsRows};
inline constexpr Key<bool> KeepInside{Id::KeepInside};
inline constexpr Key<bool> CloseOnDrop{Id::CloseOnDrop};
inline constexpr Key<VerticalLength> OpenButtonHeight{Id::OpenButtonHeight};
inline constexpr Key<HorizontalLength> OpenButtonWidth{Id::OpenButtonWidth};
inline constexpr LookKey<gfx::Color> ListTextColor{Id::ListTextColor, Id::FocusedListTextColor, Id::None,
                                                   Id::HoverListTextColor, Id::None};
inline constexpr LookKey<gfx::Color> ListBackgroundColor{Id::ListBackgroundColor,
                                                         Id::FocusedListBackgroundColor, Id::None,
                                                         Id::HoverListBackgroundColor, Id::None};
inline constexpr LookKey<gfx::Color> RowTextColor{Id::RowTextColor, Id::FocusedRowTextColor, Id::None,
                                                  Id::HoverRowTextColor, Id::HoverFocusedRowTextColor};
inline constexpr LookKey<gfx::Color> RowBackgroundColor{Id::RowBackgroundColor, Id::FocusedRowBackgroundColor,
                                                        Id::None, Id::HoverRowBackgroundColor,
                                                        Id::HoverFocusedRowBackgroundColor};

// Dials.
inline constexpr Key<Guid> DialFaceFile{Id::DialFaceFile};
inline constexpr Key<Guid> DialNeedleFile{Id::DialNeedleFile};
inline constexpr Key<Guid> DialSecondNeedleFile{Id::DialSecondNeedleFile};
inline constexpr Key<int32_t> DialStartAngle{Id::DialStartAngle};
inline constexpr Key<int32_t> DialEndAngle{Id::DialEndAngle};
inline constexpr Key<Guid> DialFaceSource{Id::DialFaceSource};
inline constexpr Key<Guid> DialNeedleSource{Id::DialNeedleSource};
inline constexpr Key<Guid> DialSecondNeedleSource{Id::DialSecondNeedleSource};
inline constexpr Key<uint16_t> DialFaceId{Id::DialFaceId};
inline constexpr Key<uint16_t> DialNeedleId{Id::DialNeedleId};
inline constexpr Key<uint16_t> DialSecondNeedleId{Id::DialSecondNeedleId};

// Date and time pickers.
inline constexpr Key<HorizontalLength> PickerColumnWidth{Id::PickerColumnWidth};
inline constexpr Key<VerticalLength> PickerColumnHeight{Id::PickerColumnHeight};
inline constexpr LookKey<Guid> PickerUpFile{Id::PickerUpFile, Id::FocusedPickerUpFile, Id::None,
                                            Id::HoverPickerUpFile, Id::None};
inline constexpr LookKey<Guid> PickerDownFile{Id::PickerDownFile, Id::FocusedPickerDownFile, Id::None,
                                              Id::HoverPickerDownFile, Id::None};
inline constexpr LookKey<Guid> PickerSetFile{Id::PickerSetFile, Id::FocusedPickerSetFile, Id::None,
                                             Id::HoverPickerSetFile, Id::None};
inline constexpr LookKey<Guid> PickerCancelFile{Id::PickerCancelFile, Id::FocusedPickerCancelFile, Id::None,
                                                Id::HoverPickerCancelFile, Id::None};
inline constexpr LookKey<Guid> PickerUpSource{Id::PickerUpSource, Id::FocusedPickerUpSource, Id::None,
                                              Id::HoverPickerUpSource, Id::None};
inline constexpr LookKey<Guid> PickerDownSource{Id::PickerDownSource, Id::FocusedPickerDownSource, Id::None,
                                                Id::HoverPickerDownSource, Id::None};
inline constexpr LookKey<Guid> PickerSetSource{Id::PickerSetSource, Id::FocusedPickerSetSource, Id::None,
                                               Id::HoverPickerSetSource, Id::None};
inline constexpr LookKey<Guid> PickerCancelSource{Id::PickerCancelSource, Id::FocusedPickerCancelSource,
                                                  Id::None, Id::HoverPickerCancelSource, Id::None};
inline constexpr LookKey<uint16_t> PickerUpId{Id::PickerUpId, Id::FocusedPickerUpId, Id::None,
                                              Id::HoverPickerUpId, Id::None};
inline constexpr LookKey<uint16_t> PickerDownId{Id::PickerDownId, Id::FocusedPickerDownId, Id::None,
                                                Id::HoverPickerDownId, Id::None};
inline constexpr LookKey<uint16_t> PickerSetId{Id::PickerSetId, Id::FocusedPickerSetId, Id::None,
                                               Id::HoverPickerSetId, Id::None};
inline constexpr LookKey<uint16_t> PickerCancelId{Id::PickerCancelId, Id::FocusedPickerCancelId, Id::None,
                                                  Id::HoverPickerCancelId, Id::None};

// Fan curve charts and editors. The graph inside the margins is stretched with the screen along both axes,
// so the margins follow it: the top and bottom ones with the height.
inline constexpr Key<const PropertyBlock*> FanCurve{Id::FanCurve};
inline constexpr Key<HorizontalLength> ChartRightMargin{Id::ChartRightMargin};
inline constexpr Key<VerticalLength> ChartBottomMargin{Id::ChartBottomMargin};
inline constexpr Key<HorizontalLength> ChartLeftMargin{Id::ChartLeftMargin};
inline constexpr Key<VerticalLength> ChartTopMargin{Id::ChartTopMargin};
inline constexpr Key<ChartOptions> Chart{Id::Chart};
inline constexpr Key<gfx::Color> CurveColor{Id::CurveColor};

}  // namespace foyer::style
