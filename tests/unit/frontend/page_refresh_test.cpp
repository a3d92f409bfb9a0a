// Rows that follow the machine while their page is shown: one row per boot option, and questions that are
// read again every second or when their driver signals.
#include "engine/forms/page_lookup.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/item_rows.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/base/panic.h"
#include "platform/uefi/event.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "tests/support/board_forms.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/frontend/page_test.h"

namespace foyer {
namespace {

using testing::ElementsAre;

constexpr uint16_t kBootForm = 10015;
// These are values for a load option's attribute word, where bit 0 marks the option as active.
constexpr uint32_t kActive = 1;
constexpr uint32_t kInactive = 0;

// The prompts of the page's replicated rows, in the order in which they stand.
std::vector<std::string> ReplicaPrompts(GuiNode& page) {
  // Walks the direct children of the shown subpage and skips rows that did not come from a
  // template, such as headings. The prompt is taken from the replica's own control, so numbered
  // copies give different texts.
  std::vector<std::string> prompts;
  for (const auto& row : FindShownSubpage(page)->children) {
    if (!row->descriptor || !row->descriptor->replica) continue;
    const ControlRecord& control = *row->descriptor->replica;
    const std::u16string text = HiiText(control.hii_handle, control.prompt);
    // Narrows each UTF-16 unit to one char, which keeps the text intact for ASCII prompts such as
    // those compared here.
    prompts.emplace_back(text.begin(), text.end());
  }
  return prompts;
}

class BootOptionRows : public EnginePageTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    OpenDesktop();
    // The options are written before the engine starts, so the page that is looked up and shown
    // afterwards already has three of them to list.
    SetBootOptions({kActive, kActive, kActive});
    fake::StartEngine();
    page_record_ = FindSetupPageById(kBootForm);
    Require(page_record_, "the board has no boot page");
    Show(*page_record_);
  }

  // Options 1, 2, ... with these attributes, in that order; the ones beyond them are gone.
  static void SetBootOptions(std::initializer_list<uint32_t> attributes) {
    OptionOrder order;
    uint16_t number = 1;
    for (const uint32_t attribute : attributes) {
      const DevicePath path = DevicePath().WithFile(Format(u"%d.efi", number));
      // Follows the layout of a UEFI load option: 32-bit attributes, 16-bit byte length of the
      // device path, zero-terminated UTF-16 description, then the path itself. Option 1 gets the
      // path "1.efi" and the name "Option 1".
      ByteWriter option;
      option.U32(attribute).U16(static_cast<uint16_t>(path.bytes().size()));
      option.Utf16Z(Format(u"Option %d", number)).Bytes(path.bytes());
      const std::u16string name = Format(u"Boot%04X", number);
      WriteVariable({name.c_str(), efi::kGlobalVariableGuid}, kStoredRuntime, option.Take());
      order.push_back(number++);
    }
    // Deletes the four numbers after the last one written. With one attribute, number ends at 2
    // and Boot0002 to Boot0005 go, so a single call can shrink the list by at most four options.
    for (uint16_t gone = number; gone < number + 4; ++gone) {
      const std::u16string name = Format(u"Boot%04X", gone);
      DeleteVariable({name.c_str(), efi::kGlobalVariableGuid});
    }
    // The order matters: the stored order is written first, then the options are read from the
    // variables, and the boot order is rebuilt last from what was read.
    WriteStoredOrder(kBootOrderVariable, order);
    Require(EnumerateLoadOptions() == Status::Success, "the options were not read");
    RebuildBootOrder();
  }

  // What setup does when the options changed under a shown page.
  void Rebuild() {
    // The cached variables are refreshed before the rows are replicated, since stale values would
    // give the old number of rows. RefreshNodeTree then brings the widgets in line with the
    // changed nodes.
    RefreshCachedVariable(var::kBootManager);
    RefreshCachedVariable(var::kBootNowCount);
    // A failed ASSERT in a helper returns from the helper alone, so the test would go on with its
    // own checks after reporting it.
    ASSERT_TRUE(RebuildReplicatedRows(*page_, *page_record_));
    RefreshNodeTree(*page_);
    Settle();
  }

  PageRecord* page_record_ = nullptr;
};

TEST_F(BootOptionRows, EachOptionHasARowInEachList) {
  // Three options give six rows: the numbered priorities come first, then the override list with
  // the options' own names.
  EXPECT_THAT(ReplicaPrompts(*page_), ElementsAre("Boot Option #1", "Boot Option #2", "Boot Option #3",
                                                  "Option 1", "Option 2", "Option 3"));
  EXPECT_TRUE(Shows(u"Boot Option #3"));
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(BootOptionRows, TheRowsGrowAndShrinkInTheirPlace) {
  // True if both texts are on the screen and the upper one ends no lower than the other begins. A
  // missing text gives false, so the check fails instead of reading an empty result.
  const auto above = [](std::u16string_view upper, std::u16string_view lower) {
    const auto a = FindText(upper);
    const auto b = FindText(lower);
    return a && b && a->rect.bottom <= b->rect.top;
  };
  // A disabled option keeps its place in the order, but cannot be booted now.
  SetBootOptions({kActive, kActive, kActive, kInactive});
  Rebuild();
  EXPECT_THAT(ReplicaPrompts(*page_), ElementsAre("Boot Option #1", "Boot Option #2", "Boot Option #3",
                                                  "Boot Option #4", "Option 1", "Option 2", "Option 3"));
  // The headings around the list show that the new row was inserted within its own group and not
  // added at the end of the page.
  EXPECT_TRUE(above(u"Boot Option Priorities", u"Boot Option #1"));
  EXPECT_TRUE(above(u"Boot Option #4", u"Delete Boot Option"));
  EXPECT_EQ(StrayPixels(), kNone);

  // Goes from four options to one, so both lists must drop rows and the headings below must move
  // up without leaving pixels behind.
  SetBootOptions({kActive});
  Rebuild();
  EXPECT_THAT(ReplicaPrompts(*page_), ElementsAre("Boot Option #1", "Option 1"));
  EXPECT_FALSE(Shows(u"Boot Option #2"));
  EXPECT_TRUE(above(u"Boot Option #1", u"Delete Boot Option"));
  EXPECT_TRUE(above(u"Boot Override", u"Option 1"));
  EXPECT_EQ(StrayPixels(), kNone);
}

using namespace fake::forms;

constexpr Guid kSensorSet = "2F8E4A61-3C0B-4D7E-9A15-6B2C8D0E4F93"_guid;
constexpr Guid kSensorGroup = "8C1D5E72-4A3F-4B60-8E29-1F7A6C3D5B04"_guid;
constexpr uint16_t kBlockSize = 8;
constexpr uint16_t kTimedQuestion = 1;
constexpr uint16_t kGroupQuestion = 2;
constexpr uint16_t kTimedOffset = 0;
constexpr uint16_t kGroupOffset = 1;
constexpr StringId kTimedPrompt = 3;
constexpr StringId kGroupPrompt = 4;
constexpr uint8_t kEverySecond = 1;

// Publishes one numeric that carries a refresh interval and one that belongs to a refresh group.
// The driver publishes before the engine starts, so its form can be found by handle and form
// number when the page is shown.
class LiveQuestions : public EnginePageTest {
 protected:
  void SetUp() override {
    OpenDesktop();
    const Code refresh = Op(efi::IfrOp::Refresh, ByteWriter().U8(kEverySecond));
    driver_.Publish(
        FormSet(kSensorSet,
                {VarStore(1, kSensorSet, "Sensors", kBlockSize),
                 Form(1, {Numeric({.id = kTimedQuestion, .offset = kTimedOffset, .prompt = kTimedPrompt},
                                  refresh, 0, 255),
                          Numeric({.id = kGroupQuestion, .offset = kGroupOffset, .prompt = kGroupPrompt},
                                  RefreshGroup(kSensorGroup), 0, 255)})}),
        {{kTimedPrompt, u"Fan Speed"}, {kGroupPrompt, u"Pump Speed"}});
    fake::StartEngine();
    PageRecord* page = FindPageByHandleAndForm(driver_.hii_handle, 1);
    Require(page, "the driver's form was not bound");
    Show(*page);
  }

  // Backs both questions, one byte each. Tests write to it directly, so a new value reaches the
  // page only when the question is read again.
  fake::FormDriver driver_{Bytes(kBlockSize)};
};

TEST_F(LiveQuestions, AQuestionWithARefreshIntervalIsReadEverySecond) {
  // The references are taken before the wait and used after it, which holds as long as the refresh
  // updates these rows in place.
  GuiNode& fan = Row(u"Fan Speed");
  GuiNode& pump = Row(u"Pump Speed");
  driver_.block[kTimedOffset] = 42;
  driver_.block[kGroupOffset] = 17;
  Wait(Seconds(1));
  Settle();
  EXPECT_EQ(Value(fan), 42U);
  EXPECT_TRUE(Shows(u"42"));
  EXPECT_EQ(Value(pump), 0U) << "a group question waits for its signal";

  // A second change shows that the interval repeats. The old 42 must also vanish, so the new text
  // replaces it and is not drawn over it.
  driver_.block[kTimedOffset] = 43;
  Wait(Seconds(1));
  Settle();
  EXPECT_TRUE(Shows(u"43"));
  EXPECT_FALSE(Shows(u"42"));
}

TEST_F(LiveQuestions, AQuestionOfARefreshGroupShowsItsValueAfterTheSignal) {
  GuiNode& pump = Row(u"Pump Speed");
  // The block changes before the signal, so the read that the signal causes finds 17.
  driver_.block[kGroupOffset] = 17;
  SignalEventGroup(kSensorGroup);
  Wait(Seconds(1));
  Settle();
  EXPECT_EQ(Value(pump), 17U);
  EXPECT_TRUE(Shows(u"17"));
}

TEST_F(LiveQuestions, TheRefreshWaitsWhileADateOrTimePickerIsOpen) {
  // Clearing the flag by hand stands in for an open picker. The wait of two seconds spans two
  // intervals, so a timer that ignored the flag would have shown 42.
  CurrentRun().gTimedRefreshEnabled = false;
  driver_.block[kTimedOffset] = 42;
  Wait(Seconds(2));
  Settle();
  EXPECT_FALSE(Shows(u"42"));
  CurrentRun().gTimedRefreshEnabled = true;
  // The value is still in the block, so one more interval is enough to show it without another
  // write.
  Wait(Seconds(1));
  Settle();
  EXPECT_TRUE(Shows(u"42"));
}

}  // namespace
}  // namespace foyer
