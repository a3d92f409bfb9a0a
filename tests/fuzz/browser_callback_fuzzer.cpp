// A driver that the engine is calling may hand BrowserCallback any string, size and names. The first byte
// says whether it retrieves, names the store by GUID, by name, or leaves that to the call's context; the
// second is the size of its buffer in characters; the rest is its results string.
#include <algorithm>

#include "engine/config/browser_callback.h"
#include "engine/config/callback_context.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/values/setup_variables.h"
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"

namespace {

using namespace foyer;

constexpr Guid kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint16_t kBlockSize = 24;
constexpr uint8_t kRetrieve = 1, kByGuid = 2, kByName = 4, kInContext = 8;

struct Store {
  fake::FormDriver* driver;
  VariableIndex variable;
};

Store StartSetup() {
  fake::PowerOn();
  static fake::FormDriver driver(Bytes(kBlockSize, 0x5A));
  namespace forms = fake::forms;
  forms::Code body = forms::VarStore(1, kGuid, "Data", kBlockSize);
  body += forms::Form(1, forms::Numeric({.id = 1, .offset = 2, .prompt = 1, .help = 1}));
  driver.Publish(forms::FormSet(kGuid, body), {{1, u"Number"}});
  fake::UseSetupData({}, "special 11111111-2222-3333-4444-555555555555");
  fake::StartEngine();
  const auto found = std::ranges::find(gVariableList, u"Data", &VariableRecord::name);
  Require(found != gVariableList.end(), "the driver's store is not in the model");
  return {&driver, static_cast<VariableIndex>(found - gVariableList.begin())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Store store = StartSetup();
  static const Bytes kStarted = gWorkingValues.Get(store.variable);
  ByteReader in(ByteSpan(data, size));
  const uint8_t flags = in.U8();
  size_t buffer_size = in.U8() * sizeof(char16_t);
  const ByteSpan rest = in.Rest();
  std::u16string text(rest.size() / sizeof(char16_t) + 1, u'\0');
  std::memcpy(text.data(), rest.data(), rest.size() / sizeof(char16_t) * sizeof(char16_t));
  // The buffer that a retrieve fills is the caller's own, of the size that it says.
  std::vector<char16_t> results(std::max(text.size(), buffer_size / sizeof(char16_t) + 1));
  std::ranges::copy(text, results.begin());
  if (!(flags & kRetrieve)) buffer_size = text.size() * sizeof(char16_t);

  gEngineMode = EngineMode::DriverCall;
  gCallbackContext =
      flags & kInContext ? CallbackContext{store.driver->hii_handle, store.variable} : CallbackContext{};
  const Status status =
      BrowserCallback(nullptr, &buffer_size, results.data(), flags & kRetrieve,
                      flags & kByGuid ? &kGuid : nullptr, flags & kByName ? u"Data" : nullptr);
  gEngineMode = EngineMode::Idle;
  gCallbackContext = {};

  const Bytes value = gWorkingValues.Get(store.variable);
  Require(value.size() == kBlockSize, "a store changed the size of the working value");
  if (IsError(status)) Require(value == kStarted, "a refused store changed the working value");
  // Without a store to name, the call succeeds and does nothing.
  const bool named = flags & kInContext || flags & kByGuid;
  if (flags & kRetrieve && status == Status::Success && named)
    Require(std::ranges::find(results, u'\0') < results.begin() + buffer_size / sizeof(char16_t),
            "a retrieved answer is not terminated within its size");
  gWorkingValues.Set(store.variable, kStarted);
  fake::gLog.clear();
  fake::gVariableWrites.clear();
  return 0;
}
