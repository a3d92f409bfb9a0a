// A response arrives in segments of any size; the first byte of the input says how large they are here.
#include "platform/base/panic.h"
#include "update/net/http_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  if (size == 0) return 0;
  const size_t piece = data[0] + size_t{1};
  ByteSpan stream(data + 1, size - 1);
  HttpResponseReader reader;
  while (!stream.empty()) {
    const ByteSpan segment = stream.first(std::min(piece, stream.size()));
    reader.Feed(segment);
    stream = stream.subspan(segment.size());
    Require(reader.received() <= HttpResponseReader::kMaxBodySize, "the body outgrew its bound");
    if (reader.content_length() != HttpResponseReader::kUnknownLength)
      Require(reader.received() <= reader.content_length(), "the body outgrew its length");
  }
  if (reader.Close() == HttpResponseReader::Progress::Complete)
    Require(reader.status_code() == 200, "a refused response was taken");
  return 0;
}
