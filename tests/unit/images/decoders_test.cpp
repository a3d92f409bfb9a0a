/*
 * Decodes sample files and files built byte by byte, and checks the pixels, the status and the
 * logged reason for a refusal. Good pictures are compared with reference pixels, either stored
 * beside the samples and read by Deviation or made on the spot by the djpeg tool. Damaged files
 * come from patching a sample at offsets that the format fixes, or from the small PNG and BMP
 * writers here. Allocation hooks and a thread clock bound what a hostile file may cost. The log is
 * shared by all tests, so it is cleared before the decoding whose message is looked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>
#include <zlib.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/images/bmp.h"
#include "platform/images/jpeg.h"
#include "tests/support/firmware/firmware.h"
#include "toolkit/images/image_decoder.h"

namespace foyer {
namespace {

// Our integer transform is not libjpeg's, which Pillow reads with; and Pillow interpolates subsampled chroma,
// where we repeat it.
constexpr int kJpegTolerance = 2;
constexpr int kSubsampledJpegTolerance = 8;

Bytes Sample(const std::string& name) { return fake::ReadGeneratedFile("samples/" + name); }

// The largest difference, in any channel, from what the encoder's own library reads back.
int Deviation(const gfx::Bitmap& picture, const std::string& name) {
  // The reference holds width and height and then one 32-bit value per pixel. Its colours are not
  // yet multiplied by alpha, while the bitmap's are, hence Premultiply below.
  const Bytes reference = Sample(name + ".bgra");
  ByteReader in(reference);
  EXPECT_EQ(picture.width(), static_cast<int>(in.U32()));
  EXPECT_EQ(picture.height(), static_cast<int>(in.U32()));
  int worst = 0;
  for (const gfx::Pixel pixel : picture.pixels()) {
    const gfx::Pixel expected = gfx::Premultiply(in.U32());
    for (const auto channel : {gfx::AlphaOf, gfx::RedOf, gfx::GreenOf, gfx::BlueOf}) {
      worst = std::max(worst, std::abs(channel(pixel) - channel(expected)));
    }
  }
  return worst;
}

// The sanitizer reports every allocation here; while a test watches, the largest and their sum are kept.
struct Allocations {
  size_t largest = 0;
  size_t total = 0;
};
// Holds a value only while AllocationsOf runs its work; the hooks stay installed afterwards and
// then do nothing.
std::optional<Allocations> gAllocations;
// Runs inside the allocator, so it only does arithmetic: an allocation made here would call it
// again.
void NoteAllocation(const volatile void* /*block*/, size_t size) {
  if (!gAllocations) return;
  gAllocations->largest = std::max(gAllocations->largest, size);
  gAllocations->total += size;
}
// Frees are not subtracted, so the total reflects all memory asked for along the way, not the most
// held at one time.
void NoteRelease(const volatile void* /*block*/) {}

Allocations AllocationsOf(auto work) {
  static const int installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteRelease);
  EXPECT_NE(installed, 0);
  // Whatever the work allocates from here on counts, including what its own expectations need.
  gAllocations = Allocations{};
  work();
  // Hands out the figures and ends the watch in one step.
  return *std::exchange(gAllocations, std::nullopt);
}

size_t LargestAllocationOf(auto work) { return AllocationsOf(work).largest; }

// Returns the position of the 0xFF byte, found by plain search and not by walking the segments.
// From there, 2 and 3 are the segment's length and 4 is its first content byte, which is how the
// callers count. Inserting into the file invalidates the result, so it has to be searched for
// again.
Bytes::iterator FindMarker(Bytes& jpeg, uint8_t code) {
  const uint8_t marker[] = {0xFF, code};
  return std::search(jpeg.begin(), jpeg.end(), std::begin(marker), std::end(marker));
}

TEST(Decoders, AgreeWithAnIndependentLibrary) {
  const struct {
    const char* name;
    int tolerance;
    // Compared exactly: an opaque picture must be known as such, and a see-through one must not.
    bool opaque = true;
  } cases[] = {
      {"1.bmp", 0},
      {"8.bmp", 0},
      {"24.bmp", 0},
      {"32.bmp", 0},
      {"444.jpg", kJpegTolerance},
      {"420.jpg", kSubsampledJpegTolerance},
      {"exif.jpg", kSubsampledJpegTolerance},
      {"rgb.png", 0},
      {"1.png", 0},
      {"rgba.png", 0, false},
      {"grey_alpha.png", 0, false},
      {"palette.png", 0, false},
      {"noise.png", 0, false},
      {"stored_rgb.png", 0},
      {"stored_rgba.png", 0, false},
      {"stored_palette.png", 0, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto picture = DecodeImage(Sample(test.name));
    ASSERT_TRUE(picture);
    EXPECT_LE(Deviation(*picture, test.name), test.tolerance);
    EXPECT_EQ(picture->opaque(), test.opaque);
  }
}

TEST(Decoders, RefuseAFileCutAnywhereBeforeItsLastPixel) {
  const struct {
    const char* name;
    // Bytes at the end that a decoder can do without: the end marker of a JPEG, or the twelve-byte
    // IEND chunk of a PNG and the four-byte checksum of the chunk before it.
    size_t trailer;
  } cases[] = {{"8.bmp", 0}, {"420.jpg", 2}, {"rgba.png", 16}, {"stored_palette.png", 16}};
  for (const auto& [name, trailer] : cases) {
    const Bytes file = Sample(name);
    // Starts with the empty file and stops one byte short of a complete picture: for a trailer of
    // 16, the longest piece lacks 17 bytes.
    for (size_t size = 0; size < file.size() - trailer; ++size) {
      ASSERT_EQ(DecodeImage(ToBytes(ByteSpan(file).first(size))).status(), Status::Unsupported)
          << name << " cut to " << size;
    }
  }
}

TEST(Png, SpendsNoMemoryOnWhatTheFileOnlyClaims) {
  constexpr size_t kModestAllocation = 1 << 20;
  // Eight bytes of signature, four of length and four of chunk type come first.
  constexpr size_t kSizeAt = 16;  // in the header chunk, which ends with its checksum
  // The sixteen bytes before the size, thirteen of header data and four of checksum.
  constexpr size_t kHeaderEnd = 33;
  constexpr size_t kHeaderChecksumAt = kHeaderEnd - sizeof(uint32_t);
  // The checksum covers the chunk's type and data but not its length, so it runs from 12 up to 29.
  constexpr size_t kChecksumFrom = 12;

  // A text chunk behind the header that would hold the rest of the file, and nearly 2 GiB more.
  Bytes claims_a_chunk = Sample("rgba.png");
  // The length is 0x7F000000, just below the 2 GiB that a PNG chunk may not reach.
  const uint8_t claim[] = {0x7F, 0, 0, 0, 't', 'E', 'X', 't'};
  claims_a_chunk.insert(claims_a_chunk.begin() + kHeaderEnd, std::begin(claim), std::end(claim));

  // 4000 by 4000 pixels from a few hundred bytes.
  Bytes claims_a_size = Sample("rgba.png");
  ByteWriter size;
  size.BigU32(4000).BigU32(4000);
  std::ranges::copy(size.Take(), claims_a_size.begin() + kSizeAt);
  // Without a matching checksum the header itself would be rejected, and the claimed size would
  // never be put to the test.
  ByteWriter checksum;
  checksum.BigU32(static_cast<uint32_t>(
      crc32(0, &claims_a_size[kChecksumFrom], static_cast<unsigned>(kHeaderChecksumAt - kChecksumFrom))));
  std::ranges::copy(checksum.Take(), claims_a_size.begin() + kHeaderChecksumAt);

  for (const Bytes& file : {claims_a_chunk, claims_a_size}) {
    const size_t largest =
        LargestAllocationOf([&] { EXPECT_EQ(DecodeImage(file).status(), Status::Unsupported); });
    // A buffer for 4000 by 4000 pixels would take 64 million bytes, far over this limit, as would
    // one for the claimed chunk.
    EXPECT_LT(largest, kModestAllocation);
  }
}

Bytes Zlib(ByteSpan data) {
  // Room for the worst case, as data that do not compress grow a little. The call then sets the
  // size to what was written.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes compressed(size);
  EXPECT_EQ(compress(compressed.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
  compressed.resize(size);
  return compressed;
}

// A zlib stream of `data`, then `repeats` times a megabyte of zeros, with a checksum that is not checked
// before the end.
Bytes ZlibWithTrailingZeros(ByteSpan data, size_t repeats) {
  constexpr size_t kMegabyte = 1 << 20;
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
  Bytes out;
  const auto deflate_all = [&](ByteSpan in, int flush) {
    // The extra bytes leave room for the flush marker, so that a single call takes in all the
    // input.
    Bytes piece(deflateBound(&stream, static_cast<uLong>(in.size())) + 64);
    stream.next_in = const_cast<uint8_t*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = piece.data();
    stream.avail_out = static_cast<uInt>(piece.size());
    EXPECT_NE(deflate(&stream, flush), Z_STREAM_ERROR);
    // Keeps only what was written; what is left of the output space is cut off.
    piece.resize(piece.size() - stream.avail_out);
    return piece;
  };
  // The real pixels go first and stand in a block of their own, so the zeros behind them can be
  // copied as they are.
  out = deflate_all(data, Z_FULL_FLUSH);
  // After a full flush the compressor forgets what came before, so its output may be repeated.
  const Bytes zeros = deflate_all(Bytes(kMegabyte), Z_FULL_FLUSH);
  for (size_t i = 0; i < repeats; ++i) out.insert(out.end(), zeros.begin(), zeros.end());
  // Ends the stream. Its checksum covers the one megabyte that was really compressed and not the
  // copies, so only a reader that goes through to the end can notice.
  const Bytes end = deflate_all({}, Z_FINISH);
  out.insert(out.end(), end.begin(), end.end());
  deflateEnd(&stream);
  return out;
}

// One red pixel, with the given chunks between its header and its pixels.
Bytes OnePixelPng(const std::vector<std::pair<std::string_view, Bytes>>& extra, ByteSpan pixels = {},
                  bool interlaced = false) {
  ByteWriter out;
  out.Bytes(Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  const auto chunk = [&out](std::string_view type, ByteSpan data) {
    // Type and data are gathered first because the checksum spans both, while the length in front
    // counts the data alone.
    ByteWriter checked;
    checked.Ascii(type).Bytes(data);
    const Bytes bytes = checked.Take();
    out.BigU32(static_cast<uint32_t>(data.size())).Bytes(bytes);
    out.BigU32(static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))));
  };
  constexpr uint8_t kRgb = 2;
  ByteWriter header;
  // The thirteen header bytes: width, height, bits per channel, colour type, compression and
  // filter methods of zero, and the interlacing flag.
  chunk("IHDR", header.BigU32(1).BigU32(1).U8(8).U8(kRgb).Zeros(2).U8(interlaced).Take());
  for (const auto& [type, data] : extra) chunk(type, data);
  const Bytes red = {0, 0xFF, 0, 0};  // no filter, then red, green and blue
  // Empty `pixels` means the ordinary stream of one red pixel; anything else is taken as a
  // finished zlib stream.
  chunk("IDAT", pixels.empty() ? Zlib(red) : pixels);
  chunk("IEND", {});
  return out.Take();
}

// The processor time that this thread has spent: unlike the wall clock, it does not grow while a busy machine
// runs other work.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Text, profiles and pixel data that inflate to gigabytes. No PNG may cost much more than its pixels.
TEST(Png, SpendsLittleOnDataThatInflatesBeyondItsPixels) {
  constexpr size_t kMemoryBudget = 64 << 20;
  constexpr auto kTimeBudget = std::chrono::seconds(1);
  constexpr size_t kInflated = 7'900'000;  // libpng's own limit is 8 MB a chunk
  // 500 chunks of 7.9 million bytes would inflate to nearly 4 GB, though each stays below the
  // limit for a single chunk.
  constexpr size_t kCopies = 500;
  const Bytes text = Zlib(Bytes(kInflated, 'x'));
  const Bytes red = {0, 0xFF, 0, 0};

  // A keyword with its terminator, the compression method, and the compressed text.
  ByteWriter compressed_text;
  compressed_text.AsciiZ("Comment").U8(0).Bytes(text);
  // The flag 1 marks the text as compressed. After it come the method, an empty language tag and
  // an empty translated keyword.
  ByteWriter international_text;
  international_text.AsciiZ("Comment").U8(1).U8(0).U8(0).U8(0).Bytes(text);
  // Laid out as the compressed text is, but what inflates is a run of letters and no colour
  // profile.
  ByteWriter profile;
  profile.AsciiZ("Profile").U8(0).Bytes(text);
  const struct {
    const char* name;
    std::string_view type;
    Bytes data;
  } chunks[] = {{"zTXt", "zTXt", compressed_text.Take()},
                {"iTXt", "iTXt", international_text.Take()},
                {"iCCP", "iCCP", profile.Take()}};

  struct Case {
    std::string name;
    Bytes file;
    // Text and profiles do not touch the pixels, so such a file must still decode; surplus pixel
    // data make it a damaged one.
    Status status;
  };
  std::vector<Case> cases;
  for (const auto& [name, type, data] : chunks) {
    cases.push_back({name, OnePixelPng(std::vector(kCopies, std::pair(type, data))), Status::Success});
  }
  fake::gLog.clear();
  // One pixel needs four bytes, a filter byte and three channels; some 3800 megabytes of zeros
  // follow them.
  const Bytes pixel_bomb = ZlibWithTrailingZeros(red, 3800);
  cases.push_back({"pixel data", OnePixelPng({}, pixel_bomb), Status::Unsupported});
  // Interlaced: the one pixel comes in the first of seven passes, and libpng reads what follows it only at
  // the end of the last.
  cases.push_back({"interlaced pixel data", OnePixelPng({}, pixel_bomb, true), Status::Unsupported});

  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Making the files is costly in itself, so they are all built before any clock or watch
    // starts.
    const auto start = ThreadTime();
    const Allocations spent = AllocationsOf([&] {
      const auto picture = DecodeImage(test.file);
      EXPECT_EQ(picture.status(), test.status);
      if (picture) EXPECT_EQ(picture->pixels()[0], 0xFFFF0000);
    });
    EXPECT_LT(ThreadTime() - start, kTimeBudget);
    // Measured against the sum of all allocations, which also catches many small buffers taken and
    // freed in turn.
    EXPECT_LT(spent.total, kMemoryBudget);
  }
  // Looked for once after the loop, so one such line from either of the two files is enough.
  EXPECT_THAT(fake::gLog, testing::HasSubstr("A damaged PNG file is refused: its pixel data go on past"));
}

// Writes a tiny 4-bit bitmap whose defaults decode. Each refusal below changes a single field, so
// the message it expects can only come from that field.
struct BmpFile {
  uint32_t width = 3;
  uint32_t height = 2;
  uint16_t depth = 4;
  uint32_t compression = 0;
  uint32_t info_size = 40;
  uint32_t colors_used = 3;
  std::optional<uint32_t> pixel_offset;

  // Three colours, and pixels that also use a fourth.
  Bytes Encode() const {
    // The pixels normally begin behind the 14-byte file header, the info header and three colours
    // of four bytes: at 14 + 40 + 12 = 66.
    ByteWriter out;
    out.Ascii("BM").Zeros(8).U32(pixel_offset.value_or(14 + info_size + 12)).U32(info_size).U32(width);
    out.U32(height).U16(1).U16(depth).U32(compression).Zeros(12).U32(colors_used);
    // The fields above fill 36 bytes of the info header; zeros make up the rest, 4 for a size of
    // 40 and 88 for 124. Taking the maximum first keeps a smaller size from wrapping round to a
    // huge count.
    out.Zeros(std::max<size_t>(info_size, 36) - 36);
    // Rows are stored bottom first, one pixel per hex digit and padded to four bytes. 012 is thus
    // the lower row, its F being padding, and 231 the upper one. With the 16 zeros there are 24
    // bytes of pixels, enough for six rows, which is why a height of 7 fails.
    return out.U32(0x000011)
        .U32(0x002200)
        .U32(0x330000)
        .BigU32(0x012F0000)
        .BigU32(0x23100000)
        .Zeros(16)
        .Take();
  }
};

TEST(Bmp, FindsThePaletteBehindAnyHeader) {
  for (const uint32_t info_size : {40, 124}) {
    const auto picture = ConvertBmpToBlt32(BmpFile{.info_size = info_size}.Encode());
    ASSERT_TRUE(picture);
    // Upper row first: colours 2, 3 and 1, then 0, 1 and 2. Colour 3 is not in the table and comes
    // out as opaque black.
    EXPECT_EQ(std::vector(picture->pixels().begin(), picture->pixels().end()),
              (std::vector{0xFF330000, 0xFF000000, 0xFF002200, 0xFF000011, 0xFF002200, 0xFF330000}));
  }
}

// Each refusal says in the log whether the file is damaged or only uses what the decoder leaves out.
TEST(Bmp, RefusesWhatItCannotDecodeAndSaysWhy) {
  // A height of 0xFFFFFFFE is -2 as a signed number, the sign of a top-down picture. No colours
  // used means all 16 of a 4-bit picture, 64 bytes where the file has 36 left. And 0x40000000
  // colours of four bytes come to exactly 2^32, which is 0 in 32 bits.
  const struct {
    BmpFile file;
    const char* reason;
  } cases[] = {
      {{.width = 0}, "A picture without pixels is not supported"},
      {{.width = 0xFFFFFFFF}, "A picture of 4294967295 by 2 pixels is not supported"},
      {{.height = 0}, "A picture without pixels is not supported"},
      {{.height = 0xFFFFFFFE}, "Top-down BMP is not supported"},
      {{.depth = 16}, "16-bit BMP is not supported"},
      {{.compression = 1}, "RLE-compressed BMP is not supported"},
      {{.info_size = 39}, "A damaged BMP file is refused: its header is 39 bytes"},
      {{.pixel_offset = 14 + 40 - 6}, "A damaged BMP file is refused: its pixels begin inside its headers"},
      {{.pixel_offset = 0}, "A damaged BMP file is refused: its pixels begin inside its headers"},
      {{.colors_used = 0}, "A damaged BMP file is refused: its colour table runs past the end of the file"},
      {{.colors_used = 0x40000000}, "A damaged BMP file is refused: its colour table runs past the end"},
      {{.height = 7}, "A damaged BMP file is refused: it ends before its last row"},
  };
  for (const auto& [file, reason] : cases) {
    // Cleared for each file, or the message of an earlier one could satisfy the check.
    fake::gLog.clear();
    EXPECT_EQ(ConvertBmpToBlt32(file.Encode()).status(), Status::Unsupported) << reason;
    EXPECT_THAT(fake::gLog, testing::HasSubstr(reason));
  }
}

// Gives each table the other number, in every segment that numbers or names one: a sound file, which takes
// table 1 for luma and 0 for chroma.
Bytes WithTablesRenumbered(Bytes jpeg) {
  // One byte for precision and number, then 64 values of a byte each.
  constexpr size_t kTableSize = 1 + 64;
  // Precision, height, width and component count take six bytes; each component then has its name,
  // its sampling and its table number, the third of its three bytes.
  constexpr size_t kFrameComponentsAt = 8;
  // Behind the component count and the first component's name; the entries are two bytes long.
  constexpr size_t kScanComponentsAt = 2;
  // Starts behind the two-byte start marker and goes from segment to segment.
  for (size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF;) {
    const uint8_t marker = jpeg[at + 1];
    // The stored length counts its own two bytes but not the marker.
    const size_t end = at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    const size_t body = at + 4;
    if (marker == 0xDB) {
      for (size_t table = body; table < end; table += kTableSize) jpeg[table] ^= 1;
    } else if (marker == 0xC4) {
      for (size_t table = body; table < end;) {
        // The number is in the low half of the byte; the high half tells DC from AC tables and
        // stays as it is.
        jpeg[table] ^= 1;
        // Sixteen counts, one for each code length, add up to the number of symbols that follow
        // them.
        const size_t symbols = std::accumulate(&jpeg[table + 1], &jpeg[table + 17], size_t{0});
        table += 17 + symbols;
      }
    } else if (marker == 0xC0) {
      for (size_t component = 0; component < 3; ++component)
        jpeg[body + kFrameComponentsAt + 3 * component] ^= 1;
    } else if (marker == 0xDA) {
      // One byte names two tables, DC in the high half and AC in the low one, and 0x11 flips both.
      for (size_t component = 0; component < 3; ++component)
        jpeg[body + kScanComponentsAt + 2 * component] ^= 0x11;
      // Coded data follow the scan header, not segments, so the walk has to stop here.
      break;
    }
    at = end;
  }
  return jpeg;
}

TEST(Jpeg, RefusesWhatItCannotDecodeAndSaysWhy) {
  Bytes third_table = Sample("444.jpg");
  // A length of 67 covers itself and one table of 65 bytes, here number 2. The next line searches
  // anew, finds this segment, which now comes first, and puts its 64 values behind the five bytes.
  third_table.insert(FindMarker(third_table, 0xDB), {0xFF, 0xDB, 0, 67, 2});
  third_table.insert(FindMarker(third_table, 0xDB) + 5, 64, 1);
  Bytes huge = Sample("444.jpg");
  // Height and width follow the marker, the length and the precision; four bytes of 0x0F make both
  // 0x0F0F, or 3855.
  std::fill_n(FindMarker(huge, 0xC0) + 5, 4, 0x0F);
  Bytes ends_early = Sample("444.jpg");
  // The scan header takes 14 bytes for three components, so the end marker lands 26 bytes into the
  // coded data.
  std::ranges::copy(Bytes{0xFF, 0xD9}, FindMarker(ends_early, 0xDA) + 40);
  Bytes luma_and_chroma_swapped = Sample("420.jpg");
  // Positions 6 and 8 hold the table numbers of the first two components, so luma and one chroma
  // trade tables.
  std::swap(FindMarker(luma_and_chroma_swapped, 0xDA)[6], FindMarker(luma_and_chroma_swapped, 0xDA)[8]);
  Bytes scan_out_of_order = Sample("444.jpg");
  // Positions 7 and 9 hold the names of the second and third components; their tables stay in
  // place.
  std::swap(FindMarker(scan_out_of_order, 0xDA)[7], FindMarker(scan_out_of_order, 0xDA)[9]);

  const struct {
    Bytes file;
    const char* reason;
  } cases[] = {
      {Sample("422.jpg"), "4:2:2 JPEG is not supported"},
      {Sample("grey.jpg"), "Greyscale JPEG is not supported"},
      {Sample("progressive.jpg"), "Progressive JPEG is not supported"},
      {third_table, "JPEG of 3 quantisation tables is not supported"},
      {huge, "A damaged JPEG file is refused: its coded data are too short for 3855 by 3855 pixels"},
      {ends_early,
       "A damaged JPEG file is refused: its coded data are damaged, or end before the picture does"},
      {WithTablesRenumbered(Sample("444.jpg")), "tables are numbered other than 0 for luma and 1 for chroma"},
      {WithTablesRenumbered(Sample("420.jpg")), "tables are numbered other than 0 for luma and 1 for chroma"},
      {luma_and_chroma_swapped, "tables are numbered other than 0 for luma and 1 for chroma"},
      {scan_out_of_order,
       "A damaged JPEG file is refused: its scan does not name its components in its frame's order"},
  };
  for (const auto& [file, reason] : cases) {
    // Both ways in must refuse the file and give the same reason.
    for (const auto decode : {ConvertJpegToBlt32, DecodeJfifImage}) {
      fake::gLog.clear();
      EXPECT_EQ(decode(file).status(), Status::Unsupported) << reason;
      EXPECT_THAT(fake::gLog, testing::HasSubstr(reason));
    }
  }
}

// What libjpeg's integer decoder makes of a file, without interpolating chroma.
std::optional<gfx::Bitmap> DecodeWithReference(const std::string& name) {
  // Without smoothing, the tool repeats subsampled chroma as the decoders here do, so one
  // tolerance serves whole and subsampled files.
  const std::string command =
      "djpeg -nosmooth -dct int -ppm '" + std::string(fake::kGeneratedFolder) + "/samples/" + name + "'";
  FILE* const pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  // "P6", the width, the height and the largest value, then red, green and blue bytes.
  int width = 0;
  int height = 0;
  int maximum = 0;
  // Exactly one byte of white space ends the header. It is read with fgetc, as a blank in the
  // format would also swallow first pixel bytes that happen to look like white space.
  const bool read =
      std::fscanf(pipe, "P6 %d %d %d", &width, &height, &maximum) == 3 && std::fgetc(pipe) != EOF;
  Bytes rgb(size_t(width) * height * 3);
  const bool complete = read && std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size();
  // The pipe is closed first, whether or not the read was complete. A missing tool shows up here,
  // because the shell still starts and then exits with an error.
  if (pclose(pipe) != 0 || !complete) return std::nullopt;
  gfx::Bitmap picture(width, height);
  const std::span<gfx::Pixel> pixels = picture.EditPixels();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = gfx::Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return picture;
}

int LargestDifference(const gfx::Bitmap& picture, const gfx::Bitmap& reference) {
  EXPECT_EQ(picture.width(), reference.width());
  EXPECT_EQ(picture.height(), reference.height());
  // Pictures of different sizes cannot be compared pixel by pixel; the largest number fails any
  // tolerance.
  if (picture.pixels().size() != reference.pixels().size()) return INT_MAX;
  int worst = 0;
  for (size_t i = 0; i < picture.pixels().size(); ++i) {
    // Alpha is left out, as the reference format has none.
    for (const auto channel : {gfx::RedOf, gfx::GreenOf, gfx::BlueOf}) {
      worst = std::max(worst, std::abs(channel(picture.pixels()[i]) - channel(reference.pixels()[i])));
    }
  }
  return worst;
}

// Greys, saturated colours and noise, whole and subsampled, on the logo's path and on the toolkit's.
TEST(Jpeg, MatchesAReferenceDecoder) {
  constexpr int kTolerance = 2;
  for (const char* name : {"444.jpg", "420.jpg", "swatches_444.jpg", "swatches_420.jpg", "restarts.jpg"}) {
    SCOPED_TRACE(name);
    const auto reference = DecodeWithReference(name);
    ASSERT_TRUE(reference) << "djpeg cannot be run";
    const Bytes file = Sample(name);
    const bool has_restarts = std::string_view(name) == "restarts.jpg";
    for (const auto decode : {ConvertJpegToBlt32, DecodeJfifImage}) {
      // The toolkit's path takes no restart markers, as the last test shows, so that file goes
      // through the logo's path only.
      if (decode == DecodeJfifImage && has_restarts) continue;
      const auto picture = decode(file);
      ASSERT_TRUE(picture);
      EXPECT_LE(LargestDifference(*picture, *reference), kTolerance);
    }
  }
}

TEST(Jpeg, OnlyLogosMayLackTheJfifSegment) {
  Bytes file = Sample("444.jpg");
  // Spoils the first letter of the segment's identifier and nothing else, so the picture itself
  // stays intact.
  FindMarker(file, 0xE0)[4] = 'X';
  EXPECT_TRUE(ConvertJpegToBlt32(file));
  // The file is still recognised as a JPEG, so the refusal that follows comes from decoding and
  // not from an unknown format.
  EXPECT_EQ(CreateImageDecoder(file).format, ImageFormat::Jpeg);
  EXPECT_FALSE(DecodeImage(file));
}

TEST(Jpeg, OnlyLogosMayHaveRestartMarkers) {
  const auto picture = ConvertJpegToBlt32(Sample("restarts.jpg"));
  ASSERT_TRUE(picture);
  // The logo's path must give the right pixels, not merely accept the file: a decoder that
  // mishandled the markers would drift after the first one.
  EXPECT_LE(Deviation(*picture, "restarts.jpg"), kJpegTolerance);
  EXPECT_FALSE(DecodeImage(Sample("restarts.jpg")));
}

}  // namespace
}  // namespace foyer
