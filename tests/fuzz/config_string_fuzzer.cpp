// What a driver may answer to ExtractConfig or hand to BrowserCallback.
#include "engine/config/config_string.h"
#include "platform/base/panic.h"

using namespace foyer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kVariableSize = 64;
  // Each byte becomes one character, so the text holds only characters up to 0xFF.
  const std::u16string text(data, data + size);
  const std::u16string header = BuildConfigHeader({}, u"Name", {});

  for (const size_t width : {0, 3, 11}) {
    if (const auto value = ParseBlockAnswer(text, width)) {
      std::u16string again = header;
      AppendBlockValue(again, 0, *value);
      // The second parse takes the value's own size, not `width`. A parse that fails here is
      // reported too, as an empty result differs from `value`.
      Require(ParseBlockAnswer(again, value->size()) == value, "a block does not come back");
    }
    if (const auto value = ParseNamedAnswer(text, u"Key", width)) {
      std::u16string again = header;
      AppendNamedValue(again, u"Key", *value);
      Require(ParseNamedAnswer(again, u"Key", value->size()) == value, "a named value does not come back");
    }
  }
  // Rejected text gives an empty list. Offset 60 passes with 4 bytes, not with 5.
  for (const ConfigBlock& block : ParseConfigValue(text, kVariableSize).value_or(std::vector<ConfigBlock>()))
    Require(block.offset + block.value.size() <= kVariableSize, "a block leaves its variable");
  return 0;
}
