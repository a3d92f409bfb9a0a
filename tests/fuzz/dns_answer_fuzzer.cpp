// A resolver's answer comes from the network, and is read against the question that we asked.
#include "platform/base/panic.h"
#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  const ByteSpan reply(data, size);
  // The answer's own id, so that the search gets past the first check.
  const uint16_t id = size >= 2 ? static_cast<uint16_t>(data[0] << 8 | data[1]) : 0;
  const auto query = BuildDnsQuery(id, "update.example.com");
  Require(query.has_value(), "the name of the update server cannot be asked for");
  (void)ParseDnsAnswer(reply, *query);
  return 0;
}
