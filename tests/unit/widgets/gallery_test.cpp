// One page with every widget in every state. With FOYER_GALLERY set to a folder, its pictures are kept there.
#include <cstdlib>

#include "engine/strings/hii_strings.h"
#include "pictures/turning_fan.h"
#include "pictures/widgets.h"
#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/flow/flow_panel.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/flow/reorderable_list.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/list_panel.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/text/tool_tip_box.h"
#include "toolkit/views/desktop_widget.h"
#include "toolkit/widgets/buttons/animated_image_button.h"
#include "toolkit/widgets/buttons/item_button.h"
#include "toolkit/widgets/buttons/option_row_button.h"
#include "toolkit/widgets/buttons/title_button.h"
#include "toolkit/widgets/buttons/title_widget.h"
#include "toolkit/widgets/displays/clock_widget.h"
#include "toolkit/widgets/displays/dial.h"
#include "toolkit/widgets/displays/image_widget.h"
#include "toolkit/widgets/displays/progress_bar.h"
#include "toolkit/widgets/edit_box.h"
#include "toolkit/widgets/options/drop_down.h"
#include "toolkit/widgets/pickers/date_picker.h"
#include "toolkit/widgets/pickers/time_picker.h"
#include "toolkit/widgets/shape.h"
#include "toolkit/widgets/shape_object.h"
#include "toolkit/widgets/switch.h"

namespace foyer {
namespace {

using namespace style;

// Shared by all widgets made through Place, which puts them after the position and before the
// widget's own properties.
constexpr WidgetProperty kCommonStyle[] = {
    Focusable(true),
    FontSize(14),
    TextColor(theme::kText),
    TextColor(Look::Focused, theme::kAccent),
    TextColor(Look::Hover, theme::kText),
    TextColor(Look::HoverFocused, theme::kAccent),
    TextColor(Look::Disabled, theme::kDisabledText),
    FillColor(theme::kSwitchTrack),
    FillColor(Look::Focused, theme::kSwitchTrack),
    FrameColor(theme::kSwitchOutline),
    FrameColor(Look::Focused, theme::kAccent),
    FrameColor(Look::Hover, theme::kText),
    FrameColor(Look::HoverFocused, theme::kAccent),
    FrameColor(Look::Disabled, theme::kSwitchDisabled),
};

// As a style sheet would give them.
const std::initializer_list<WidgetProperty> kButtonStyle = {BackgroundColor(theme::kSwitchTrack),
                                                            BackgroundColor(Look::Hover, theme::kSwitchOff),
                                                            TextX(10), TextAlignY(Alignment::Center)};
// Tabs centre their words both ways, whereas kButtonStyle starts them 10 from the left edge.
const std::initializer_list<WidgetProperty> kTabStyle = {
    BackgroundColor(theme::kSwitchTrack), BackgroundColor(Look::Hover, theme::kSwitchOff),
    TextAlignX(Alignment::Center), TextAlignY(Alignment::Center)};
// An edit box reads the first alignment as the vertical one.
const std::initializer_list<WidgetProperty> kEditBoxStyle = {MarginX(6), MarginY(3),
                                                             TextAlignX(Alignment::Center)};

// Builds whole pages of widgets and then checks the finished screen as one. OpenPage must come
// first, since it sets the page that Place falls back on; the Place functions then fill fixed
// areas of a 1024 by 768 design, and CheckAndKeep looks at the result. Areas are laid out by hand,
// so a widget that is moved or enlarged has to be checked against its neighbours' boxes.
class Gallery : public fake::WidgetTest, public testing::WithParamInterface<gfx::Point> {
 protected:
  // In pixels of the design.
  template <typename Widget>
  Widget* Place(const gfx::Rect& box, std::initializer_list<WidgetProperty> own = {},
                CView* parent = nullptr) {
    // The widget's own properties go in last, so that they follow the shared ones they replace: a
    // title button's FontSize(12) comes after the common FontSize(14).
    std::vector<WidgetProperty> all = {X(box.left), Y(box.top), Width(box.width()), Height(box.height())};
    all.insert(all.end(), std::begin(kCommonStyle), std::end(kCommonStyle));
    all.insert(all.end(), own);
    // Scaling happens here for the whole list, position included. Callers pass design pixels and
    // must not scale them beforehand, or the widget would be scaled twice.
    for (WidgetProperty& property : all) property = property.Scaled();
    auto* widget = MakeWidget<Widget>(parent ? parent : page_);
    widget->ApplyProperties(all);
    widget->SetState(WidgetState::Normal);
    widget->RegisterFocus();
    return widget;
  }

  template <typename Widget>
  static Widget* With(Widget* widget, ValueType type, BoundValue value, ValueDetails details = {}) {
    // The type and its details, such as the entries of a choice or the range of a number, are in
    // place before the value arrives.
    widget->SetValueType(type);
    widget->SetUserData(std::move(details));
    widget->SetData(std::move(value));
    return widget;
  }

  CDropDown* PlaceDropDown(int x, int y, const OptionData& options) {
    // The options travel as the value's details, and each drop-down made here is bound to the
    // number 1.
    return With(Place<CDropDown>(Box(x, y, 180, 32)), ValueType::Choice, BoundValue::Number(1), options);
  }

  // Fills one column with the same widgets in one look. Columns are 180 wide and start 200 apart,
  // so the fifth runs from 820 to 1000 and still fits the width of 1024. The rows end at 250,
  // above the open widgets that start at 280.
  void PlaceColumn(int x, Look look) {
    const auto number = BoundValue::Number;
    // Made outside the array because it needs SetSelected as well. It stands 30 to the right of
    // its unselected twin, which is 18 wide.
    auto* ticked = Place<CTitleWidget>(Box(x + 30, 200, 18, 18));
    ticked->SetSelected(true);
    const WidgetProperty hover_tint = BackgroundColor(Look::Hover, theme::kOptionHover);
    CWidgetBase* const widgets[] = {
        WithText(Place<CValueText>(Box(x, 10, 180, 20), {hover_tint}), kLookNames[look]),
        PlaceDropDown(x, 36, {.entries = {u"Auto", u"Enabled"}}),
        With(Place<CSwitch>(Box(x, 76, 86, 25)), ValueType::Boolean, number(1)),
        With(Place<CSwitch>(Box(x + 94, 76, 86, 25)), ValueType::Boolean, number(0)),
        With(Place<CSwitch>(Box(x, 110, 180, 25), {SwitchLabelMode(CSwitch::kPwmDcLabels)}),
             ValueType::Boolean, number(0)),
        Place<CClock>(Box(x, 150, 170, 36)),
        Place<CTitleWidget>(Box(x, 200, 18, 18)),
        ticked,
        With(Place<CProgressBar>(Box(x + 60, 202, 120, 14),
                                 {TextColor(theme::kAccent), BackgroundColor(theme::kSwitchTrack),
                                  BackgroundColor(Look::Disabled, theme::kSwitchOff)}),
             ValueType::Unsigned32, number(60)),
        WithText(Place<COptionRowItem>(Box(x, 228, 180, 22), {hover_tint}), u"Option row"),
    };
    // The handlers are called directly, so a whole column can look focused or hovered at once,
    // which one real focus and one pointer could not achieve. HoverFocused passes two of the tests
    // and gets both calls; Normal passes none and stays as Place left it.
    for (CWidgetBase* widget : widgets) {
      if (look == Look::Disabled) widget->SetState(WidgetState::Disabled);
      if (look == Look::Focused || look == Look::HoverFocused) widget->OnFocusGained();
      if (look == Look::Hover || look == Look::HoverFocused) widget->OnPointerOver({});
    }
  }

  void PlacePictures() {
    Place<CImageWidget>(Box(20, 600, 31, 31))->SetImageId(picture::kStillFan);
    // Gets no image id, so the page also shows this widget without a picture.
    Place<CImageWidget>(Box(60, 600, 31, 31));
    Place<CAnimatedImageButton>(Box(100, 600, 31, 31), {ImageId(picture::kSlowFan3)});
    WithText(Place<CTitleButton>(Box(140, 602, 60, 26), {BackgroundColor(theme::kSwitchTrack), FontSize(12)}),
             u"1.35V");
    // The dial sweeps 405 - 135 = 270 degrees. The end angle is given past 360 so that it stays
    // larger than the start.
    With(Place<CDial>(Box(810, 530, 200, 200),
                      {DialStartAngle(135), DialEndAngle(405), DialFaceId(picture::kDialFace),
                       DialNeedleId(picture::kDialNeedle), DialSecondNeedleId(picture::kDialHub)}),
         ValueType::Unsigned16, BoundValue::Number(600));
  }

  void PlaceContainers() {
    // The children are placed at 0, 0 because the container's layout decides where they go; only
    // their size counts.
    const auto fill = [this](CWidgetBase* container, int count, int width) {
      for (int i = 0; i < count; ++i) {
        WithText(Place<CTitleButton>(Box(0, 0, width, 30), {BackgroundColor(theme::kSwitchTrack)},
                                     container->GetBodyView()),
                 Format(u"Item %d", i));
      }
    };
    // Three buttons fit in a row, as 3 * 80 + 2 * 6 = 252 is within 270 and a fourth would need
    // 338. Seven buttons make three rows, 102 high within 110.
    fill(Place<CFlowPanel>(Box(220, 600, 270, 110), {LayoutSpacingX(6), LayoutSpacingY(6)}), 7, 80);
    // Eight rows need 8 * 30 + 7 * 6 = 282, about twice the height of 140, so this list is shown
    // with more than it can hold.
    fill(Place<CReorderableList>(Box(520, 600, 200, 140), {LayoutOrientation(LayoutParameters::kVertical),
                                                           LayoutSpacing(6), LayoutCrossExtra(16)}),
         8, 200);
    // The height of 0 is replaced by AutoHeight: a row of 30 with an inset of 7 above and below
    // gives 44, so the group ends at 759, just inside the page.
    auto* group = Place<CFocusFlowPanel>(
        Box(20, 715, 470, 0), {AutoHeight(true), LayoutInsetX(10), LayoutInsetY(7), LayoutSpacingX(10),
                               BackgroundColor(Look::Focused, theme::kOptionHover)});
    fill(group, 3, 100);
    group->OnEvent(ViewEvent::PointerEntered);
  }

  void PlaceOpenOnes() {
    // One reading of the clock serves the four pickers, so the closed and the open ones show the
    // same moment. Each kind is placed twice, and the second is opened by the Select action.
    efi::Time time{};
    gRT->GetTime(&time, nullptr);
    With(Place<CDatePicker>(Box(420, 280, 180, 24)), ValueType::Date, BoundValue::Time(time));
    With(Place<CDatePicker>(Box(420, 320, 180, 24)), ValueType::Date, BoundValue::Time(time))
        ->OnKeyAction(UiAction::Select);
    With(Place<CTimePicker>(Box(620, 280, 180, 24)), ValueType::Time, BoundValue::Time(time));
    With(Place<CTimePicker>(Box(620, 320, 180, 24),
                            {PickerColumnWidth(56), LayoutSpacingX(6), LayoutSpacingY(2)}),
         ValueType::Time, BoundValue::Time(time))
        ->OnKeyAction(UiAction::Select);
    PlaceDropDown(820, 280, {.entries = {u"A", u"B", u"[:S_07_R____]Stalled"}});
    PlaceDropDown(820, 320, {.entries = {u"A", u"[:C_05_FFFFE14D_FF4A3F00]Risky"}});

    OptionData options{.entries = {u"Auto", u"Manual", u"[:C_05_FFFFE14D_FF4A3F00]Risky"}};
    // Adds 22 speeds from 2133 to 4233 MHz to the three entries above, 25 in all, for a list that
    // is long. The option list and the drop-down below each get these same entries.
    for (int i = 0; i < 22; ++i) options.entries.push_back(Format(u"%d MHz", 2133 + 100 * i));
    With(Place<COptionList>(Box(220, 280, 180, 0)), ValueType::Choice, BoundValue::Number(4), options)
        ->ShowHighlight(true);
    // The key goes to whatever has the focus, so the drop-down must be focused before Enter can
    // open it.
    Focus(PlaceDropDown(20, 280, options));
    Press(u'\r');
    // Pointer positions are screen pixels and are scaled by hand. The point lies within the
    // drop-down's width, 20 to 200, and below its lower edge at 312, where the open list is.
    MoveTo({ScaleX(150), ScaleY(440)});
  }

  // The widgets that the first page leaves out, in every look.
  void PlaceSecondColumn(int x, Look look) {
    efi::Time time{};
    gRT->GetTime(&time, nullptr);
    const WidgetProperty hover_tint = BackgroundColor(Look::Hover, theme::kOptionHover);
    // An expandable node without children, to show the line by itself; PlaceSecondContainers
    // builds a filled tree.
    auto* tree =
        Place<CTreeNodeContainer>(Box(x, 250, 180, CTreeNodeContainer::kLineHeight), {Expandable(true)});
    // The date and time pickers share one row: 85 + 10 + 85 makes up the column's 180.
    CWidgetBase* const widgets[] = {
        WithText(Place<CValueText>(Box(x, 10, 180, 20), {hover_tint}), kLookNames[look]),
        WithText(Place<COptionRowButton>(Box(x, 40, 180, 30), kButtonStyle), u"Boot options"),
        WithText(Place<CItemButton>(Box(x, 80, 180, 30), kButtonStyle), u"UEFI: USB drive"),
        With(Place<CEditBox>(Box(x, 120, 180, 30), kEditBoxStyle), ValueType::Text,
             BoundValue::Text(u"Foyer"), LengthRange{0, 20}),
        WithText(Place<CTitleButton>(Box(x, 165, 180, 30), {BackgroundColor(theme::kSwitchTrack)}), u"Apply"),
        With(Place<CDatePicker>(Box(x, 205, 85, 24)), ValueType::Date, BoundValue::Time(time)),
        With(Place<CTimePicker>(Box(x + 95, 205, 85, 24)), ValueType::Time, BoundValue::Time(time)),
        WithText(tree, u"Processor"),
    };
    for (CWidgetBase* widget : widgets) {
      if (look == Look::Disabled) widget->SetState(WidgetState::Disabled);
      if (look == Look::Focused || look == Look::HoverFocused) widget->OnFocusGained();
      if (look == Look::Hover || look == Look::HoverFocused) widget->OnPointerOver({});
    }
  }

  void PlaceSecondContainers() {
    // Six tabs need 6 * 110 + 5 * 6 = 690 and the bar has 470, so it is drawn with tabs beyond its
    // edge.
    auto* tabs = Place<CHorizontalListContainer>(Box(20, 300, 470, 34), {LayoutSpacing(6)});
    for (const char16_t* title : {u"Main", u"Advanced", u"Monitor", u"Boot", u"Security", u"Save & Exit"}) {
      WithText(Place<COptionRowButton>(Box(0, 0, 110, 34), kTabStyle, tabs->GetBodyView()), title);
    }

    // Twelve rows of 30 need at least 360 in a height of 220, so this list overflows as well.
    auto* rows = Place<CVerticalListContainer>(Box(20, 350, 300, 220));
    for (int i = 0; i < 12; ++i) {
      WithText(Place<COptionRowButton>(Box(0, 0, 290, 30), kButtonStyle, rows->GetBodyView()),
               Format(u"Row %d", i + 1));
    }

    auto* nodes = Place<CVerticalListContainer>(Box(340, 350, 300, 220));
    // Adds a node to a list or to another node, since both take children through their body view.
    // AutoHeight lets a node grow beyond its one line when it is expanded.
    const auto node = [this](CWidgetBase* parent, std::u16string_view title, bool expandable) {
      auto* added =
          Place<CTreeNodeContainer>(Box(0, 0, 290, CTreeNodeContainer::kLineHeight),
                                    {AutoHeight(true), Expandable(expandable)}, parent->GetBodyView());
      WithText(added, title);
      return added;
    };
    CTreeNodeContainer* cpu = node(nodes, u"Processor", true);
    CTreeNodeContainer* power = node(cpu, u"Power management", true);
    node(power, u"Package power limit", false);
    node(cpu, u"Hyper-threading", false);
    node(nodes, u"Memory", true);
    // The two nodes with children are opened, while Memory stays closed, so both states are in the
    // picture.
    power->Expand();
    cpu->Expand();

    With(Place<CEditBox>(Box(660, 350, 160, 30), kEditBoxStyle), ValueType::Password,
         BoundValue::Text(u"secret"), LengthRange{0, 20});
    // The bound 200 is to be shown in hexadecimal, where it is C8.
    With(Place<CEditBox>(Box(840, 350, 160, 30), kEditBoxStyle), ValueType::Unsigned8,
         BoundValue::Number(200), NumberRange{0, 255, 1, NumberDisplay::Hexadecimal});
    constexpr Figure kFigures[] = {Figure::Line, Figure::Bar, Figure::BarFadingLeft, Figure::BarFadingRight,
                                   Figure::BarFadingOutwards};
    // These are not made through Place, so their position and size are scaled here. The five lines
    // start 14 apart, from 400 to 456, and end above the shape at 475.
    for (int i = 0; i < static_cast<int>(std::size(kFigures)); ++i) {
      CView* view = MakeWidget<CShapeObject>(page_, kFigures[i], Orientation::Horizontal)->GetView();
      view->SetPosition(ScaleX(660), ScaleY(400 + 14 * i));
      view->SetSize(ScaleX(340), ScaleY(6));
      view->SetColor(theme::kAccent);
    }
    Place<CShape>(Box(660, 475, 340, 2))->GetBodyView()->SetColor(theme::kText);

    // The desktop's own tool tip is positioned, filled and made visible directly, without waiting
    // for a pointer to rest on a row.
    CToolTipBox& tip = *GetDesktopWidget().GetToolTip();
    tip.GetView()->SetPosition(ScaleX(660), ScaleY(495));
    tip.GetView()->SetWidth(ScaleX(160));
    tip.SetText(u"Shows a hint for the row under the pointer.");
    tip.GetView()->SetVisible(true);

    auto* panel = Place<CListPanel>(Box(824, 540, 200, 160), {LayoutOrientation(LayoutParameters::kVertical),
                                                              LayoutStart(10), LayoutSpacing(5)});
    for (const char16_t* title : {u"Profile 1", u"Profile 2", u"Profile 3"}) {
      WithText(Place<COptionRowButton>(Box(0, 0, 200, 30), kButtonStyle, panel->GetBodyView()), title);
    }
    // The child at index 2 is the one labelled Row 3.
    Focus(rows->GetBodyView()->GetChildren()[2]->GetListener());
    // Brings the pointer to the upper right corner of the list panel, which slides in from there.
    // The wait that follows gives the movement time to finish before the picture is taken.
    MoveTo({ScaleX(1024) - 2, ScaleY(541)});
    Wait(Seconds(1));
  }

  void OpenPage() {
    RegisterOwnStrings();
    page_ = OpenDesktop(GetParam().x, GetParam().y);
    // Place uses page_ as the parent, so the container is first added to the desktop's view; page_
    // then changes to the container's body, where later widgets go.
    page_ = Place<CPageContainer>(Box(0, 0, 1024, 768), {BackgroundColor(theme::kPanel)})->GetBodyView();
  }

  void CheckAndKeep(const char* name) {
    if (const char* folder = std::getenv("FOYER_GALLERY"))
      SavePng(Format("%a/%a-%d.png", folder, name, GetParam().x));
    // The picture is saved before the checks, so it shows the page of a failing run too.
    for (const fake::VisibleText& text : Texts()) EXPECT_FALSE(text.cut) << testing::PrintToString(text.text);
    EXPECT_EQ(StrayPixels(), kNone);
  }

  // Indexed by look, so the names must stay in the order of the Look values.
  static constexpr PerLook<const char16_t*> kLookNames = {
      {u"Normal", u"Focused", u"Disabled", u"Hover", u"Hover and focused"}};
  CView* page_ = nullptr;
};

// PlaceOpenOnes goes last because it leaves a drop-down open with the pointer over it, and later
// key presses or moves could change that.
TEST_P(Gallery, NoTextIsCutAndNoPixelStrays) {
  OpenPage();
  for (const Look look : kAllLooks) PlaceColumn(20 + 200 * static_cast<int>(look), look);
  PlacePictures();
  PlaceContainers();
  PlaceOpenOnes();
  CheckAndKeep("widgets");
}

// The containers follow the columns because they finish by setting the focus and the pointer, on
// which the look of the row and the list panel depends.
TEST_P(Gallery, TheRestOfTheSetIsAsCleanlyDrawn) {
  OpenPage();
  for (const Look look : kAllLooks) PlaceSecondColumn(20 + 200 * static_cast<int>(look), look);
  PlaceSecondContainers();
  CheckAndKeep("widgets-more");
}

// The second screen is 1.875 times as wide as the design but only about 1.4 times as high, so
// mixing up the two scales would show.
INSTANTIATE_TEST_SUITE_P(Screens, Gallery, testing::Values(gfx::Point{1024, 768}, gfx::Point{1920, 1080}));

}  // namespace
}  // namespace foyer
