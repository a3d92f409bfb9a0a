#include "toolkit/images/image_cache.h"

#include <gtest/gtest.h>

#include "pictures/cursors.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/drives.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/graphics_resources.h"

namespace foyer {
namespace {

constexpr Guid kKey = "11111111-2222-3333-4444-555555555555"_guid;

Bytes SamplePng() { return fake::ReadGeneratedFile("samples/rgba.png"); }

TEST(ImageCache, DecodesAFileOnceAndRetriesAFailure) {
  fake::Drive& drive = fake::AddDrive();
  drive.files = {{u"invalid.png", SamplePng()}, {u"a.png", {'n', 'o'}}};
  const gfx::Bitmap* fallback = GetImageCache().GetByName("file://none.png");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(GetImageCache().GetByName("file://a.png"), fallback);
  EXPECT_EQ(GetImageCache().GetById(kDefaultImageSourceGuid, picture::kArrowCursor), fallback);
  EXPECT_EQ(GetImageCache().GetFromBuffer({}, 4, 4, kKey), fallback);

  drive.files[u"a.png"] = SamplePng();
  const gfx::Bitmap* picture = GetImageCache().GetByName("file://a.png");
  EXPECT_NE(picture, fallback);
  drive.opened.clear();
  EXPECT_EQ(GetImageCache().GetByName("file://a.png"), picture);
  EXPECT_TRUE(drive.opened.empty());
}

TEST(ImageCache, FindsTheBoardsPicturesByIdAndByGuid) {
  fake::InstallFontsAndPictures();
  const gfx::Bitmap* arrow = GetImageCache().GetById(kDefaultImageSourceGuid, picture::kArrowCursor);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->bounds(), (gfx::Rect{0, 0, 32, 32}));
  EXPECT_EQ(arrow->at(4, 10), gfx::kWhite);
  EXPECT_EQ(GetImageCache().GetById(kKey, picture::kArrowCursor), arrow);
  EXPECT_EQ(GetImageCache().GetById(kDefaultImageSourceGuid, 0xFFFF), nullptr);

  EXPECT_EQ(GetImageCache().GetById(kKey, 0), nullptr);
  fake::gFirmwareFiles[kKey] = {{efi::SectionType::Raw, SamplePng()}};
  EXPECT_NE(GetImageCache().GetById(kKey, 0), nullptr);

  // A source that was closed after one visit to setup serves the next.
  EXPECT_EQ(LocateProtocol<ImageProviderProtocol>()->CloseSource(&kDefaultImageSourceGuid), Status::Success);
  EXPECT_NE(GetImageCache().GetById(kDefaultImageSourceGuid, picture::kHandCursor), nullptr);
}

TEST(ImageCache, AsksForCellsOfStrips) {
  static std::vector<int> requests;
  ImageProviderProtocol provider{};
  provider.GetImage = [](const Guid*, uint16_t, const uint8_t**, size_t*) {
    requests.push_back(-1);
    return Status::Success;
  };
  provider.GetCell = [](const Guid*, uint16_t, size_t cell_size, size_t index, const uint8_t**, size_t*) {
    EXPECT_EQ(cell_size, 28u);
    requests.push_back(static_cast<int>(index));
    return Status::NotFound;
  };
  InstallProtocol(provider);
  for (const uint16_t id : {2384, 2385, 2414, 2415, 2444, 2445}) {
    EXPECT_EQ(GetImageCache().GetById(kKey, id), nullptr);
  }
  EXPECT_EQ(requests, (std::vector{-1, 0, 29, 0, 29, -1}));
}

TEST(ImageCache, ABufferOfAnyLengthReplacesThePictureForThoseWhoHoldIt) {
  const std::vector<gfx::Color> colors = {0xFF112233, 0x80FFFFFF, 0xFF445566};
  const gfx::Bitmap* held = GetImageCache().GetFromBuffer(BytesOfElements(colors), 1, 1, kKey);
  EXPECT_EQ(held->at(0, 0), 0xFF112233);
  GetImageCache().GetFromBuffer(BytesOfElements(colors), 2, 2, kKey);
  EXPECT_EQ(std::vector(held->pixels().begin(), held->pixels().end()),
            (std::vector<gfx::Pixel>{0xFF112233, 0x80808080, 0xFF445566, 0}));
}

}  // namespace
}  // namespace foyer
