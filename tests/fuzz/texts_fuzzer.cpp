// Short texts and records from outside: language codes and lists from variables, colour sequences in other
// drivers' strings, volume paths and IPv4 addresses, and the records of a drive's folder. The first byte
// picks the parser; the rest is the text, as UTF-16 where the parser reads that.
#include <algorithm>

#include "engine/strings/escape_sequences.h"
#include "engine/strings/languages.h"
#include "frontend/tools/drive_list.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/panic.h"
#include "platform/protocols/net_http.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/firmware.h"
#include "tests/support/firmware/handles.h"
#include "toolkit/text/color_codes.h"
#include "update/net/http_client.h"
#include "update/net/ipv4_text.h"
#include "update/tool_folder.h"

namespace {

using namespace foyer;

// The order is part of the input format, as the first byte is turned into one of these numbers.
// Moving an entry changes what a kept input tests.
enum class Parser : uint8_t { Languages, Escapes, ColorCodes, VolumeNumber, Address, Folder, kCount };

// A volume that answers with the input's records, each a 16-bit length and the bytes that a read gives: first
// the volume's information, then the entries of its root folder, which ends where the records do. A buffer
// too small for a record is told its size.
class Volume final : public efi::SimpleFileSystemProtocol, efi::FileProtocol {
 public:
  // One object is both the volume and its root folder, so both protocol tables are filled here
  // with the static functions below.
  Volume()
      : efi::SimpleFileSystemProtocol{.OpenVolume = OpenRoot},
        efi::FileProtocol{
            .Open = Open, .Close = Close, .Read = Read, .SetPosition = SetPosition, .GetInfo = GetInfo} {
    handle_ = fake::AddDevice(DevicePath().With(efi::DevicePathKind::Usb, Bytes{1, 0}));
    InstallProtocol<efi::SimpleFileSystemProtocol>(handle_, *this);
  }

  efi::Handle handle() const { return handle_; }
  void Load(ByteSpan records) {
    records_ = ByteReader(records);
    Rewind();
  }

 private:
  static Volume& Of(efi::FileProtocol* file) { return *static_cast<Volume*>(file); }

  static Status OpenRoot(efi::SimpleFileSystemProtocol* self, efi::FileProtocol** root) {
    *root = static_cast<Volume*>(self);
    return Status::Success;
  }
  // Ignores the name, so every path, the root and `\EFI` alike, opens this same folder with its
  // one read position.
  static Status Open(efi::FileProtocol* self, efi::FileProtocol** file, const char16_t*, efi::FileMode,
                     uint64_t) {
    *file = self;
    return Status::Success;
  }
  static Status Close(efi::FileProtocol*) { return Status::Success; }
  // Ignores the position: every seek goes back to the first folder entry.
  static Status SetPosition(efi::FileProtocol* self, uint64_t) {
    Of(self).Rewind();
    return Status::Success;
  }
  // Reads ahead on a copy and moves `records` on only once the record is handed over. A 5-byte
  // record asked for with a 4-byte buffer sets `*size` to 5 and stays next, so a second try with 5
  // bytes gets it.
  static Status Answer(ByteReader& records, size_t* size, void* buffer) {
    // Success with a size of zero is how UEFI marks the end of a folder.
    if (records.empty()) {
      *size = 0;
      return Status::Success;
    }
    ByteReader next = records;
    const ByteSpan record = next.Bytes(next.U16());
    // A length that runs past the records is a device error. `records` stays where it was, so a
    // repeated read fails the same way.
    if (!next.ok()) return Status::DeviceError;
    if (*size < record.size()) {
      *size = record.size();
      return Status::BufferTooSmall;
    }
    std::ranges::copy(record, static_cast<uint8_t*>(buffer));
    *size = record.size();
    records = next;
    return Status::Success;
  }
  static Status Read(efi::FileProtocol* self, size_t* size, void* buffer) {
    return Answer(Of(self).folder_, size, buffer);
  }
  static Status GetInfo(efi::FileProtocol* self, const Guid*, size_t* size, void* buffer) {
    // A fresh copy each time, so a query gives the first record again and leaves the folder's
    // position alone.
    ByteReader first = Of(self).records_;
    return Answer(first, size, buffer);
  }

  void Rewind() {
    // The first record is the volume's information, so its length and bytes are skipped to reach
    // the first entry.
    folder_ = records_;
    folder_.Skip(folder_.U16());
  }

  efi::Handle handle_ = nullptr;
  ByteReader records_{ByteSpan()};
  ByteReader folder_{ByteSpan()};
};

void CheckLanguages(ByteSpan bytes) {
  const std::string code = LanguageCodeOf(bytes);
  Require(code.find('\0') == std::string::npos && code.size() <= bytes.size(), "a code runs past its value");
  const std::string_view list(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto codes = SplitLanguages(list);
  for (const std::string_view part : codes)
    Require(part.find(';') == std::string_view::npos && !part.empty(), "a code holds its separator");
  // The wanted languages are partly fixed and partly taken from the input through `code`;
  // whichever wins must be an entry that SplitLanguages found.
  const std::string_view best = GetBestLanguage(list, {"de-AT", code, "en-US", "zh"});
  Require(best.empty() || std::ranges::find(codes, best) != codes.end(), "the best language is not listed");
}

void CheckEscapes(std::u16string_view text) {
  Require(StripEscapeSequences(text).size() <= text.size(), "stripping a text made it longer");
  // `end` is the index of the closing m, not one past it, so it has to be below the size.
  if (const auto escape = ParseColorEscape(text))
    Require(escape->end < text.size() && text[escape->end] == u'm', "a sequence does not end at its m");
}

void CheckColorCodes(std::u16string_view text) {
  const ColoredText colored = ParseColorCodes(text);
  Require(colored.plain.size() <= text.size(), "a text grew when its codes were taken out");
  size_t position = 0;
  for (const ColoredText::Change& change : colored.changes) {
    // Changes come in text order. Two may share a position, and one may stand at the very end,
    // where no character follows it.
    Require(change.position >= position && change.position <= colored.plain.size(), "a change is misplaced");
    position = change.position;
  }
}

void CheckVolumeNumber(std::u16string_view path) {
  Require(DriveList::ParseVolumeNumber(path) == ParseVolumeNumber(path),
          "the drive list and the tools read another volume in one path");
}

void CheckAddress(ByteSpan bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto address = ParseDottedQuad(text);
  // StrToIpv4Address gets a bare pointer and can only stop at a terminator, so with a NUL inside,
  // the two parsers would be given different texts.
  if (text.find('\0') == std::string_view::npos) {
    const std::u16string wide(text.begin(), text.end());
    efi::Ipv4Address given{}, none{};
    HttpProtocol().StrToIpv4Address(wide.c_str(), &given);
    // The call's status is not looked at; a text that ParseDottedQuad refuses must leave `given`
    // at zero.
    Require(address ? given == *address : given == none, "the HTTP interface reads another address");
  }
  if (!address) return;
  const auto& part = address->bytes;
  const std::string again = Format("%u.%u.%u.%u", part[0], part[1], part[2], part[3]);
  Require(ParseDottedQuad(again) == address, "an address does not come back from its text");
}

void CheckFolder(ByteSpan records) {
  // Kept across inputs, so the device is added once and Load only swaps its records.
  static Volume volume;
  volume.Load(records);
  // Emptied before and after, so no input sees the volumes that an earlier one listed.
  gDriveList.Clear();
  gDriveList.EnumerateFileSystems();
  const auto listed = gDriveList.ListDirectory(u"fs0:\\", u".cap", u".CAP");
  const efi::Handle volumes[] = {volume.handle()};
  const auto tools = ListToolFolder(volumes, u"fs0:\\EFI", u".bin", u".BIN");
  for (const auto& entry : listed.value_or(std::vector<DriveList::Entry>()))
    Require(entry.name != u".", "the folder lists itself");
  if (tools) {
    for (const FolderEntry& entry : *tools) (void)FolderLine(entry);
  }
  gDriveList.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  fake::gLog.clear();
  ByteReader in(ByteSpan(data, size));
  // A first byte of 8 gives 8 % 6 = 2, which is ColorCodes.
  const auto parser = static_cast<Parser>(in.U8() % static_cast<uint8_t>(Parser::kCount));
  const ByteSpan rest = in.Rest();
  // Whole units only: 7 bytes give 3 units, and the last byte is dropped. The copy is needed
  // because `rest` starts one byte into the input and may be misaligned for char16_t.
  std::u16string wide(rest.size() / sizeof(char16_t), u'\0');
  std::memcpy(wide.data(), rest.data(), wide.size() * sizeof(char16_t));
  switch (parser) {
    case Parser::Languages:
      return CheckLanguages(rest), 0;
    case Parser::Escapes:
      return CheckEscapes(wide), 0;
    case Parser::ColorCodes:
      return CheckColorCodes(wide), 0;
    case Parser::VolumeNumber:
      return CheckVolumeNumber(wide), 0;
    case Parser::Address:
      return CheckAddress(rest), 0;
    case Parser::Folder:
      return CheckFolder(rest), 0;
    case Parser::kCount:
      break;
  }
  return 0;
}
