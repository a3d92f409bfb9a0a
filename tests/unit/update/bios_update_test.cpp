#include "update/bios_update.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/strings/hii_strings.h"
#include "platform/uefi/protocol.h"
#include "strings/update.h"
#include "tests/support/firmware/firmware.h"
#include "tests/unit/update/firmware_images.h"
#include "tests/unit/update/flash_boards.h"
#include "update/image/boot_capsule.h"

namespace foyer {
namespace {

using namespace images;

struct Recorder : UpdateDialogs {
  bool Confirm(StringId title, std::u16string_view question) override {
    said.push_back({title, std::u16string(question)});
    return answer;
  }
  void Tell(StringId title, std::u16string_view text) override {
    said.push_back({title, std::u16string(text)});
  }
  void ShowWriting() override { writing = true; }
  void ShowProgress(uint32_t done, uint32_t total) override { progress.push_back(done * 100 / total); }
  void ShowImageInfo(const BiosFlashInfo& info) override { shown_model = info.model; }

  bool answer = true;
  bool writing = false;
  std::vector<std::pair<StringId, std::u16string>> said;
  std::vector<uint32_t> progress;
  std::string shown_model;
};

class BiosUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    RegisterOwnStrings();
    image_ = Volume(FlashDriverFile(Section(SectionType::Pe32, kDriverCode)));
    image_.resize(2 * kBlock + 8, 0x5A);
    resident_handle_ = InstallFlashBoards(key_, image_.size());
    dialogs_ = {};
  }

  // The flash driver that answers now.
  static Board* Installed() {
    auto* flash = FindFlashInterface();
    if (flash == &gResident.protocol) return &gResident;
    if (flash == &gCarried.protocol) return &gCarried;
    return nullptr;
  }

  SigningKey key_, other_key_;
  Bytes image_;
  efi::Handle resident_handle_ = nullptr;
  Recorder dialogs_;
};

TEST_F(BiosUpdateTest, AVouchedImageIsWrittenByItsOwnDriver) {
  const Bytes capsule = Sign(image_, key_);
  EXPECT_EQ(UpdateFromFile(capsule, dialogs_), UpdateOutcome::Written);

  EXPECT_EQ(gCarried.chip, image_);
  EXPECT_EQ(gResident.chip, Bytes(image_.size(), 0xEE));
  // Exactly the driver's code, and nothing of what follows it.
  EXPECT_EQ(gLoadedCode, std::vector<Bytes>{kDriverCode});
  EXPECT_EQ(gCarried.options, BiosFlashProtocol::kOptions);
  EXPECT_TRUE(dialogs_.writing);
  EXPECT_EQ(dialogs_.progress, (std::vector<uint32_t>{33, 66, 100}));
  ASSERT_EQ(dialogs_.said.size(), 1u);
  EXPECT_EQ(dialogs_.said[0].first, str::kUpdateQuestionTitle);
  EXPECT_NE(dialogs_.said[0].second.find(u"Ver. 1201"), std::u16string::npos);
}

TEST_F(BiosUpdateTest, WhatTheRunningFirmwareDoesNotVouchForNeverRuns) {
  const Bytes good = Sign(image_, key_);
  Bytes tampered = good;
  tampered[good.size() - image_.size() + 100] ^= 1;
  const Bytes truncated(good.begin(), good.end() - 1);
  Bytes longer = good;
  longer.push_back(0);
  const std::pair<const char*, Bytes> files[] = {
      {"one byte changed", tampered},
      {"another key", Sign(image_, other_key_)},
      {"another model", Sign(image_, key_, "OTHER-BOARD")},
      {"truncated", truncated},
      {"noise", Bytes(good.size(), 0x3C)},
      {"no capsule header", image_},
      {"shorter than a header", Bytes(good.begin(), good.begin() + 20)},
  };
  for (const auto& [what, file] : files) {
    dialogs_ = {};
    EXPECT_EQ(UpdateFromFile(file, dialogs_), UpdateOutcome::Refused) << what;
    ASSERT_EQ(dialogs_.said.size(), 1u) << what;
    EXPECT_EQ(dialogs_.said[0].second, OwnText(str::kNotProperBios)) << what;
    EXPECT_TRUE(gLoadedCode.empty()) << what;
    EXPECT_EQ(gCarried.chip, Bytes(image_.size(), 0xEE)) << what;
    EXPECT_EQ(Installed(), &gResident) << what;
  }
}

TEST_F(BiosUpdateTest, TheRunningDriverComesBackAfterEveryOtherEnd) {
  struct Case {
    const char* what;
    Bytes capsule;
    std::function<void()> arrange;
    UpdateOutcome outcome;
    StringId told;
  };
  const Bytes no_driver = Sign(Bytes(image_.size(), 0x11), key_);
  Case cases[] = {
      {"no flash driver inside", no_driver, [] {}, UpdateOutcome::Refused, str::kNotUefiBios},
      {"the driver does not start", Sign(image_, key_), [] { gCarriedStarts = false; },
       UpdateOutcome::Refused, str::kNotUefiBios},
      {"the image's driver refuses it", Sign(image_, key_), [&] { gCarried.key = other_key_.key(); },
       UpdateOutcome::Refused, str::kNotProperBios},
      {"the user says No", Sign(image_, key_), [&] { dialogs_.answer = false; }, UpdateOutcome::Declined,
       str::kUpdateQuestionTitle},
      {"a write-protected chip", Sign(image_, key_), [] { gCarried.write_protected = true; },
       UpdateOutcome::Failed, str::kBiosUpdateFailed},
  };
  for (Case& c : cases) {
    SetUp();
    c.arrange();
    EXPECT_EQ(UpdateFromFile(c.capsule, dialogs_), c.outcome) << c.what;
    ASSERT_FALSE(dialogs_.said.empty()) << c.what;
    const auto& [title, text] = dialogs_.said.back();
    EXPECT_TRUE(title == c.told || text == OwnText(c.told)) << c.what;
    EXPECT_EQ(Installed(), &gResident) << c.what;
    EXPECT_EQ(LocateHandles<BiosFlashProtocol>(), std::vector<efi::Handle>{resident_handle_}) << c.what;
    EXPECT_EQ(gCarried.chip, Bytes(image_.size(), 0xEE)) << c.what;
  }
  EXPECT_EQ(dialogs_.said.back().second, u"The flash chip is write-protected.");
}

TEST_F(BiosUpdateTest, TheBootCapsuleIsWrittenWithoutAQuestion) {
  const Bytes capsule = Sign(image_, key_);
  EXPECT_EQ(UpdateFromCapsule(capsule, dialogs_), UpdateOutcome::Written);
  EXPECT_TRUE(dialogs_.said.empty());
  EXPECT_EQ(gCarried.chip, image_);

  for (const Bytes& bad : {Bytes(), Sign(image_, other_key_)}) {
    SetUp();
    dialogs_ = {};
    EXPECT_EQ(UpdateFromCapsule(bad, dialogs_), UpdateOutcome::Failed);
    ASSERT_EQ(dialogs_.said.size(), 1u);
    EXPECT_EQ(dialogs_.said[0].second, OwnText(str::kUpdateFailed));
    EXPECT_EQ(Installed(), &gResident);
  }
}

TEST(BootCapsule, TakesThePlatformsHeaderOffOnlyWhenItIsThere) {
  constexpr Guid kPlatform = kDefaultUpdateCapsuleGuid;
  const Bytes firmware =
      ByteWriter().Write(FirmwareCapsuleHeader{FirmwareCapsuleHeader::kGuid, 32, 0, 40, 32}).Zeros(10).Take();
  const Bytes wrapped = ByteWriter().Write(kPlatform).U32(28).Zeros(8).Bytes(firmware).Take();
  const Bytes claims_more = Patched(firmware, 24, {0xFF});
  const Bytes oversized_header = ByteWriter().Write(kPlatform).U32(0xFFFF).Zeros(8).Take();
  const ByteSpan blocks[] = {claims_more, oversized_header, wrapped, firmware};
  const auto found = FindFwUpdateCapsule(blocks, kPlatform);
  ASSERT_TRUE(found);
  EXPECT_EQ(ToBytes(*found), firmware);
  EXPECT_EQ(found->data(), wrapped.data() + 28);

  const ByteSpan direct[] = {firmware};
  EXPECT_EQ(FindFwUpdateCapsule(direct, kPlatform)->data(), firmware.data());
  const Bytes tiny(3);
  const ByteSpan none[] = {claims_more, tiny};
  EXPECT_FALSE(FindFwUpdateCapsule(none, kPlatform));
}

}  // namespace
}  // namespace foyer
