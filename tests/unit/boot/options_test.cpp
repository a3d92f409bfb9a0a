// Reading, repairing, editing and deleting load options, and the menu's view of them.
#include "engine/forms/control_values.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_actions.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/boot/editing/option_deletion.h"
#include "post_boot/boot/editing/order_choices.h"
#include "post_boot/boot/editing/order_edit.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"
#include "tests/support/firmware/hii.h"
#include "tests/unit/boot/machine.h"

namespace fake {
namespace {

using Options = Machine;

OptionOrder StoredOrder() { return ReadStoredOrder(kBootOrderVariable); }
bool Exists(const char16_t* name) {
  return static_cast<bool>(ReadVariable({name, efi::kGlobalVariableGuid}));
}

TEST(LoadOption, SplitsItsFieldsAndRefusesEveryTruncation) {
  const DevicePath first = PciPath(1), second = PciPath(2);
  const Bytes paths = ByteWriter().Bytes(first.bytes()).Bytes(second.bytes()).Take();
  const Bytes whole = OptionBytes(u"Linux", paths, kActive | kHidden, Bytes{7, 8});

  const auto option = ParseLoadOption(whole);
  ASSERT_TRUE(option);
  EXPECT_TRUE(option->name == u"Linux" && option->active() && option->hidden() && !option->IsLegacy());
  EXPECT_EQ(option->device_path, first);
  EXPECT_EQ(option->further_paths, ToBytes(second.bytes()));
  EXPECT_THAT(option->optional_data, ElementsAre(7, 8));

  for (size_t size = 0; size < whole.size() - 2; ++size)
    EXPECT_FALSE(ParseLoadOption(ByteSpan(whole).first(size)));
  EXPECT_FALSE(ParseLoadOption(OptionBytes(u"No end", first.bytes().first(12))));
  EXPECT_FALSE(ParseLoadOption(OptionBytes(u"Node of no length", Bytes{1, 1, 0, 0, 0x7F, 0xFF, 4, 0})));
}

TEST_F(Options, TheOrderIsRepaired) {
  AddOption(1, kInactive);
  AddOption(2);
  AddOption(3);
  AddOption(4);
  StoreGlobal(u"Boot0005", Bytes{1, 0, 0, 0, 200, 0, 'x'});
  StoreGlobal(u"boot000a", OptionBytes(u"Lower case", PciPath(1).bytes()));
  StoreGlobal(u"boot0002", OptionBytes(u"Same number", PciPath(1).bytes()));
  StoreGlobal(u"Boot07", OptionBytes(u"Too few digits", PciPath(1).bytes()));
  Store({u"Boot0008", kSetupVariable.guid}, OptionBytes(u"Another vendor's", PciPath(1).bytes()));
  StoreGlobal(u"Driver0001", OptionBytes(u"Driver", PciPath(1).bytes()));
  Enumerate({1, 4, 9, 5, 2, 2, 4});

  EXPECT_THAT(StoredOrder(), ElementsAre(4, 2, 3, 0xA, 1));
  EXPECT_THAT(GetWorkingBootOrder(), ElementsAre(4, 2, 3, 0xA, kOff));
  EXPECT_THAT(ReadStoredOrder(kDriverOrderVariable), ElementsAre(1));
  EXPECT_EQ(*ReadVariableAs<uint16_t>(kBootManagerVariable), 5);
  EXPECT_EQ(*ReadVariableAs<uint16_t>(kDriverManagerVariable), 1);
}

TEST_F(Options, TheMarkerAvoidsNumbersInUse) {
  AddOption(0xFFFE);
  AddOption(0xFFFF);
  Enumerate({});
  EXPECT_EQ(gBootDisabledMarker, 0xFFFD);
  EXPECT_EQ(gDriverDisabledMarker, 0xFFFF);
}

TEST_F(Options, AFastBootReadsOneOptionAndASaveThenKeepsTheOrder) {
  AddOption(1);
  AddOption(2);
  WriteBootFlowVariable(BootFlowCondition::FastBoot);
  EXPECT_EQ(EnumerateLoadOptions(), Status::NotFound);

  Enumerate({2, 9, 1});
  ASSERT_EQ(gBootOptions.size(), 1U);
  EXPECT_EQ(gBootOptions[0].number, 2);
  SaveSetupChanges();
  EXPECT_THAT(StoredOrder(), ElementsAre(2, 9, 1));
}

TEST_F(Options, ANameGainsTheSizeOfItsWholeDisk) {
  const DevicePath disk = SataPath(PciPath(1), 0);
  AddBlockDevice(disk, false, 3 * 2048 + 2047);
  AddBlockDevice(disk.With(PartitionPath(1)), true, 2048);
  AddOption(1, u"Disk   ", disk.With(PartitionPath(1)).WithFile(u"a.efi"));
  AddOption(2, u"Gone ", SataPath(PciPath(1), 1));
  Enumerate({});
  EXPECT_EQ(FindBootOption(1)->name, u"Disk (3MB) ");
  EXPECT_EQ(FindBootOption(2)->name, u"Gone ");
}

TEST(OrderEdit, KeepsAPermutationWithTheDisabledSlotsLast) {
  const struct {
    OptionOrder before;
    size_t slot;
    uint16_t value;
    OptionOrder after;
  } kCases[] = {
      {{1, 2, 3, 4}, 1, 2, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 0, 3, {3, 2, 1, 4}},
      {{1, 2, 3, 4}, 1, kOff, {1, 3, 4, kOff}},
      {{1, 2, 3, 4}, 3, kOff, {1, 2, 3, kOff}},
      {{1, 2, 3, kOff}, 3, 2, {1, 3, 2, kOff}},
      {{1, kOff, kOff}, 2, 3, {1, 3, kOff}},
      {{1, 2, kOff}, 0, 3, {3, 2, kOff}},
      {{1, kOff, 5}, 1, 5, {1, kOff, 5}},  // A hidden option may lie behind the disabled slots.
  };
  for (auto [order, slot, value, after] : kCases) {
    EditOrderSlot(order, slot, value, kOff);
    EXPECT_EQ(order, after);
  }
}

TEST_F(Options, EditsReachTheMenuAndTheStore) {
  for (const uint16_t number : {1, 2, 3}) AddOption(number);
  Enumerate({3, 1, 2});
  EXPECT_EQ(WriteQuestionNumber(var::kBootOrder, 0, 2, kOff), Status::Success);
  EXPECT_TRUE(IsError(WriteQuestionNumber(var::kBootOrder, 6, 2, 1)));
  EXPECT_TRUE(IsError(WriteQuestionNumber(var::kBootOrder, 0, 2, 77)));

  EXPECT_EQ(GetBootMenuItemName(0, ItemOrder::BootOrder), u"Option 1");
  EXPECT_EQ(GetBootMenuItemName(2, ItemOrder::BootOrder), u"Option 3");
  EXPECT_EQ(GetBootMenuItemName(3, ItemOrder::BootOrder), u"");
  EXPECT_TRUE(IsBootMenuItemDisabled(2, ItemOrder::BootOrder, DisabledBy::WorkingOrder));
  EXPECT_FALSE(IsBootMenuItemDisabled(2, ItemOrder::BootOrder, DisabledBy::Attribute));

  SaveSetupChanges();
  EXPECT_THAT(StoredOrder(), ElementsAre(1, 2, 3));
  EXPECT_TRUE(IsBootMenuItemDisabled(2, ItemOrder::Table, DisabledBy::Attribute));
}

TEST_F(Options, ADeletionIsStoredByASaveAndUndoneByADiscard) {
  AddOption(1);
  AddOption(2, kInactive);
  AddOption(3, kInactive | kHidden);
  StoreGlobal(u"Driver0001", OptionBytes(u"Driver", PciPath(1).bytes()));
  Enumerate({1, 2, 3});

  EXPECT_EQ(DeleteBootOption(2), Status::Success);
  EXPECT_EQ(DeleteBootOption(2), Status::NotFound);
  EXPECT_THAT(GetWorkingBootOrder(), ElementsAre(1, 3));
  DiscardChanges();
  EXPECT_THAT(GetWorkingBootOrder(), ElementsAre(1, kOff, 3));
  SaveSetupChanges();
  EXPECT_TRUE(Exists(u"Boot0002"));

  EXPECT_EQ(DeleteBootOption(1), Status::Success);
  EXPECT_EQ(DeleteDriverOption(1), Status::Success);
  EXPECT_EQ(*ReadQuestionNumber(var::kBootNowCount, 0, 2), 2U);
  EXPECT_TRUE(Exists(u"Boot0001"));
  SaveSetupChanges();
  EXPECT_FALSE(Exists(u"Boot0001") || Exists(u"Driver0001") || Exists(u"DriverOrder"));
  EXPECT_THAT(StoredOrder(), ElementsAre(2, 3));
  EXPECT_THAT(messages, testing::IsSupersetOf({"SUCCESS: Boot Option Deleted Successfully",
                                               "SUCCESS: Driver Deleted Successfully"}));
}

class Rows : public Machine {
 protected:
  Rows() {
    ByteWriter code;
    code.U8(0x05).U8(0x80 | 20).U16(1).U16(2).U16(1).U16(1).U16(0).U8(0).U8(1).Zeros(6);  // A 16-bit one-of.
    code.U8(0x09).U8(8).U16(1).U8(0).U8(1).U16(0).U8(0x29).U8(2);
    row.type = ControlType::OneOf;
    row.hii_handle = AddPackageList({}, {{1, u"Prompt"}, {2, u"Help"}});
    row.opcode = ifr::Opcode::FromCode(code.span());
  }

  static std::vector<std::string> Choices(const ControlRecord& control) {
    const ControlOptions options = GetControlOptions(control);
    std::vector<std::string> choices;
    for (const ControlOption& option : options.options)
      choices.push_back(Format("%x %s", option.value, HiiText(options.hii_handle, option.text)));
    return choices;
  }

  ControlRecord row;
};

TEST_F(Rows, EachOrderRowEditsItsOwnSlotAndRebuildingUsesNoStrings) {
  AddOption(1);
  AddOption(2, kInactive);
  Enumerate({1, 2});
  ControlRecord first = row, second = row;
  BuildBootOrderOptions(first, 0);
  const StringId strings_used = gPackageLists[row.hii_handle].last_string_id;
  gValuesModified = true;
  BuildBootOrderOptions(second, 1);

  EXPECT_THAT(Choices(second), ElementsAre("1 Option 1", "2 Option 2", "ffff Disabled"));
  EXPECT_EQ(GetControlVarOffset(second), 2);
  EXPECT_EQ(gPackageLists[row.hii_handle].last_string_id, strings_used);
}

TEST_F(Rows, TheDeletionRowOffersWhatIsLeft) {
  AddOption(1);
  AddOption(2);
  AddOption(3, u"Legacy", DevicePath().With(Kind::Bbs, Bytes(5)));
  Enumerate({});
  row.variable = var::kDeleteBootOption;
  BuildDeletionOptions(row);
  EXPECT_THAT(Choices(row), ElementsAre("0 Prompt", "1 Option 1", "2 Option 2"));
  DeleteBootOption(1);
  BuildDeletionOptions(row);
  EXPECT_THAT(Choices(row), ElementsAre("0 Prompt", "2 Option 2"));
}

// Texts that read alike in every language are kept by setup instead of being added to its package.
TEST_F(Rows, TheLanguageRowMovesToTheOwnPackageWithItsTexts) {
  Languages();  // which names each language in the own package
  const StringId own_strings = gPackageLists[gOwnHiiHandle].last_string_id;
  BuildLanguageOptions(row);
  EXPECT_THAT(Choices(row), ElementsAre("0 English"));
  EXPECT_EQ(row.hii_handle, gOwnHiiHandle);
  EXPECT_EQ(OwnText(row.prompt) + OwnText(row.help), u"PromptHelp");
  EXPECT_EQ(HiiGetString(gOwnHiiHandle, row.prompt, "de-DE"), u"Prompt");
  EXPECT_EQ(gPackageLists[gOwnHiiHandle].last_string_id, own_strings);
}

}  // namespace
}  // namespace fake
