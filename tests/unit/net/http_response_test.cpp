#include "update/net/http_response.h"

#include <gtest/gtest.h>

#include "update/net/ipv4_text.h"

namespace foyer {
namespace {

using Progress = HttpResponseReader::Progress;

ByteSpan AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Feeds a response in pieces of `piece` bytes, as segments may arrive.
HttpResponseReader Read(std::string_view response, size_t piece = SIZE_MAX, bool close = false) {
  HttpResponseReader reader;
  for (size_t at = 0; at < response.size(); at += piece) reader.Feed(AsBytes(response.substr(at, piece)));
  if (close) reader.Close();
  return reader;
}

TEST(HttpRequest, IsExactlyWhatTheServerExpects) {
  EXPECT_EQ(*BuildGetRequest("update.example.com", "/pub/a.idx"),
            "GET /pub/a.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\n"
            "Host: update.example.com\r\nConnection: Keep-Alive\r\n\r\n");
}

TEST(HttpRequest, RefusesWhatWouldChangeIt) {
  const std::string longest(kMaxRequestPath, '/');
  EXPECT_TRUE(BuildGetRequest("h", longest));
  for (const auto& [host, path] :
       std::initializer_list<std::pair<std::string, std::string>>{{"h", longest + "/"},
                                                                  {"h", "/a b"},
                                                                  {"h", "/a\r\nX-Injected: 1"},
                                                                  {"h", ""},
                                                                  {"", "/"},
                                                                  {"h\r\n", "/"},
                                                                  {std::string(kMaxHostName + 1, 'h'), "/"}})
    EXPECT_FALSE(BuildGetRequest(host, path)) << path;
}

constexpr std::string_view kResponse =
    "HTTP/1.1 200 OK\r\nServer: test\r\ncontent-length:  11\r\nContent-Type: text/plain\r\n\r\nhello world";

TEST(HttpResponse, ReadsABodyOfTheStatedLengthInAnyPieces) {
  for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}}) {
    HttpResponseReader reader = Read(kResponse, piece);
    ASSERT_EQ(reader.progress(), Progress::Complete) << piece;
    EXPECT_EQ(AsText(reader.body()), "hello world");
    EXPECT_EQ(reader.content_length(), 11u);
    EXPECT_EQ(reader.received(), 11u);
  }
}

TEST(HttpResponse, ReadsChunksInAnyPieces) {
  constexpr std::string_view kChunked =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
      "5;name=x\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: 1\r\n\r\n";
  for (const size_t piece : {size_t{1}, size_t{4}, size_t{1000}}) {
    HttpResponseReader reader = Read(kChunked, piece);
    ASSERT_EQ(reader.progress(), Progress::Complete) << piece;
    EXPECT_EQ(AsText(reader.body()), "hello world");
    EXPECT_EQ(reader.content_length(), HttpResponseReader::kUnknownLength);
  }
}

TEST(HttpResponse, WaitsForTheRestAndDropsWhatFollows) {
  HttpResponseReader reader = Read(kResponse.substr(0, kResponse.size() - 1));
  EXPECT_EQ(reader.progress(), Progress::NeedMore);
  EXPECT_EQ(reader.received(), 10u);
  EXPECT_EQ(reader.Feed(AsBytes("dHTTP/1.1 200 OK\r\n")), Progress::Complete);
  EXPECT_EQ(AsText(reader.body()), "hello world");
  EXPECT_EQ(reader.Close(), Progress::Complete);
  EXPECT_EQ(Read("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n").progress(), Progress::Complete);
}

TEST(HttpResponse, FailsWhatItCannotTrust) {
  for (const std::string_view response : {
           "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!",
           "HTTP/1.1 2000 OK\r\nContent-Length: 3\r\n\r\nabc",
           "HTTP/1.1 20\r\n\r\n",
           "SMTP 200 OK\r\nContent-Length: 3\r\n\r\nabc",
           "HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc",
           "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
           "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n",
           "HTTP/1.1 200 OK\r\nContent-Length: 999999999999\r\n\r\n",
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n",
           "HTTP/1.1 200 OK\r\nno colon here\r\n\r\n",
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFF\r\n",
           "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n",
       })
    EXPECT_EQ(Read(response, 5).progress(), Progress::Failed) << response;
  EXPECT_EQ(Read(std::string("HTTP/1.1 200 OK\r\n") + std::string(20000, 'x')).progress(), Progress::Failed);
  EXPECT_EQ(Read("HTTP/1.1 404 Not Found\r\n\r\n").status_code(), 404u);
}

// The request offers gzip, but a compressed body is refused, so that it never passes for a damaged file.
TEST(HttpResponse, RefusesACompressedBody) {
  for (const auto& [coding, fault] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"gzip", "the server sent the file compressed (gzip), which cannot be read"},
           {"x-gzip, deflate", "the server sent the file compressed (x-gzip, deflate), which cannot be read"},
           {"", ""},
           {"Identity", ""},
       }) {
    const std::string response =
        "HTTP/1.1 200 OK\r\nContent-Encoding: " + std::string(coding) + "\r\nContent-Length: 3\r\n\r\nabc";
    HttpResponseReader reader = Read(response);
    EXPECT_EQ(reader.progress(), fault.empty() ? Progress::Complete : Progress::Failed) << coding;
    EXPECT_EQ(reader.fault(), fault) << coding;
  }
}

TEST(HttpResponse, FailsWhenTheServerClosesEarly) {
  EXPECT_EQ(Read(kResponse.substr(0, 60), SIZE_MAX, true).progress(), Progress::Failed);
  EXPECT_EQ(Read("HTTP/1.1 200 OK\r\n", SIZE_MAX, true).progress(), Progress::Failed);
  // Without a length the end of the body cannot be told from a cut.
  HttpResponseReader unbounded = Read("HTTP/1.0 200 OK\r\n\r\nall of it", SIZE_MAX, false);
  EXPECT_EQ(unbounded.progress(), Progress::NeedMore);
  EXPECT_EQ(unbounded.received(), 9u);
  EXPECT_EQ(unbounded.Close(), Progress::Failed);
}

TEST(DottedQuad, ParsesAsTheAddressBoxesWriteIt) {
  EXPECT_EQ(ParseDottedQuad("192.0.2.1"), (efi::Ipv4Address{{192, 0, 2, 1}}));
  EXPECT_EQ(ParseDottedQuad(" \t10.0.0.255 rest"), (efi::Ipv4Address{{10, 0, 0, 255}}));
  EXPECT_EQ(ParseDottedQuad("0.0.0.0"), efi::Ipv4Address{});
  for (const std::string_view text : {"", " ", "1.2.3", "1.2.3.256", "1.2.3.4.", "1..2.3", "1.2.3.4x",
                                      ".1.2.3", "1.2.3.99999999999", "-1.2.3.4"})
    EXPECT_FALSE(ParseDottedQuad(text)) << text;
}

}  // namespace
}  // namespace foyer
