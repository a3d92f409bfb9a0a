/*
 * Tests the clock and the date and time pickers on a page of a desktop. The fixture gives a picker
 * 7 March 2019, 23:00, and the focus, and its owner records the events that the widget sends.
 * Enter starts the editing, keys or clicks change a field, and a second Enter or the Set button
 * commits the value in an Activated event.
 */
#include "engine/strings/hii_strings.h"
#include "platform/uefi/services.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/widgets/displays/clock_widget.h"
#include "toolkit/widgets/pickers/date_picker.h"
#include "toolkit/widgets/pickers/time_picker.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using Code = WidgetEventCode;
using enum ScanCode;

efi::Time MakeTime(uint16_t year, uint8_t month, uint8_t day, uint8_t hour = 0, uint8_t minute = 0,
                   uint8_t second = 0) {
  efi::Time time{};
  std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second) =
      std::tie(year, month, day, hour, minute, second);
  return time;
}

class Calendar : public fake::WidgetTest {
 protected:
  Calendar() {
    RegisterOwnStrings();
    page_ = Add<CPageContainer>(OpenDesktop(), Box(0, 0, 1024, 768))->GetBodyView();
  }

  template <typename Picker>
  Picker* AddPicker(ValueType type) {
    auto* picker = Add<Picker>(page_, Box(100, 100, 240, 30), {style::Focusable(true)});
    owner_.Own(picker);
    picker->SetValueType(type);
    picker->SetData(BoundValue::Time(MakeTime(2019, 3, 7, 23, 0, 0)));
    Focus(picker);
    return picker;
  }

  CView* page_;
};

TEST_F(Calendar, ClockRollsOverAndDrawsOnlyWhatChanges) {
  efi::Time time = MakeTime(2019, 3, 7, 23, 59, 55);
  gRT->SetTime(&time);
  auto* clock = Add<CClock>(page_, Box(100, 100, 170, 36));
  owner_.Own(clock);
  Settle();
  EXPECT_TRUE(Shows(u"03/07/2019") && Shows(u"23:59") && Shows(u"Thursday"));
  // Forgets what the first drawing sent, so that the counts below hold later changes alone.
  TakePixelsSent();
  // At 23:59:58 the text, which has no seconds, is still the same; at 00:00:01 the date, the time
  // and the weekday have changed.
  Wait(fake::Milliseconds(3000));
  EXPECT_EQ(TakePixelsSent(), 0u);
  Wait(fake::Milliseconds(3000));
  EXPECT_TRUE(Shows(u"03/08/2019") && Shows(u"00:00") && Shows(u"Friday"));
  EXPECT_LE(TakePixelsSent(), 170u * 36);

  Click(clock->GetView());
  Click({260, 108});
  Press(u'\r');
  EXPECT_EQ(owner_.Take(Code::Activated).size(), 3u);
}

TEST_F(Calendar, DatePickerCommitsOnlyDatesThatExist) {
  // Editing begins at the day; Right leads to the month and Left to the year. January 31 becomes
  // February 28 when the month goes up. Fields wrap round: the day from 1 down to 29 in February
  // 2024, the year from 2100 up to 1990. A day or month of 0 is committed as 1.
  const struct {
    efi::Time from;
    std::vector<ScanCode> keys;
    std::u16string_view committed;
  } cases[] = {
      {MakeTime(2023, 1, 31), {Right, Up}, u"02/28/2023"},
      {MakeTime(2024, 2, 1), {Down}, u"02/29/2024"},
      {MakeTime(2000, 2, 28), {Up}, u"02/29/2000"},
      {MakeTime(2100, 2, 1), {Down}, u"02/28/2100"},
      {MakeTime(2100, 4, 30), {Up, Left, Up}, u"04/01/1990"},
      {MakeTime(2150, 0, 0), {Left, Down}, u"01/01/2149"},
  };
  auto* picker = AddPicker<CDatePicker>(ValueType::Date);
  for (const auto& test : cases) {
    picker->SetData(BoundValue::Time(test.from));
    Press(u'\r');
    for (const ScanCode key : test.keys) Press(key);
    Press(u'\r');
    EXPECT_EQ(ValueToText(owner_.Take(Code::Activated).at(0).value, ValueType::Date), test.committed);
    EXPECT_TRUE(Shows(test.committed));
    EXPECT_EQ(Focused(), picker);
  }
}

TEST_F(Calendar, TimePickerIsSetOrLeftInEveryWay) {
  auto* picker = AddPicker<CTimePicker>(ValueType::Time);
  Press(u'\r');
  Press(Up);
  Press(Escape);
  // A Timer event comes at the start and at the end of editing. Escape, like the click elsewhere
  // below, commits nothing.
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Timer, Code::Timer));
  Press(u'\r');
  Click({900, 600});
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Timer, Code::Timer));
  Press(u'\r');
  Click(u"Cancel");
  EXPECT_TRUE(owner_.Take(Code::Activated).at(0).value.empty());
  EXPECT_TRUE(Shows(u"23:00:00"));

  Press(u'\r');
  // The columns are equally wide. A click above the hour takes 23 on to 00, and one below the
  // seconds, two columns to the right, takes 00 back to 59.
  const gfx::Rect hour = FindText(u" 23 ")->label->GetView()->GetBounds();
  Click(hour.Translated(0, -25));
  Click(hour.Translated(2 * hour.width(), 25));
  Click(u"Set");
  EXPECT_THAT(owner_.TakeCodes(), ElementsAre(Code::Timer, Code::Activated, Code::Timer));
  EXPECT_TRUE(Shows(u"00:00:59"));
  // Setting the time keeps the date that came with it.
  EXPECT_EQ(picker->GetData().time()->year, 2019);
  EXPECT_EQ(StrayPixels(), kNone);

  owner_.on_event = [&](WidgetEvent& event) {
    // The picker is removed while it is still sending its event.
    if (event.code == Code::Activated) page_->RemoveChild(picker->GetView());
  };
  Type(u"\r\r");
  EXPECT_FALSE(Shows(u"00:00:59"));
}

}  // namespace
}  // namespace foyer
