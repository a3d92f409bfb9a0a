#include "update/net/http_response.h"

#include <algorithm>

#include "platform/base/text.h"

namespace foyer {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kMaxHeaderSize = 16 * 1024;
constexpr size_t kMaxChunkLine = 1024;
constexpr unsigned kStatusOk = 200;
constexpr size_t kStatusDigits = 3;
constexpr uint64_t kLargestChunk = HttpResponseReader::kMaxBodySize;

bool IsRequestCharacter(char c) { return IsPrintableAscii(c) && c != ' '; }

bool IsHeaderBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsHeaderBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsHeaderBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The code of a status line such as "HTTP/1.1 200 OK".
std::optional<unsigned> ParseStatusLine(std::string_view line) {
  if (!line.starts_with("HTTP/")) return std::nullopt;
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view rest = line.substr(space + 1);
  if (rest.size() < kStatusDigits || (rest.size() > kStatusDigits && rest[kStatusDigits] != ' '))
    return std::nullopt;
  const auto code = ParseUnsigned(rest.substr(0, kStatusDigits));
  if (!code) return std::nullopt;
  return static_cast<unsigned>(*code);
}

// True when the last of the codings is chunked.
bool EndsChunked(std::string_view codings) {
  const size_t comma = codings.rfind(',');
  return EqualsIgnoringCase(TrimBlanks(comma == std::string_view::npos ? codings : codings.substr(comma + 1)),
                            "chunked");
}

// Names the server's content coding for the log, in printable characters only and not too many.
std::string CompressedFault(std::string_view coding) {
  constexpr size_t kMaxCodingShown = 32;
  std::string shown;
  for (const char c : coding.substr(0, kMaxCodingShown)) shown += c >= ' ' && c <= '~' ? c : '?';
  return "the server sent the file compressed (" + shown + "), which cannot be read";
}

}  // namespace

std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path) {
  const auto acceptable = [](std::string_view text, size_t limit) {
    return !text.empty() && text.size() <= limit && std::ranges::all_of(text, IsRequestCharacter);
  };
  if (!acceptable(host, kMaxHostName) || !acceptable(path, kMaxRequestPath)) return std::nullopt;
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\n");
  request.append("Accept: */*\r\n");
  request.append("Accept-Encoding: gzip, deflate\r\n");
  request.append("Host: ").append(host).append("\r\n");
  request.append("Connection: Keep-Alive\r\n");
  request.append("\r\n");
  return request;
}

HttpResponseReader::Progress HttpResponseReader::Feed(ByteSpan segment) {
  while (!segment.empty() && progress_ == Progress::NeedMore) {
    size_t used = 0;
    switch (stage_) {
      case Stage::Header:
        used = TakeHeader(segment);
        break;
      case Stage::Body:
      case Stage::UntilClose:
        used = TakeBody(segment);
        break;
      case Stage::Done:
        return progress_;
      default:
        used = TakeChunked(segment);
        break;
    }
    segment = segment.subspan(used);
  }
  return progress_;
}

HttpResponseReader::Progress HttpResponseReader::Close() {
  if (progress_ != Progress::NeedMore) return progress_;
  return Fail(stage_ == Stage::UntilClose ? "the response has no length" : "the response was cut short");
}

HttpResponseReader::Progress HttpResponseReader::Fail(std::string_view fault) {
  fault_ = fault;
  stage_ = Stage::Done;
  return progress_ = Progress::Failed;
}

HttpResponseReader::Progress HttpResponseReader::Finish() {
  stage_ = Stage::Done;
  return progress_ = Progress::Complete;
}

size_t HttpResponseReader::TakeHeader(ByteSpan segment) {
  // Only the new bytes, and the three before them, can complete the blank line.
  const size_t searched_from = header_.size() - std::min(header_.size(), kHeaderEnd.size() - 1);
  const size_t room = kMaxHeaderSize - header_.size();
  const size_t taken = std::min(segment.size(), room);
  header_.append(reinterpret_cast<const char*>(segment.data()), taken);
  const size_t end = header_.find(kHeaderEnd, searched_from);
  if (end == std::string::npos) {
    if (header_.size() == kMaxHeaderSize) Fail("the response header is too long");
    return taken;
  }
  const size_t header_size = end + kHeaderEnd.size();
  const size_t used = taken - (header_.size() - header_size);
  header_.resize(end);
  if (!ParseHeader(header_) || progress_ != Progress::NeedMore) return used;
  header_ = {};
  if (stage_ == Stage::Body && content_length_ == 0) Finish();
  return used;
}

bool HttpResponseReader::ParseHeader(std::string_view header) {
  const size_t first_end = header.find(kLineEnd);
  const auto code = ParseStatusLine(header.substr(0, first_end));
  if (!code) return Fail("the response has no status line"), false;
  status_code_ = *code;
  keeps_alive_ = !header.starts_with("HTTP/1.0");
  if (status_code_ != kStatusOk) return Fail("the server refused the request"), false;

  bool chunked = false;
  std::optional<uint64_t> length;
  for (size_t at = first_end; at != std::string_view::npos && at < header.size();) {
    at += kLineEnd.size();
    const size_t end = header.find(kLineEnd, at);
    const std::string_view line = header.substr(at, end == std::string_view::npos ? header.npos : end - at);
    at = end;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return Fail("a header line has no name"), false;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "Content-Length")) {
      const auto parsed = ParseUnsigned(value);
      if (!parsed || (length && *length != *parsed)) return Fail("the content length is unreadable"), false;
      length = parsed;
    } else if (EqualsIgnoringCase(name, "Connection")) {
      if (EqualsIgnoringCase(value, "close")) keeps_alive_ = false;
      if (EqualsIgnoringCase(value, "keep-alive")) keeps_alive_ = true;
    } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
      chunked = EndsChunked(value);
      if (!chunked) return Fail("the transfer coding is unknown"), false;
    } else if (EqualsIgnoringCase(name, "Content-Encoding")) {
      // The request offers compression, but nothing here decodes it: a compressed file is refused whole
      // rather than read as a damaged one.
      if (!value.empty() && !EqualsIgnoringCase(value, "identity"))
        return Fail(CompressedFault(value)), false;
    }
  }
  if (chunked) {
    stage_ = Stage::ChunkSize;
  } else if (length) {
    if (*length > kMaxBodySize) return Fail("the body is too large"), false;
    content_length_ = *length;
    body_.reserve(*length);
    stage_ = Stage::Body;
  } else {
    stage_ = Stage::UntilClose;
  }
  return true;
}

size_t HttpResponseReader::TakeBody(ByteSpan segment) {
  if (stage_ == Stage::UntilClose) return Append(segment) ? segment.size() : 0;
  const size_t taken =
      static_cast<size_t>(std::min<uint64_t>(segment.size(), content_length_ - body_.size()));
  body_.insert(body_.end(), segment.begin(), segment.begin() + taken);
  if (body_.size() == content_length_) Finish();
  // What follows the body belongs to no request of ours, and is dropped.
  return segment.size();
}

bool HttpResponseReader::TakeLine(ByteSpan segment, size_t& used) {
  for (; used < segment.size(); ++used) {
    const char c = static_cast<char>(segment[used]);
    line_.push_back(c);
    if (line_.size() > kMaxChunkLine) return Fail("a chunk line is too long"), false;
    if (line_.ends_with(kLineEnd)) {
      ++used;
      line_.resize(line_.size() - kLineEnd.size());
      return true;
    }
  }
  return false;
}

size_t HttpResponseReader::TakeChunked(ByteSpan segment) {
  size_t used = 0;
  switch (stage_) {
    case Stage::ChunkSize: {
      if (!TakeLine(segment, used)) return used;
      const std::string_view size_text = TrimBlanks(std::string_view(line_).substr(0, line_.find(';')));
      const auto size = ParseUnsigned(size_text, Radix::Hexadecimal);
      line_.clear();
      if (!size || *size > kLargestChunk) return Fail("a chunk size is unreadable"), used;
      chunk_left_ = *size;
      stage_ = chunk_left_ == 0 ? Stage::Trailer : Stage::ChunkData;
      return used;
    }
    case Stage::ChunkData: {
      const size_t taken = static_cast<size_t>(std::min<uint64_t>(segment.size(), chunk_left_));
      if (!Append(segment.first(taken))) return taken;
      chunk_left_ -= taken;
      if (chunk_left_ == 0) stage_ = Stage::ChunkEnd;
      return taken;
    }
    case Stage::ChunkEnd: {
      if (!TakeLine(segment, used)) return used;
      if (!line_.empty()) return Fail("a chunk does not end its line"), used;
      stage_ = Stage::ChunkSize;
      return used;
    }
    case Stage::Trailer: {
      if (!TakeLine(segment, used)) return used;
      if (line_.empty()) Finish();
      line_.clear();
      return used;
    }
    default:
      return segment.size();
  }
}

bool HttpResponseReader::Append(ByteSpan bytes) {
  if (body_.size() + bytes.size() > kMaxBodySize) return Fail("the body is too large"), false;
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  return true;
}

}  // namespace foyer
