// Rows of another driver's form: its callback questions call it, and its refusal puts the row back.
#include "engine/forms/package_queue.h"
#include "engine/forms/page_lookup.h"
#include "engine/state.h"
#include "engine/values/question_values.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/widget_events.h"
#include "frontend/dialogs/save_review.h"
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "tests/support/firmware/hii.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/frontend/page_test.h"

namespace foyer {
namespace {

using namespace fake::forms;
using testing::Contains;
using testing::Field;
using testing::IsEmpty;

constexpr Guid kFanSet = "5A3C1E27-8B4D-4F60-9D21-7E0B6A4C3F18"_guid;
constexpr uint16_t kBlockSize = 16;
constexpr uint16_t kFanMode = 1;
constexpr uint16_t kFanSpeed = 2;
constexpr StringId kFormTitle = 1;
constexpr StringId kPrompt = 2;
constexpr StringId kQuiet = 3;
constexpr StringId kTurbo = 4;
constexpr StringId kSpeedPrompt = 5;

class DriverPages : public EnginePageTest {
 protected:
  void SetUp() override {
    OpenDesktop();
    driver_.Publish(forms_, {{kFormTitle, u"Fans"},
                             {kPrompt, u"Fan Mode"},
                             {kQuiet, u"Quiet"},
                             {kTurbo, u"Turbo"},
                             {kSpeedPrompt, u"Fan Speed"}});
    fake::StartEngine();
    PageRecord* page = FindPageByHandleAndForm(driver_.hii_handle, 1);
    Require(page, "the driver's form was not bound");
    Show(*page);
    driver_.calls.clear();
  }

  // Chooses the option as the drop-down reports it.
  void Choose(uint64_t index) {
    GuiNode& mode = Row(u"Fan Mode");
    WidgetEvent chosen{.code = WidgetEventCode::Activated, .value = BoundValue::Number(index)};
    OnWidgetEvent(mode.descriptor.get(), chosen);
    Settle();
  }

  const Bytes forms_ = FormSet(
      kFanSet, {VarStore(1, kFanSet, "Fans", kBlockSize),
                Form(1, {OneOf({.id = kFanMode, .flags = efi::kIfrFlagCallback, .prompt = kPrompt},
                               {Option(kQuiet, 0), Option(kTurbo, 1)}),
                         // Turbo only once the mode is no longer quiet.
                         OneOf({.id = kFanSpeed, .offset = 1, .prompt = kSpeedPrompt},
                               {Option(kQuiet, 0), SuppressIf(EqIdVal(kFanMode, 0), Option(kTurbo, 1))})})});
  fake::FormDriver driver_{Bytes(kBlockSize)};
};

// Many drivers publish their forms again, unchanged, from their callbacks: the rows stay as they stand, and
// show what the driver's texts say now.
TEST_F(DriverPages, FormsPublishedAgainUnchangedKeepTheirRowsAndShowNewTexts) {
  const GuiNode* row = &Row(u"Fan Mode");
  const ControlRecord* control = row->descriptor->control;
  fake::gPackageLists[driver_.hii_handle].languages.front().texts[kPrompt] = u"Fan Profile";
  driver_.Replace(forms_);
  EXPECT_TRUE(ProcessPackageNotifyQueue());
  Settle();
  EXPECT_EQ(&Row(u"Fan Profile"), row);
  EXPECT_EQ(row->descriptor->control, control);
  EXPECT_TRUE(Shows(u"Fan Profile"));
  EXPECT_FALSE(Shows(u"Fan Mode"));
}

TEST_F(DriverPages, ACallbackQuestionCallsItsDriver) {
  driver_.on_callback = [](auto&, auto&, auto&) { return Status::Success; };
  Choose(1);
  EXPECT_THAT(driver_.calls, Contains(Field(&fake::FormDriver::Call::action, efi::BrowserAction::Changing)));
  EXPECT_EQ(Value(Row(u"Fan Mode")), 1U);
  EXPECT_TRUE(Shows(u"Turbo"));
}

TEST_F(DriverPages, AFailingCallbackRestoresTheRow) {
  driver_.on_callback = [](auto&, auto&, auto&) { return Status::DeviceError; };
  Choose(1);
  EXPECT_FALSE(driver_.calls.empty());
  EXPECT_EQ(Value(Row(u"Fan Mode")), 0U);
  EXPECT_EQ(Row(u"Fan Mode").descriptor->display.number(), 0U);
  EXPECT_TRUE(Shows(u"Quiet"));
  EXPECT_FALSE(Shows(u"Turbo"));
}

// Building a page reads a one-of's options for its text, its value and its list: one build makes them once,
// unless a condition decides on them, or a driver is called between the reads.
TEST_F(DriverPages, APageBuildMakesAOneOfsUnconditionalOptionsOnce) {
  GuiNodeDescriptor& mode = *Row(u"Fan Mode").descriptor;
  GuiNodeDescriptor& speed = *Row(u"Fan Speed").descriptor;
  const auto made_anew = [](GuiNodeDescriptor& descriptor) {
    const OptionVector* before = descriptor.options.get();
    BuildOptionVector(descriptor);
    return descriptor.options.get() != before;
  };
  {
    const OptionReadScope build;
    EXPECT_TRUE(made_anew(mode));
    EXPECT_FALSE(made_anew(mode));
    BuildOptionVector(speed);
    EXPECT_EQ(speed.options->items.size(), 1U);
    ASSERT_EQ(WriteQuestionNumber(mode.control->variable, 0, 1, 1), Status::Success);
    EXPECT_TRUE(made_anew(speed)) << "its options' conditions are asked again";
    EXPECT_EQ(speed.options->items.size(), 2U);
    {
      const EngineModeScope call(EngineMode::DriverCall);
      EXPECT_TRUE(made_anew(mode));
      EXPECT_TRUE(made_anew(mode)) << "a driver being called may change its forms between two reads";
    }
    EXPECT_TRUE(made_anew(mode)) << "a driver called meanwhile may have changed its forms";
    EXPECT_FALSE(made_anew(mode));
  }
  EXPECT_TRUE(made_anew(mode)) << "nothing is kept for the next build";
  const OptionReadScope next;
  EXPECT_TRUE(made_anew(mode));
}

// A network card's ROM keeps its settings as names and values, and may hold none yet.
class NameValuePages : public EnginePageTest {
 protected:
  static constexpr Guid kCardSet = "2B7E4C19-5D3A-4F86-A0C1-93E5D7B2F468"_guid;
  static constexpr StringId kHostPrompt = 2, kHostName = 3, kSizePrompt = 4;

  void SetUp() override {
    OpenDesktop();
    driver_.Publish(
        FormSet(
            kCardSet,
            {NameValueStore(2, kCardSet),
             Form(1,
                  {String({.id = 1, .offset = kHostName, .store = 2, .prompt = kHostPrompt}, 16),
                   Numeric({.id = 2, .offset = efi::kIfrNoVarOffset, .store = 0, .prompt = kSizePrompt})})}),
        {{kFormTitle, u"Card"}, {kHostPrompt, u"Host Name"}, {kHostName, u"host"}, {kSizePrompt, u"Size"}});
    fake::StartEngine();
    PageRecord* page = FindPageByHandleAndForm(driver_.hii_handle, 1);
    Require(page, "the driver's form was not bound");
    Show(*page);
  }

  // It answers every request with the header alone.
  fake::FormDriver driver_;
};

TEST_F(NameValuePages, AStringThatItsDriverHoldsNoValueForIsTypedAndReviewed) {
  GuiNode& host = Row(u"Host Name");
  Focus(host);
  Type(u"pxe");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"pxe"));
  const auto slice = GetControlStorage(*host.descriptor->control);
  ASSERT_TRUE(slice);
  Bytes value(slice->width);
  ASSERT_FALSE(IsError(ReadQuestionValue(slice->variable, slice->offset, value)));
  EXPECT_EQ(ByteReader(value).Utf16Z(), u"pxe");
  EXPECT_THAT(BuildChangeList(), Contains(u"Host Name []->[pxe]"));
}

// A question that names no store holds a value only for its driver's callbacks, which no save keeps.
TEST_F(NameValuePages, AQuestionWithoutStorageIsNotReviewed) {
  GuiNode& size = Row(u"Size");
  Focus(size);
  Type(u"40");
  Press(u'\r');
  EXPECT_EQ(Value(size), 40U);
  EXPECT_THAT(BuildChangeList(), IsEmpty());
}

}  // namespace
}  // namespace foyer
