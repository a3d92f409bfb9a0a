#include "toolkit/fonts.h"

#include <algorithm>

#include "platform/gfx/typeface.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/log.h"
#include "toolkit/images/file_stream.h"

namespace foyer {
namespace {

struct SetupFontEntry {
  Guid key;
  std::unique_ptr<gfx::Typeface> typeface;
};

std::vector<SetupFontEntry> gSetupFonts;

void AddFont(const Guid& key, const Result<PoolBuffer>& file) {
  if (!file || file->empty()) return;
  if (auto typeface = gfx::Typeface::Create(ToBytes(file->span()))) {
    gSetupFonts.push_back({key, std::move(typeface)});
  } else {
    Log("Font %g is damaged", key);
  }
}

}  // namespace

void LoadSetupFonts() {
  FreeSetupFonts();
  for (const Guid& key : {kTextFontGuid, kCjkFontGuid, kHeadingFontGuid}) AddFont(key, ReadFvRawFile(key));
  if (gSetupFonts.empty()) AddFont(kTextFontGuid, ReadWholeFile(kBuiltInFontName));
}

void FreeSetupFonts() {
  gSetupFonts.clear();
  gfx::PurgeGlyphCache();
}

gfx::TypefaceId FindSetupFont(const Guid& key) {
  const auto entry = std::ranges::find(gSetupFonts, key, &SetupFontEntry::key);
  return entry != gSetupFonts.end() ? entry->typeface->id() : gfx::TypefaceId::Default;
}

}  // namespace foyer
