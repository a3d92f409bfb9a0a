// The HTTP/1.1 exchange with the update server: the request, and a reader that takes the response in the
// pieces in which it arrives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace foyer {

inline constexpr size_t kMaxRequestPath = 127;
inline constexpr size_t kMaxHostName = 255;

// The exact request that the server expects. None when the host or path is empty, too long, or holds a
// character that is no printable ASCII or a blank, so nothing from the index can add to the request.
std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path);

class HttpResponseReader {
 public:
  static constexpr uint64_t kUnknownLength = ~uint64_t{0};
  // A response that claims more is refused before its body is read.
  static constexpr uint64_t kMaxBodySize = 32 * 1024 * 1024;

  enum class Progress : uint8_t { NeedMore, Complete, Failed };

  // Takes the next bytes of the stream.
  Progress Feed(ByteSpan segment);
  // The server closed the connection. Only a body that says its own end is complete, and then already.
  Progress Close();

  Progress progress() const { return progress_; }
  // Why the response failed, for the log.
  std::string_view fault() const { return fault_; }
  unsigned status_code() const { return status_code_; }
  // Content-Length, or `kUnknownLength` until it is known.
  uint64_t content_length() const { return content_length_; }
  uint64_t received() const { return body_.size(); }
  // Whether the server leaves the connection open for the next request: HTTP/1.1 unless it says "close",
  // HTTP/1.0 only when it says "keep-alive".
  bool keeps_alive() const { return keeps_alive_; }
  const Bytes& body() const { return body_; }
  Bytes TakeBody() { return std::move(body_); }

 private:
  enum class Stage : uint8_t { Header, Body, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

  Progress Fail(std::string_view fault);
  Progress Finish();
  // Consumes bytes of the header; returns how many it took.
  size_t TakeHeader(ByteSpan segment);
  bool ParseHeader(std::string_view header);
  size_t TakeBody(ByteSpan segment);
  size_t TakeChunked(ByteSpan segment);
  // Gathers one line of chunk framing; true when it is whole, in `line_`.
  bool TakeLine(ByteSpan segment, size_t& used);
  bool Append(ByteSpan bytes);

  Stage stage_ = Stage::Header;
  Progress progress_ = Progress::NeedMore;
  std::string fault_;
  std::string header_;
  std::string line_;
  unsigned status_code_ = 0;
  bool keeps_alive_ = false;
  uint64_t content_length_ = kUnknownLength;
  uint64_t chunk_left_ = 0;
  Bytes body_;
};

}  // namespace foyer
