#include "engine/model/setup_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/model/model.h"
#include "platform/base/byte_reader.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

SetupData Sample() {
  SetupData data;
  data.root_form_set = kRigGuid;
  data.variables.resize(var::kReservedCount);
  data.variables[2] = {kRigGuid, u"Timeout", 3, 0xF017, VariableFlag::EfiStore, 9, nullptr, 2};
  data.page_ids = {{}, {kRigGuid, 1, 2}};
  data.package_lengths = {0, 1234};
  data.special_controls = {{kRigGuid, SpecialFlag::BootPath, SpecialAction::BootItem, u"a|b"}};
  const ControlRecord question = {.type = ControlType::OneOf,
                                  .flags = {ControlFlag::Callback, ControlFlag::RefreshGroup},
                                  .access = ControlAccess::HiddenFromUser,
                                  .refresh = 5,
                                  .variable = 2,
                                  .question_id = 7,
                                  .prompt = 8,
                                  .help = 9,
                                  .page = 1,
                                  .key = 3,
                                  .opcode_offset = 100,
                                  .condition_offset = 90,
                                  .width = 2,
                                  .manufacturing_default = {1, 2},
                                  .standard_default = {3, 4},
                                  .defaults = {{0, {3, 4}}, {32, {1, 2}}, {5, {6, 7}}}};
  data.pages = {
      {{}, {}},
      {{.page_id = 1, .form_id = 10001, .title = 4, .number = 1, .flags = PageFlag::Modal},
       {question, {.type = ControlType::Numeric, .page = 1}, {.type = ControlType::Text, .page = 1}}}};
  return data;
}

class SetupDataFormat : public testing::Test {
 protected:
  uint32_t U32(size_t offset) const { return ByteReader(bytes_).Seek(offset).U32(); }
  uint16_t U16(size_t offset) const { return ByteReader(bytes_).Seek(offset).U16(); }

  const Bytes bytes_ = SerializeSetupData(Sample());
  const size_t page_ = U32(U32(44) + 8);
  const size_t control_ = U32(48) + U32(page_ + 32);
  const size_t variable_ = U32(52) + U32(U32(52) + 4 + 2 * 4);
};

TEST_F(SetupDataFormat, PutsEachFieldAtItsOffset) {
  EXPECT_EQ(ByteReader(bytes_).Seek(20).Read<Guid>(), kRigGuid);
  EXPECT_EQ(U32(U32(56)), 1234U);
  EXPECT_EQ(U32(60) - U32(56), 8U);
  EXPECT_EQ(U16(U32(64) + U32(U32(64) + 4) + 20 + 18), 2);
  const std::pair<size_t, uint16_t> fields[] = {
      {page_ + 8, 1},         {page_ + 10, 10001},     {page_ + 14, 4},           {page_ + 16, 1},
      {page_ + 20, 0x10},     {page_ + 28, 3},         {page_ + 36, 80},          {control_ + 8, 2},
      {control_ + 12, 7},     {control_ + 16, 3},      {control_ + 20, 6},        {control_ + 24, 0xFFFF},
      {control_ + 28, 0x526}, {control_ + 30, 1},      {control_ + 32, 9},        {control_ + 36, 3},
      {control_ + 40, 100},   {control_ + 48, 0xFFF6}, {control_ + 56, 2},        {control_ + 58, 2},
      {control_ + 60, 8},     {control_ + 64, 0x0201}, {control_ + 66, 0x0403},   {control_ + 72, 32},
      {variable_ + 16, 'T'},  {variable_ + 96, 3},     {variable_ + 100, 0xF017}, {variable_ + 104, 0x1000},
      {variable_ + 108, 9},   {variable_ + 120, 2}};
  for (const auto& [offset, value] : fields) EXPECT_EQ(U16(offset), value) << offset;
}

TEST_F(SetupDataFormat, IsReadBackWholeAndBecomesTheModel) {
  const auto data = ParseSetupData(bytes_);
  ASSERT_TRUE(data);
  EXPECT_EQ(SerializeSetupData(*data), bytes_);

  gSetupData = *data;
  BindSetupData();
  EXPECT_EQ(FindVarStoreF017(), 2U);
  EXPECT_EQ(FindSpecialControl(kRigGuid)->paths, u"a|b");
  EXPECT_EQ(GetPageControl(1, 0), nullptr);
  gPageList[1].hii_handle = &gPageList;
  EXPECT_EQ(GetPageControl(1, 0)->condition_offset, 90U);
  EXPECT_EQ(GetPageControl(1, 1)->variable, kNoVariable);
  EXPECT_EQ(GetPageControl(1, 2)->variable, kNoVariable);
  EXPECT_EQ(GetPageControl(1, 3), nullptr);
}

TEST_F(SetupDataFormat, IsRefusedWhenCutShortOrDamaged) {
  for (size_t size = 0; size < bytes_.size(); size += 13)
    EXPECT_FALSE(ParseSetupData(ByteSpan(bytes_).first(size)));

  const std::pair<size_t, uint32_t> damage[] = {
      {44, 0xFFFFFFFF},        // Where the page list is.
      {U32(44), 0x40000000},   // How many pages there are.
      {U32(52), 54},           // Too few variables for the reserved positions.
      {56, U32(60)},           // No package lengths.
      {page_ + 8, 2},          // The page's form set,
      {page_ + 16, 0},         // number,
      {page_ + 16, 0x20001},   // parent
      {page_ + 32, 0xFFFFF0},  // and first control.
      {control_ + 8, 55},      // The control's variable,
      {control_ + 24, 2},      // target,
      {control_ + 40, 5},      // condition before the package's start
      {control_ + 58, 0xFFFF}  // and width.
  };
  for (const auto& [offset, value] : damage) {
    Bytes damaged = bytes_;
    std::memcpy(&damaged[offset], &value, sizeof(value));
    EXPECT_FALSE(ParseSetupData(damaged)) << offset;
  }
  EXPECT_NE(fake::gLog.find("damaged page list"), std::string::npos);
}

}  // namespace
}  // namespace foyer
