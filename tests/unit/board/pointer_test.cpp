#include <gmock/gmock.h>

#include "board/pointer/pointer_queue.h"

namespace board {
namespace {

using foyer::Bytes;
using enum foyer::PointerButton;

// A wireless receiver: media keys in report 3, and in report 2 a mouse with five buttons and 12-bit axes.
const Bytes kReceiver = {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x03, 0x75, 0x10, 0x95, 0x02, 0x19,
                         0x01, 0x2A, 0xFF, 0x02, 0x81, 0x00, 0xC0, 0x05, 0x01, 0x09, 0x02, 0xA1, 0x01,
                         0x85, 0x02, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15,
                         0x00, 0x25, 0x01, 0x95, 0x05, 0x75, 0x01, 0x81, 0x02, 0x95, 0x03, 0x81, 0x01,
                         0x05, 0x01, 0x16, 0x01, 0xF8, 0x26, 0xFF, 0x07, 0x75, 0x0C, 0x95, 0x02, 0x09,
                         0x30, 0x09, 0x31, 0x81, 0x06, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01,
                         0x09, 0x38, 0x81, 0x06, 0xC0, 0xC0, 0x85, 0x04};

TEST(ReportLayout, ReadsPackedSignedFieldsOfItsOwnReportOnly) {
  const auto layout = ReportLayout::Parse(kReceiver);
  ASSERT_TRUE(layout);
  const auto report = layout->Read(Bytes{2, 0b10110, 0xFD, 0xCF, 0x12, 0xFF});
  ASSERT_TRUE(report);
  EXPECT_EQ(report->x.value, -3);
  EXPECT_EQ(report->y.value, 300);
  EXPECT_EQ(report->wheel, -1);
  EXPECT_TRUE(!report->left && report->right && report->middle);

  EXPECT_FALSE(layout->Read(Bytes{3, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(layout->Read(Bytes{2, 0, 0, 0, 0}));
}

TEST(ReportLayout, RefusesWhatIsNoPointer) {
  const std::pair<const char*, Bytes> cases[] = {
      {"a joystick", {5, 1, 9, 4, 0xA1, 1, 9, 0x30, 9, 0x31, 0x75, 8, 0x95, 2, 0x81, 2, 0xC0}},
      {"a cut item", {5, 1, 9, 2, 0xA1, 1, 9, 0x30, 9, 0x31, 0x75, 8, 0x95, 2, 0x81, 2, 0x27, 1}},
      {"an endless report", {5, 1, 9, 2, 0xA1, 1, 9, 0x30, 9, 0x31, 0x75, 8, 0x97, 0, 0, 0, 0x80, 0x81, 2}},
      {"oversized axes", {5, 1, 9, 2, 0xA1, 1, 9, 0x30, 9, 0x31, 0x75, 65, 0x95, 2, 0x81, 2, 0xC0}},
  };
  for (const auto& [what, descriptor] : cases) EXPECT_FALSE(ReportLayout::Parse(descriptor)) << what;
}

std::vector<PointerState> Drain(PointerQueue& queue) {
  std::vector<PointerState> states;
  for (PointerState last = queue.current(); queue.Advance(), queue.current() != last; last = queue.current())
    states.push_back(queue.current());
  return states;
}

TEST(PointerQueue, MergesMovesAndKeepsEveryClickAndNotch) {
  PointerQueue queue;
  queue.SetRange(0, 0, 200, 100);
  const PointerReport reports[] = {{.x = {5}},   {.x = {5}, .left = true}, {}, {.x = {-500}}, {.y = {500}},
                                   {.wheel = -2}};
  for (const PointerReport& report : reports) queue.Add(report);

  const std::vector<PointerState> expected = {{110, 50, None},    {110, 50, Left},    {110, 50, None},
                                              {0, 99, None},      {0, 99, WheelDown}, {0, 99, None},
                                              {0, 99, WheelDown}, {0, 99, None}};
  EXPECT_EQ(Drain(queue), expected);
  EXPECT_FALSE(queue.busy());
}

}  // namespace
}  // namespace board
