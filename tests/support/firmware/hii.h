// The HII database with its string, font and configuration-routing protocols.
#pragma once

#include <map>

#include "platform/uefi/protocols/hii_database.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct PackageList {
  struct Language {
    std::string code;
    std::map<StringId, std::u16string> texts;
  };

  Guid guid;
  efi::Handle driver;
  std::vector<Bytes> packages;  // All but the strings, each with its header.
  std::vector<Language> languages;
  StringId last_string_id = 0;
};
inline std::map<HiiHandle, PackageList> gPackageLists;

// Registers forms packages, each with its header, and English strings. Requests are routed to the Config
// Access protocol of the `driver` whose device path they name.
HiiHandle AddPackageList(const std::vector<Bytes>& packages, std::map<StringId, std::u16string> texts = {},
                         efi::Handle driver = nullptr);

void StartHii();
void StartConfigRouting();

}  // namespace fake
