#include "update/net/dns_message.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"

namespace foyer {
namespace {

constexpr uint16_t kId = 0xBEEF;
constexpr efi::Ipv4Address kServer{{192, 0, 2, 80}};
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kTypeCname = 5;
constexpr uint16_t kClassIn = 1;
constexpr uint16_t kPointerToQuestion = 0xC00C;

Bytes Query() { return *BuildDnsQuery(kId, "update.example.com"); }

struct Record {
  uint16_t type = kTypeA;
  uint16_t record_class = kClassIn;
  Bytes data = {192, 0, 2, 80};
  bool compressed = true;
};

// A reply to `Query()`, which a test may then spoil.
Bytes Reply(const std::vector<Record>& records, uint16_t flags = 0x8180) {
  const Bytes query = Query();
  ByteWriter reply;
  reply.BigU16(kId).BigU16(flags).BigU16(1).BigU16(static_cast<uint16_t>(records.size())).BigU16(0).BigU16(0);
  reply.Bytes(ByteSpan(query).subspan(12));
  for (const Record& record : records) {
    if (record.compressed)
      reply.BigU16(kPointerToQuestion);
    else
      reply.Bytes(ByteSpan(query).subspan(12, query.size() - 16));
    reply.BigU16(record.type).BigU16(record.record_class).BigU32(300);
    reply.BigU16(static_cast<uint16_t>(record.data.size())).Bytes(record.data);
  }
  return reply.Take();
}

TEST(DnsQuery, SpellsTheNameAsLabels) {
  const Bytes expected = {0xBE, 0xEF, 0x01, 0x00, 0,   1,   0,   0, 0,   0,   0,   0,
                          6,    'u',  'p',  'd',  'a', 't', 'e', 7, 'e', 'x', 'a', 'm',
                          'p',  'l',  'e',  3,    'c', 'o', 'm', 0, 0,   1,   0,   1};
  EXPECT_EQ(*BuildDnsQuery(kId, "update.example.com"), expected);
  EXPECT_EQ(BuildDnsQuery(kId, "update.example.com."), expected);
  const Bytes single = *BuildDnsQuery(kId, "localhost");
  EXPECT_EQ(Bytes(single.begin() + 12, single.end()),
            (Bytes{9, 'l', 'o', 'c', 'a', 'l', 'h', 'o', 's', 't', 0, 0, 1, 0, 1}));
}

TEST(DnsQuery, RefusesNamesThatDoNotFit) {
  std::string too_long;
  while (too_long.size() < kMaxDnsQuerySize) too_long += "abcdefghij.";
  too_long += "com";
  for (const std::string& name :
       {std::string(), std::string("."), std::string("a..b"), std::string(".a"),
        std::string(kMaxDnsLabel + 1, 'a'), std::string("a b.com"), std::string("a\r\n.com"), too_long})
    EXPECT_FALSE(BuildDnsQuery(kId, name)) << name;
  EXPECT_TRUE(BuildDnsQuery(kId, std::string(kMaxDnsLabel, 'a') + ".com"));
}

TEST(DnsAnswer, TakesTheFirstAddressBehindAliases) {
  const Bytes alias = {4, 'h', 'o', 's', 't', 0xC0, 0x0C};
  const Record cname{.type = kTypeCname, .data = alias};
  EXPECT_EQ(std::get<efi::Ipv4Address>(ParseDnsAnswer(Reply({cname, Record{}}), Query())), kServer);
  const Record spelled_out{.data = {198, 51, 100, 1}, .compressed = false};
  EXPECT_EQ(std::get<efi::Ipv4Address>(ParseDnsAnswer(Reply({spelled_out, Record{}}), Query())),
            (efi::Ipv4Address{{198, 51, 100, 1}}));
}

TEST(DnsAnswer, NamesWhatIsWrong) {
  const auto fault = [](Bytes reply) { return std::get<DnsFault>(ParseDnsAnswer(reply, Query())); };
  Bytes other_id = Reply({Record{}});
  other_id[1] ^= 1;
  EXPECT_EQ(fault(other_id), DnsFault::WrongId);
  EXPECT_EQ(fault({0xBE}), DnsFault::WrongId);
  EXPECT_EQ(fault(Reply({Record{}}, 0x8100)), DnsFault::NotStandardResponse);
  Bytes two_questions = Reply({Record{}});
  two_questions[5] = 2;
  EXPECT_EQ(fault(two_questions), DnsFault::QuestionCount);
  Bytes other_name = Reply({Record{}});
  other_name[14] = 'x';
  EXPECT_EQ(fault(other_name), DnsFault::QuestionName);
  Bytes other_question = Reply({Record{}});
  other_question[33] = 28;
  other_question[35] = 3;
  EXPECT_EQ(fault(other_question), DnsFault::QuestionType);
  EXPECT_EQ(fault(Reply({})), DnsFault::NoAddress);
  EXPECT_EQ(fault(Reply({Record{.data = {1, 2, 3}}})), DnsFault::NoAddress);
  EXPECT_EQ(fault(Reply({Record{.record_class = 3}})), DnsFault::NoAddress);
}

TEST(DnsAnswer, NeverReadsPastTheReply) {
  const Bytes whole = Reply({Record{.type = kTypeCname}, Record{}});
  for (size_t size = 0; size < whole.size(); ++size)
    EXPECT_TRUE(std::holds_alternative<DnsFault>(ParseDnsAnswer(ByteSpan(whole).first(size), Query())))
        << size;
  // A count that promises more records than there are.
  Bytes short_of_records = Reply({Record{.type = kTypeCname}});
  short_of_records[7] = 0xFF;
  EXPECT_EQ(std::get<DnsFault>(ParseDnsAnswer(short_of_records, Query())), DnsFault::NoAddress);
}

}  // namespace
}  // namespace foyer
