// The board's own forms as pages of rows: shown, and changed by keys into the engine's working values.
#include "engine/state.h"
#include "frontend/binding/item_rows.h"
#include "platform/base/panic.h"
#include "tests/support/board_forms.h"
#include "tests/support/forms/form_driver.h"
#include "tests/unit/frontend/page_test.h"

namespace foyer {
namespace {

constexpr uint16_t kMainForm = 10004;
constexpr uint16_t kSataForm = 10043;
constexpr uint16_t kOnboardForm = 10044;

// Drives real setup pages without a fixed element table: a form number is looked up among the
// pages the engine holds, and rows are then found by their prompt text. SetUp therefore has to
// install the forms and start the engine before a test calls ShowForm.
class BoardPages : public EnginePageTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    OpenDesktop();
    fake::StartEngine();
  }

  // Stops through Require when no page has the number, so a wrong form number is reported here and
  // not as a null page being dereferenced.
  GuiNode& ShowForm(uint16_t form) {
    PageRecord* page = FindSetupPageById(form);
    Require(page, "the board has no such form");
    return Show(*page);
  }
};

TEST_F(BoardPages, TheMainPageShowsItsRowsAndTheirValues) {
  ShowForm(kMainForm);
  for (const std::u16string_view text :
       {u"BIOS Information", u"System Information", u"Processor", u"Security"})
    EXPECT_TRUE(Shows(text)) << std::string(text.begin(), text.end());
  EXPECT_FALSE(Shows(u"User")) << "the row for the user password holder is hidden";
  EXPECT_EQ(Row(u"Access Level", ElementKind::RowTitle).widget()->GetState(), WidgetState::Normal);
  EXPECT_TRUE(SavePng(PicturePath("frontend_main_page")));
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(BoardPages, ASwitchHidesOneRowAndGreysAnotherAtOnce) {
  ShowForm(kSataForm);
  GuiNode& controller = Row(u"SATA Controller");
  // The nodes are fetched once and read again after both key presses, so the switch has to change
  // the rows in place; a rebuilt page would leave these references dangling.
  GuiNode& smart = Row(u"SMART Self Test");
  GuiNode& hot_plug = Row(u"Port 1 Hot Plug");
  ASSERT_EQ(Value(controller), 1U);
  ASSERT_EQ(smart.widget()->GetState(), WidgetState::Normal);
  ASSERT_TRUE(hot_plug.view->GetVisible());

  Focus(controller);
  Press(u'\r');
  EXPECT_EQ(Value(controller), 0U);
  EXPECT_EQ(smart.widget()->GetState(), WidgetState::Disabled);
  EXPECT_FALSE(hot_plug.view->GetVisible());
  EXPECT_FALSE(Shows(u"Port 1 Hot Plug"));
  EXPECT_TRUE(Shows(u"SMART Self Test"));

  Press(u'\r');
  EXPECT_EQ(Value(controller), 1U);
  EXPECT_EQ(smart.widget()->GetState(), WidgetState::Normal);
  EXPECT_TRUE(Shows(u"Port 1 Hot Plug"));
}

TEST_F(BoardPages, AHexadecimalNumberIsTypedIntoTheWorkingValues) {
  ShowForm(kOnboardForm);
  GuiNode& address = Row(u"SMBus Slave Address");
  EXPECT_EQ(address.value_type, ValueType::Unsigned8);
  EXPECT_EQ(Value(address), 0x1FU);
  EXPECT_TRUE(Shows(u"1F"));
  Focus(address);
  // Two backspaces remove the two digits of 1F. The typed 20 is then read as hexadecimal, so Enter
  // stores 0x20, which is 32 and not 20.
  Press(u'\b');
  Press(u'\b');
  Type(u"20");
  Press(u'\r');
  EXPECT_EQ(Value(address), 0x20U);
  EXPECT_TRUE(Shows(u"20"));
  EXPECT_TRUE(gValuesModified);
}

}  // namespace
}  // namespace foyer
