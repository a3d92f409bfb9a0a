/*
 * Drives the progress box through its open, update and close calls, as a download would, and reads
 * the text and the bar after each. Unlike a message box, a call may not wait for an answer, so
 * Call checks after each one that no dialog is left open. The handle filled in by the open call is
 * passed to the later ones.
 */
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

class ProgressBox : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenSetup();
  }

  // As the download does, through the POST services. Each call must come back by itself.
  Status Call(ProgressBoxAction action, size_t percent, void** box) {
    Status status = Status::NotStarted;
    Do([&] {
      status = PostServicesProgress(action, u"BIOS update", u"Downloading the image", nullptr, percent, box,
                                    nullptr);
    });
    // Both marks have to be clear again, or the next dialog would start in the state this call
    // left behind.
    EXPECT_FALSE(gModalSingleRound);
    EXPECT_FALSE(gDialogOpen);
    return status;
  }
};

TEST_F(ProgressBox, ShowsThePercentAndDotsOnceDoneAndEachCallReturns) {
  void* box = nullptr;
  ASSERT_EQ(Call(ProgressBoxAction::Open, 0, &box), Status::Success);
  EXPECT_NE(box, nullptr);
  EXPECT_TRUE(Shows(u"Downloading the image"));
  const GuiNode* bar = FindNodeById(*CurrentRun().gProgressBoxRoot, ProgressElement::Bar);
  ASSERT_TRUE(bar);

  // The text stops at 99%, while the bar gets the true number. The first update at 100 shows no
  // dots, the next three add one each, and the fifth starts again without any.
  for (const auto& [percent, text] : {std::pair<size_t, const char16_t*>{0, u"Progress: 0%"},
                                      {98, u"Progress: 98%"},
                                      {99, u"Progress: 99%"},
                                      {100, u"Progress: 99%"},
                                      {100, u"Progress: 99%."},
                                      {100, u"Progress: 99%.."},
                                      {100, u"Progress: 99%..."},
                                      {100, u"Progress: 99%"}}) {
    ASSERT_EQ(Call(ProgressBoxAction::Update, percent, &box), Status::Success);
    const auto shown = FindText(text);
    ASSERT_TRUE(shown) << percent;
    // Compared in full, because "Progress: 99%" is also the beginning of the dotted texts.
    EXPECT_EQ(shown->text, text);
    EXPECT_EQ(static_cast<CWidgetBase*>(bar->widget())->GetData().number(), percent);
  }
  Call(ProgressBoxAction::Update, 40, &box);
  EXPECT_TRUE(SavePng(PicturePath("progress_box")));

  // An update without a handle is refused but does not end the box, which the next call still
  // closes.
  EXPECT_EQ(Call(ProgressBoxAction::Update, 50, nullptr), Status::Unsupported);
  EXPECT_EQ(Call(ProgressBoxAction::Close, 0, &box), Status::Success);
  EXPECT_TRUE(PageShown());
}

TEST_F(ProgressBox, NeedsAConsole) {
  // Taken away after SetUp has brought up the screen, so the refusal comes from the open call
  // itself and the page stays shown.
  gST->con_out = nullptr;
  void* box = nullptr;
  EXPECT_EQ(Call(ProgressBoxAction::Open, 0, &box), Status::NotReady);
  EXPECT_TRUE(PageShown());
}

}  // namespace
}  // namespace foyer
