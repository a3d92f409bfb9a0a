#include "post_boot/access/signature_lists.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace foyer {
namespace {

struct ListHeader {
  Guid type;
  uint32_t list_size;
  uint32_t header_size;  // Of a further header, which no accepted type has.
  uint32_t signature_size;
};
static_assert(sizeof(ListHeader) == 28);

constexpr size_t kOwnerSize = sizeof(Guid);
constexpr size_t kMinListSize = sizeof(ListHeader) + kOwnerSize + 1;
constexpr size_t kMaxDatabaseSize = 0x20000;

constexpr Guid kAcceptedTypes[] = {
    kX509SignatureType,
    kRsa2048SignatureType,
    "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid,  // SHA-256 of a certificate.
    "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid,  // SHA-384 of a certificate.
    "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid,  // SHA-512 of a certificate.
    "C1C41626-504C-4092-ACA9-41F936934328"_guid,  // SHA-256.
    "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid,  // RSA-2048 signature of a SHA-256 digest.
    "67F8444F-8743-48F1-A328-1EAAB8736080"_guid,  // RSA-2048 signature of a SHA-1 digest.
    "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid,  // Managed externally.
};

bool IsAcceptable(const ListHeader& header) {
  return std::ranges::find(kAcceptedTypes, header.type) != std::end(kAcceptedTypes) &&
         header.list_size >= kMinListSize && header.header_size == 0 && header.signature_size > kOwnerSize &&
         header.signature_size <= header.list_size - sizeof(ListHeader);
}

}  // namespace

Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan database) {
  if (database.size() > kMaxDatabaseSize) return Status::SecurityViolation;

  std::vector<SignatureList> lists;
  for (ByteReader in(database); in.remaining() >= sizeof(ListHeader);) {
    const size_t offset = in.position();
    const auto header = in.Read<ListHeader>();
    if (header.list_size > database.size() - offset) break;
    if (!IsAcceptable(header)) return Status::SecurityViolation;

    const ByteSpan signatures = in.Bytes(header.list_size - sizeof(ListHeader));
    const size_t count = (signatures.size() + header.signature_size - 1) / header.signature_size;
    lists.push_back({offset, header.list_size, header.type, count,
                     signatures.first(header.signature_size).subspan(kOwnerSize)});
  }
  if (lists.empty()) return Status::SecurityViolation;
  return lists;
}

Result<size_t> ValidateSignatureLists(ByteSpan database) {
  const auto lists = ParseSignatureLists(database);
  if (!lists) return lists.status();
  size_t count = 0;
  for (const SignatureList& list : *lists) count += list.signature_count;
  return count;
}

}  // namespace foyer
