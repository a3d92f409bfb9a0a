/*
 * Serves the database, string and font protocols, the first two from gPackageLists. String
 * packages are unpacked into languages as they come in, while other packages stay as raw bytes.
 * Package changes go through AddPackages and RemovePackages, which tell the watchers; NewString
 * and SetString edit the texts without notice.
 */
#include "tests/support/firmware/hii.h"

#include <algorithm>
#include <list>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_font.h"
#include "platform/uefi/protocols/hii_string.h"
#include "tests/support/firmware/memory.h"

namespace fake {
namespace {

using efi::HiiNotifyType;
using efi::HiiPackageType;
using Database = efi::HiiDatabaseProtocol;
using Strings = efi::HiiStringProtocol;

enum class StringBlock : uint8_t { End = 0x00, Text = 0x14, Skip = 0x21 };
// Counted from the start of the string package, header included.
constexpr size_t kLanguageCodeOffset = 46;
// From this character on, a glyph is two cells wide.
constexpr char16_t kFirstWideCharacter = 0x2E80;

struct Watcher {
  HiiPackageType package_type;
  HiiNotifyType change;
  efi::HiiDatabaseNotify notify;
};
// A list, because a watcher's address is its unregistration key and has to stay valid.
std::list<Watcher> watchers;
uintptr_t last_handle = 0x48490000;

HiiPackageType TypeOf(const Bytes& package) {
  return ByteReader(package).Read<efi::HiiPackageHeader>().type();
}

void Announce(const Bytes& package, HiiHandle handle, HiiNotifyType change) {
  const auto* header = reinterpret_cast<const efi::HiiPackageHeader*>(package.data());
  // Walks a copy, so a notify function may register or unregister watchers without upsetting the
  // loop.
  for (const Watcher& watcher : std::list(watchers))
    if (watcher.change == change && watcher.package_type == header->type())
      watcher.notify(header->type(), nullptr, header, handle, change);
}

void AddStrings(PackageList& list, ByteReader in) {
  // The word after the header and one 32-bit field holds the offset of the first block, counted
  // from the start of the package.
  const uint32_t blocks = in.Skip(sizeof(efi::HiiPackageHeader) + sizeof(uint32_t)).U32();
  PackageList::Language language{in.Seek(kLanguageCodeOffset).AsciiZ()};
  in.Seek(blocks);
  // Ids aren't stored but counted, starting at 1. A text, a skip of 3 and another text get the ids
  // 1 and 5.
  StringId id = 0;
  for (StringBlock block; (block = in.Read<StringBlock>()) != StringBlock::End;) {
    if (block == StringBlock::Skip)
      id += in.U16();
    else
      language.texts[++id] = in.Utf16Z();
  }
  // The languages of a list share their ids, so the highest one over all its string packages
  // counts, trailing skips included.
  list.last_string_id = std::max(list.last_string_id, id);
  list.languages.push_back(std::move(language));
}

std::vector<Bytes> PackagesOf(const efi::HiiPackageListHeader* header) {
  std::vector<Bytes> packages;
  // The length covers the list header too, which is cut off here.
  ByteReader in(ByteSpan(reinterpret_cast<const uint8_t*>(header), header->length).subspan(sizeof(*header)));
  while (!in.empty()) {
    // Peeks through a copy of the reader, so that `in` still stands at the header and the stored
    // package includes it.
    const auto package = ByteReader(in).Read<efi::HiiPackageHeader>();
    // A length of zero would keep the loop at the same place for ever.
    if (package.type() == HiiPackageType::End || package.length() < sizeof(package)) break;
    if (const ByteSpan bytes = in.Bytes(package.length()); in.ok()) packages.push_back(ToBytes(bytes));
  }
  return packages;
}

void AddPackages(HiiHandle handle, const std::vector<Bytes>& packages, HiiNotifyType change) {
  for (const Bytes& package : packages) {
    if (TypeOf(package) == HiiPackageType::Strings)
      AddStrings(gPackageLists[handle], package);
    else
      gPackageLists[handle].packages.push_back(package);
    // Comes after the package is stored, so a watcher that looks at the list finds the new
    // content.
    Announce(package, handle, change);
  }
}

void RemovePackages(HiiHandle handle, HiiPackageType type) {
  const auto doomed = [&](const Bytes& package) {
    return type == HiiPackageType::All || TypeOf(package) == type;
  };
  // Watchers get a pointer into the stored bytes, so they are told before the packages are erased.
  // String packages aren't kept in that form and cause no removal notice.
  for (const Bytes& package : gPackageLists[handle].packages)
    if (doomed(package)) Announce(package, handle, HiiNotifyType::RemovePack);
  std::erase_if(gPackageLists[handle].packages, doomed);
  // Type All leaves the languages alone; RemovePackageList, which passes it, erases the whole list
  // right afterwards.
  if (type == HiiPackageType::Strings) gPackageLists[handle].languages.clear();
}

HiiHandle NewList(PackageList list, const std::vector<Bytes>& packages) {
  const auto handle = reinterpret_cast<HiiHandle>(++last_handle);
  // The list has to be in the map before its packages are added, as AddPackages looks it up by
  // handle.
  gPackageLists[handle] = std::move(list);
  AddPackages(handle, packages, HiiNotifyType::NewPack);
  return handle;
}

// Strings are left out: nothing under test reads them from an export.
Status Export(Database*, HiiHandle wanted, size_t* size, efi::HiiPackageListHeader* buffer) {
  // A null handle stands for all lists, which are then exported one after another.
  if (wanted && !gPackageLists.contains(wanted)) return Status::NotFound;
  constexpr size_t kEndSize = sizeof(efi::HiiPackageHeader);
  const auto exported = [&](HiiHandle handle) { return !wanted || handle == wanted; };
  // With a 20-byte list header and a 4-byte end package, packages of 30 and 50 bytes make 104. The
  // same figure goes into the exported header, so it must match what is written below.
  const auto size_of = [&](const PackageList& list) {
    size_t total = sizeof(efi::HiiPackageListHeader) + kEndSize;
    for (const Bytes& package : list.packages) total += package.size();
    return total;
  };
  // The size is known before anything is copied, so asking for it costs no copy.
  size_t total = 0;
  for (const auto& [handle, list] : gPackageLists)
    if (exported(handle)) total += size_of(list);
  // Stores the needed size and compares the caller's old one with it. From here on `*size` equals
  // the total, which is what CopyOut needs to succeed.
  if (std::exchange(*size, total) < total) return Status::BufferTooSmall;

  ByteWriter out;
  for (const auto& [handle, list] : gPackageLists) {
    if (!exported(handle)) continue;
    out.Write(efi::HiiPackageListHeader{list.guid, static_cast<uint32_t>(size_of(list))});
    for (const Bytes& package : list.packages) out.Bytes(package);
    out.U24(kEndSize).Write(HiiPackageType::End);
  }
  return CopyOut(out.span(), size, buffer);
}

Status List(Database*, HiiPackageType type, const Guid*, size_t* size, HiiHandle* buffer) {
  // String packages exist just as languages, so that type is recognised by them and the others by
  // their raw packages. The size that is passed back is in bytes, not handles.
  std::vector<HiiHandle> found;
  for (const auto& [handle, list] : gPackageLists)
    if (type == HiiPackageType::All || (type == HiiPackageType::Strings && !list.languages.empty()) ||
        std::any_of(list.packages.begin(), list.packages.end(),
                    [&](const Bytes& package) { return TypeOf(package) == type; }))
      found.push_back(handle);
  return found.empty() ? Status::NotFound : CopyOut(BytesOfElements(found), size, buffer);
}

Database database = {
    .NewPackageList =
        [](Database*, const efi::HiiPackageListHeader* header, efi::Handle driver, HiiHandle* handle) {
          *handle = NewList({header->guid, driver}, PackagesOf(header));
          return Status::Success;
        },
    .RemovePackageList =
        [](Database*, HiiHandle handle) {
          if (!gPackageLists.contains(handle)) return Status::NotFound;
          RemovePackages(handle, HiiPackageType::All);
          gPackageLists.erase(handle);
          return Status::Success;
        },
    .UpdatePackageList =
        [](Database*, HiiHandle handle, const efi::HiiPackageListHeader* header) {
          if (!gPackageLists.contains(handle)) return Status::NotFound;
          const auto packages = PackagesOf(header);
          // Removal is finished before anything is added. In a single loop, the second of two
          // forms packages in one update would throw out the first.
          for (const Bytes& package : packages) RemovePackages(handle, TypeOf(package));
          AddPackages(handle, packages, HiiNotifyType::AddPack);
          return Status::Success;
        },
    .ListPackageLists = List,
    .ExportPackageLists = Export,
    .RegisterPackageNotify =
        [](Database*, HiiPackageType type, const Guid*, efi::HiiDatabaseNotify notify, HiiNotifyType change,
           efi::Handle* key) {
          *key = &watchers.emplace_back(Watcher{type, change, notify});
          return Status::Success;
        },
    .UnregisterPackageNotify =
        [](Database*, efi::Handle key) {
          // The key is the watcher's address. A removal count of zero means that it was not
          // registered.
          return watchers.remove_if([&](const Watcher& watcher) { return &watcher == key; })
                     ? Status::Success
                     : Status::NotFound;
        },
    .GetPackageListHandle =
        [](Database*, HiiHandle handle, efi::Handle* driver) {
          if (!gPackageLists.contains(handle)) return Status::InvalidParameter;
          *driver = gPackageLists[handle].driver;
          return Status::Success;
        },
};

// The result points into the list's vector and is lost when a language is added.
PackageList::Language* FindLanguage(HiiHandle handle, std::string_view code) {
  if (!gPackageLists.contains(handle)) return nullptr;
  for (auto& language : gPackageLists[handle].languages)
    if (EqualsIgnoringCase(language.code, code)) return &language;
  return nullptr;
}

// As in the real database, the new id is blank in the other languages.
Status NewString(Strings*, HiiHandle handle, StringId* id, const char* code, const char16_t*,
                 const char16_t* text, const void*) {
  if (!gPackageLists.contains(handle)) return Status::NotFound;
  PackageList& list = gPackageLists[handle];
  // One more id would wrap round to 0, which GetString refuses.
  Require(list.last_string_id < UINT16_MAX, "the string ids are used up");
  // A language is created by its first string.
  if (!FindLanguage(handle, code)) list.languages.push_back({code});
  *id = ++list.last_string_id;
  for (auto& language : list.languages) language.texts[*id] = u"";
  // Looked up again, because the language may have been added just above.
  FindLanguage(handle, code)->texts[*id] = text;
  return Status::Success;
}

Status GetString(Strings*, const char* code, HiiHandle handle, StringId id, char16_t* buffer, size_t* size,
                 void**) {
  if (id == 0) return Status::InvalidParameter;
  auto* language = FindLanguage(handle, code);
  // A known list without the language and an unknown list are told apart by their errors.
  if (!language) return gPackageLists.contains(handle) ? Status::InvalidLanguage : Status::NotFound;
  if (!language->texts.contains(id)) return Status::NotFound;
  return CopyOut(ByteWriter().Utf16Z(language->texts[id]).span(), size, buffer);
}

Strings strings = {
    .NewString = NewString,
    .GetString = GetString,
    .SetString =
        [](Strings*, HiiHandle handle, StringId id, const char* code, const char16_t* text, const void*) {
          auto* language = FindLanguage(handle, code);
          // The null test comes first: for an unknown handle, operator[] would create a list.
          if (!language || id == 0 || id > gPackageLists[handle].last_string_id) return Status::NotFound;
          language->texts[id] = text;
          return Status::Success;
        },
    .GetLanguages =
        [](Strings*, HiiHandle handle, char* buffer, size_t* size) {
          if (!gPackageLists.contains(handle) || gPackageLists[handle].languages.empty())
            return Status::NotFound;
          std::string codes;
          for (const auto& language : gPackageLists[handle].languages) codes += language.code + ';';
          // The last separator becomes the terminating null: two languages give "en-US;fr-FR" and
          // a zero byte. The check above ensures there is a last character.
          codes.back() = 0;
          return CopyOut(BytesOfElements(codes), size, buffer);
        },
};

// One row, in which every character but the blank is a solid narrow cell.
Status StringToImage(efi::HiiFontProtocol*, Flags<efi::HiiOutFlag>, const char16_t* text,
                     const efi::FontDisplayInfo* colors, efi::ImageOutput** image, size_t, size_t,
                     efi::HiiRowInfo** rows, size_t* row_count, size_t*) {
  const size_t width = std::u16string_view(text).size() * efi::kGlyphWidth;
  *rows = static_cast<efi::HiiRowInfo*>(AllocatePool(sizeof(efi::HiiRowInfo)));
  **rows = {.line_height = efi::kGlyphHeight, .line_width = width};
  *row_count = 1;
  // `i` counts pixels row by row: the remainder gives the column, and the division gives the
  // character. For "a b", pixel `width + kGlyphWidth` lies in the second pixel row on the blank
  // and gets the background. Without an image the text is just measured, and an empty text never
  // reaches the remainder by zero.
  for (size_t i = 0; *image && i < width * efi::kGlyphHeight; ++i)
    (*image)->bitmap[i] = text[i % width / efi::kGlyphWidth] == ' ' ? colors->background : colors->foreground;
  return Status::Success;
}

// Glyphs are blank, but have the width of real ones.
efi::HiiFontProtocol font = {
    .StringToImage = StringToImage,
    .GetGlyph = [](auto*, char16_t character, const void*, efi::ImageOutput** image, size_t*) {
      *image = static_cast<efi::ImageOutput*>(AllocatePool(sizeof(efi::ImageOutput)));
      (*image)->width = efi::kGlyphWidth * (character >= kFirstWideCharacter ? 2 : 1);
      (*image)->height = efi::kGlyphHeight;
      (*image)->bitmap = static_cast<efi::BltPixel*>(
          AllocatePool(sizeof(efi::BltPixel) * (*image)->width * (*image)->height));
      // The image and its bitmap are two pool blocks, both handed to the caller.
      return Status::Success;
    }};

}  // namespace

HiiHandle AddPackageList(const std::vector<Bytes>& packages, std::map<StringId, std::u16string> texts,
                         efi::Handle driver) {
  // The map is sorted, so its last key is the highest id; with texts 1, 2 and 7, NewString goes on
  // at 8. It has to be read before the texts are moved away.
  const StringId last_id = texts.empty() ? 0 : texts.rbegin()->first;
  return NewList({.driver = driver, .languages = {{"en-US", std::move(texts)}}, .last_string_id = last_id},
                 packages);
}

void StartHii() {
  InstallProtocol(database);
  InstallProtocol(strings);
  InstallProtocol(font);
  StartConfigRouting();
}

}  // namespace fake
