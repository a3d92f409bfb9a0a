#include <gmock/gmock.h>

#include "engine/config/browser_callback.h"
#include "engine/config/callback_context.h"
#include "engine/config/config_routing.h"
#include "engine/config/config_string.h"
#include "engine/hii_protocols.h"
#include "engine/state.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/pool.h"
#include "tests/unit/engine/engine_rig.h"

namespace foyer {
namespace {

using testing::ElementsAre;

const std::u16string kHeader = u"GUID=00&NAME=00&PATH=00";

TEST(ConfigString, SpellsHeadersAndBlocks) {
  std::u16string text = BuildConfigHeader(kRigGuid, u"Nz", Bytes{0x7F, 0xFF, 0x04, 0x00});
  AppendBlockValue(text, 16, Bytes{0x01, 0x02, 0x03, 0xAB});
  EXPECT_EQ(
      text,
      u"GUID=443322116655887799aabbccddeeff00&NAME=004e007a&PATH=7fff0400&OFFSET=10&WIDTH=4&VALUE=AB030201");
  // Offsets and widths have no leading zeros, zero is one digit, and the largest takes every digit.
  struct Case {
    size_t offset, width;
    const char16_t* spelt;
  };
  for (const Case& c : {Case{0, 1, u"&OFFSET=0&WIDTH=1"}, Case{0xF00D, 0x100, u"&OFFSET=f00d&WIDTH=100"},
                        Case{SIZE_MAX, 0x10, u"&OFFSET=ffffffffffffffff&WIDTH=10"}}) {
    std::u16string request;
    AppendOffsetWidth(request, c.offset, c.width);
    EXPECT_EQ(request, c.spelt);
  }
}

TEST(ConfigString, ReadsTheFirstValueOfAnAnswer) {
  const auto parse = [](const char16_t* fields) { return ParseBlockAnswer(kHeader + fields, 3); };
  EXPECT_EQ(parse(u"&OFFSET=0&WIDTH=3&VALUE=0a0B0c&GUID=00&ALTCFG=0000&OFFSET=0&WIDTH=1&VALUE=ff"),
            (Bytes{12, 11, 10}));
  EXPECT_EQ(parse(u"&OFFSET=0&WIDTH=3&VALUE=102"), (Bytes{2, 1, 0}));
  for (const char16_t* bad : {u"", u"&VALUE=01", u"&WIDTH=3&OFFSET=0&VALUE=01", u"&OFFSET=0&WIDTH=3&VALUE=",
                              u"&OFFSET=0&WIDTH=3&VALUE=0x"})
    EXPECT_FALSE(parse(bad));
}

TEST(ConfigString, NamedValuesComeBackAsTheyWereWritten) {
  struct Case {
    Bytes value;
    bool is_text;
    const char16_t* spelling;
  };
  const Case cases[] = {
      {{0x34, 0x12}, false, u"&NAME=1234&"},
      {ByteWriter().Utf16Field(u"ab\u4E2D", 5).Take(), false, u"&NAME=006100624E2D&"},
      {ByteWriter().Utf16Z(u"ab").Take(), true, u"&NAME=00610062&"},
      {ByteWriter().Utf16Z(u"a").Utf16Z(u"b").Zeros(4).Take(), true, u"&NAME=006100000062&"},
      {Bytes(10), false, u"&NAME=&"},
  };
  for (const auto& [value, is_text, spelling] : cases) {
    std::u16string text = kHeader;
    AppendNamedValue(text, u"NAME", value, is_text);
    EXPECT_EQ(text, kHeader + spelling);
    EXPECT_EQ(ParseNamedAnswer(text, u"NAME", value.size(), is_text), value);
  }
  EXPECT_EQ(ParseNamedAnswer(kHeader + u"&MyKey=01&Key=0061", u"Key", 10),
            ByteWriter().Utf16Field(u"a", 5).Take());
}

using ConfigRouting = EngineRig;

TEST_F(ConfigRouting, ANameValueElementIsAskedOfItsDriverInsideACallbackContext) {
  driver_.ExtractConfig = [](auto* self, const char16_t* request, const char16_t**, char16_t** results) {
    EXPECT_TRUE(InDriverCallback());
    EXPECT_EQ(gCallbackContext.hii_handle, static_cast<BlockDriver*>(self)->hii_handle);
    *results = PoolCopy(Format(u"%s=0102", request)).release();
    return Status::Success;
  };
  VariableRecord element = gVariableList[var::kSetup];
  element.flags = VariableFlag::NameValue;
  EXPECT_THAT(*ExtractVariableConfig(element, 0, 2), ElementsAre(2, 1));
  // The same answer lacks what a buffer store needs.
  EXPECT_EQ(ExtractVariableConfig(gVariableList[var::kSetup], 0, 2).status(), Status::NotFound);
  EXPECT_EQ(gEngineMode, EngineMode::Idle);
  EXPECT_EQ(gCallbackContext.hii_handle, nullptr);
}

TEST_F(ConfigRouting, AStoreThatItsDriverKnowsByAnotherNameIsAddressedByThatName) {
  VariableRecord& store = gVariableList[var::kSetup];
  VariableRecord renamed = store;
  renamed.name = u"Other";
  static std::u16string header;
  static int everything_asked;
  header = *GetVariableConfigHeader(renamed);
  everything_asked = 0;
  driver_.ExtractConfig = [](auto*, const char16_t* request, const char16_t**, char16_t** results) {
    everything_asked += request == nullptr;
    if (request && !std::u16string_view(request).starts_with(header)) return Status::NotFound;
    *results = PoolCopy(header + u"&OFFSET=0&WIDTH=2&VALUE=0102").release();
    return Status::Success;
  };
  EXPECT_THAT(*ExtractVariableConfig(store, 0, 2), ElementsAre(2, 1));
  EXPECT_THAT(*ExtractVariableConfig(store, 0, 2), ElementsAre(2, 1));
  EXPECT_EQ(everything_asked, 1);
  EXPECT_EQ(RouteVariableConfig(store, Bytes{5}), Status::Success);
  EXPECT_TRUE(driver_.routed.back().starts_with(header)) << "and written";

  // A driver that has nothing under any name is asked once.
  header = u"nothing";
  VariableRecord& unknown = gVariableList[var::kBootTimeout];
  unknown.hii_handle = driver_.hii_handle;
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_EQ(ExtractVariableConfig(unknown, 0, 2).status(), Status::NotFound);
  EXPECT_EQ(everything_asked, 2);
}

TEST_F(ConfigRouting, ABufferStoreIsReadFromItsDriverAndThroughTheRoutingOnlyWhenTheDriverCannot) {
  // A routing that counts what it is asked, and answers of its own.
  static int routing_asked;
  static Status driver_answer;
  routing_asked = 0;
  efi::HiiConfigRoutingProtocol counting{};
  counting.ExtractConfig = [](auto*, const char16_t* request, const char16_t**, char16_t** results) {
    ++routing_asked;
    *results = PoolCopy(Format(u"%s&VALUE=0304", request)).release();
    return Status::Success;
  };
  driver_.ExtractConfig = [](auto*, const char16_t* request, const char16_t**, char16_t** results) {
    if (IsError(driver_answer)) return driver_answer;
    *results = PoolCopy(Format(u"%s&VALUE=0102", request)).release();
    return Status::Success;
  };
  efi::HiiConfigRoutingProtocol* const platform = std::exchange(gHiiConfigRouting, &counting);
  VariableRecord& store = gVariableList[var::kSetup];
  store.answered_name = store.name;  // asked under no other name

  struct Case {
    Status driver;
    std::optional<Bytes> value;
    int routed;
  };
  const Case cases[] = {
      {Status::Success, Bytes{2, 1}, 0},
      {Status::DeviceError, Bytes{4, 3}, 1},
      // The routing would ask the same driver, and hear the same.
      {Status::NotFound, std::nullopt, 0},
  };
  for (const auto& [driver, value, routed] : cases) {
    driver_answer = driver;
    routing_asked = 0;
    const Result<Bytes> read = ExtractVariableConfig(store, 0, 2);
    EXPECT_EQ(read ? std::optional(*read) : std::nullopt, value) << ToUnderlying(driver);
    EXPECT_EQ(routing_asked, routed) << ToUnderlying(driver);
  }
  gHiiConfigRouting = platform;
}

TEST_F(ConfigRouting, TheUndiStoreIsNeverRouted) {
  const VariableRecord undi = {
      .guid = kUndiStoreGuid, .name = u"UndiNVData", .hii_handle = driver_.hii_handle};
  EXPECT_EQ(RouteVariableConfig(undi, Bytes{1}), Status::Success);
  EXPECT_TRUE(driver_.routed.empty());
}

class Browser : public EngineRig {
 protected:
  Browser() {
    other_.block = {0xEE};
    gVariableList.push_back({.guid = kRigGuid, .name = u"Setup", .hii_handle = other_.hii_handle, .size = 1});
    LoadVariableCache();
    gEngineMode = EngineMode::DriverCall;
    gCallbackContext = {driver_.hii_handle, var::kSetup};
  }

  static std::u16string Retrieve(const Guid* guid, const char16_t* name) {
    size_t size = 0;
    EXPECT_EQ(BrowserCallback(nullptr, &size, nullptr, true, guid, name), Status::BufferTooSmall);
    std::vector<char16_t> text(size / 2);
    EXPECT_EQ(BrowserCallback(nullptr, &size, text.data(), true, guid, name), Status::Success);
    return text.empty() ? u"" : text.data();
  }

  static Status Change(std::u16string text, const char16_t* name = u"Setup") {
    size_t size = 0;
    return BrowserCallback(nullptr, &size, text.data(), false, &kRigGuid, name);
  }

  BlockDriver other_{2};
};

TEST_F(Browser, RetrievesTheCallingDriversOwnStore) {
  EXPECT_EQ(Retrieve(nullptr, nullptr), u"OFFSET=0000&WIDTH=0008&VALUE=0807060504030201");
  EXPECT_EQ(Retrieve(&kRigGuid, u"Setup"), Retrieve(nullptr, nullptr));
  gCallbackContext = {};
  EXPECT_EQ(Retrieve(&kRigGuid, u"Setup"), u"OFFSET=0000&WIDTH=0001&VALUE=ee");
}

// Drivers read their store at every look, for its size and then its text: the same bytes are spelt out once,
// and bytes that a store changed are spelt out anew.
TEST_F(Browser, RetrievesTheSameBytesFromOneConversion) {
  static decltype(gHiiConfigRouting->BlockToConfig) convert;
  static int conversions;
  convert = gHiiConfigRouting->BlockToConfig;
  conversions = 0;
  gHiiConfigRouting->BlockToConfig = [](efi::HiiConfigRoutingProtocol* self, const char16_t* request,
                                        const uint8_t* block, size_t size, char16_t** answer,
                                        const char16_t** progress) {
    ++conversions;
    return convert(self, request, block, size, answer, progress);
  };
  const std::u16string first = Retrieve(nullptr, nullptr);
  const int before = conversions;
  EXPECT_LE(before, 1);
  EXPECT_EQ(Retrieve(nullptr, nullptr), first);
  EXPECT_EQ(conversions, before);
  EXPECT_EQ(Change(u"OFFSET=0&WIDTH=1&VALUE=ff"), Status::Success);
  EXPECT_EQ(Retrieve(nullptr, nullptr), u"OFFSET=0000&WIDTH=0008&VALUE=08070605040302ff");
  EXPECT_EQ(Retrieve(&kRigGuid, u"Setup"), u"OFFSET=0000&WIDTH=0008&VALUE=08070605040302ff");
  gCallbackContext = {};
  EXPECT_EQ(Retrieve(&kRigGuid, u"Setup"), u"OFFSET=0000&WIDTH=0001&VALUE=ee");
  EXPECT_EQ(conversions, before + 2);
  gHiiConfigRouting->BlockToConfig = convert;
}

TEST_F(Browser, StoresEachBlockWhereItsOffsetSays) {
  EXPECT_EQ(Change(u"OFFSET=1&WIDTH=2&VALUE=a&OFFSET=0007&WIDTH=0001&VALUE=bb"), Status::Success);
  EXPECT_THAT(gWorkingValues.Get(var::kSetup), ElementsAre(1, 0x0A, 0, 4, 5, 6, 7, 0xBB));
  EXPECT_TRUE(driver_.routed.empty());
}

TEST_F(Browser, ARefusedCallChangesNothing) {
  for (const char16_t* bad : {u"", u"OFFSET=0&WIDTH=1&VALUE=ff&OFFSET=7&WIDTH=2&VALUE=0", u"OFFSET=g&VALUE=1",
                              u"OFFSET=ffffffffffffffff&WIDTH=2&VALUE=1"})
    EXPECT_EQ(Change(bad), Status::InvalidParameter);
  EXPECT_EQ(Change(u"VALUE=ff", u"Missing"), Status::NotFound);
  EXPECT_EQ(Change(u"VALUE=ff", nullptr), Status::NotFound);
  EXPECT_EQ(BrowserCallback(nullptr, nullptr, nullptr, true, nullptr, nullptr), Status::InvalidParameter);
  gEngineMode = EngineMode::Idle;
  EXPECT_EQ(Change(u"VALUE=ff"), Status::Unsupported);
  EXPECT_EQ(gWorkingValues.Get(var::kSetup), driver_.block);
}

// A scope raises the mode that it finds, never lowers it, and puts that mode back: a driver called during a
// pass over all drivers leaves the pass still open to callbacks, and a pass begun by a driver stays a driver
// call.
TEST_F(Browser, EngineModesNestAndOnlyIdleRefusesCallbacks) {
  using enum EngineMode;
  const struct {
    EngineMode found, raised, during;
  } kCases[] = {
      {Idle, AllDrivers, AllDrivers},       {Idle, DriverCall, DriverCall},
      {AllDrivers, DriverCall, DriverCall}, {AllDrivers, AllDrivers, AllDrivers},
      {DriverCall, AllDrivers, DriverCall}, {DriverCall, DriverCall, DriverCall},
  };
  for (const auto& [found, raised, during] : kCases) {
    gEngineMode = found;
    {
      const EngineModeScope scope(raised);
      EXPECT_EQ(gEngineMode, during);
      EXPECT_EQ(InDriverCallback(), during == DriverCall);
      EXPECT_EQ(Change(u"OFFSET=0&WIDTH=1&VALUE=1"), Status::Success);
    }
    EXPECT_EQ(gEngineMode, found);
  }
  gEngineMode = Idle;
  EXPECT_FALSE(BrowserCallbackAllowed());
  EXPECT_EQ(Change(u"OFFSET=0&WIDTH=1&VALUE=2"), Status::Unsupported);
}

}  // namespace
}  // namespace foyer
