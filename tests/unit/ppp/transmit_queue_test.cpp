#include "update/net/ppp/transmit_queue.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/firmware/firmware.h"

namespace foyer::test {
namespace {

constexpr size_t kMediaHeader = 14;

// An adapter that holds each frame until the test says that it went out, or refuses it.
struct HeldAdapter {
  efi::ManagedNetworkProtocol mnp{nullptr, nullptr, nullptr, nullptr, Transmit, nullptr, Cancel, nullptr};
  std::vector<efi::ManagedNetworkToken*> held;
  std::vector<Bytes> copies;  // Of each frame as it was handed over.
  std::vector<efi::ManagedNetworkToken*> cancelled;
  std::optional<Status> refusal;

  static HeldAdapter* self;

  static Status Transmit(efi::ManagedNetworkProtocol*, efi::ManagedNetworkToken* token) {
    if (self->refusal) return *self->refusal;
    const efi::ManagedNetworkFragment& fragment = token->packet.transmit->fragments[0];
    const auto* bytes = static_cast<const uint8_t*>(fragment.buffer);
    self->copies.emplace_back(bytes, bytes + fragment.length);
    self->held.push_back(token);
    return Status::Success;
  }
  static Status Cancel(efi::ManagedNetworkProtocol*, efi::ManagedNetworkToken* token) {
    self->cancelled.push_back(token);
    Complete(token, Status::Aborted);
    return Status::Success;
  }
  static void Complete(efi::ManagedNetworkToken* token, Status status) {
    token->status = status;
    gBS->SignalEvent(token->event);
  }
  // The frame of a held token, as MNP reads it when it sends.
  static Bytes Read(const efi::ManagedNetworkToken* token) {
    const efi::ManagedNetworkFragment& fragment = token->packet.transmit->fragments[0];
    const auto* bytes = static_cast<const uint8_t*>(fragment.buffer);
    return Bytes(bytes, bytes + fragment.length);
  }
};
HeldAdapter* HeldAdapter::self;

class TransmitQueueTest : public testing::Test {
 protected:
  TransmitQueueTest() { HeldAdapter::self = &adapter_; }

  static Bytes Frame(uint8_t fill) { return Bytes(kMediaHeader + 6, fill); }

  HeldAdapter adapter_;
  std::optional<pppoe::TransmitQueue> queue_{std::in_place, adapter_.mnp, kMediaHeader};
};

TEST_F(TransmitQueueTest, AFrameStaysWholeUntilItWentOutAndIsReleasedAfter) {
  ASSERT_EQ(queue_->Send(Frame(1)), Status::Success);
  ASSERT_EQ(queue_->Send(Frame(2)), Status::Success);
  ASSERT_EQ(adapter_.held.size(), 2u);
  const efi::ManagedNetworkTransmitData& data = *adapter_.held[0]->packet.transmit;
  EXPECT_EQ(data.header_length, kMediaHeader);
  EXPECT_EQ(data.data_length, 6u) << "without the media header";

  HeldAdapter::Complete(adapter_.held[1], Status::Success);
  EXPECT_EQ(HeldAdapter::Read(adapter_.held[0]), adapter_.copies[0]) << "the first is still held";
  ASSERT_EQ(queue_->Send(Frame(3)), Status::Success);
  EXPECT_EQ(queue_->size(), 2u) << "the sent one is gone, at the next send";
  EXPECT_EQ(HeldAdapter::Read(adapter_.held[0]), adapter_.copies[0]);
  EXPECT_EQ(HeldAdapter::Read(adapter_.held[2]), adapter_.copies[2]);

  // What MNP still holds at the end is taken back from it before the memory goes.
  queue_.reset();
  EXPECT_EQ(adapter_.cancelled, (std::vector{adapter_.held[0], adapter_.held[2]}));
}

TEST_F(TransmitQueueTest, AFrameThatCannotGoIsNotKept) {
  EXPECT_EQ(queue_->Send(Bytes(kMediaHeader - 1)), Status::InvalidParameter) << "shorter than its header";
  adapter_.refusal = Status::DeviceError;
  fake::gLog.clear();
  EXPECT_EQ(queue_->Send(Frame(1)), Status::DeviceError);
  EXPECT_EQ(fake::gLog, "Mnp Transmit Fail\n");
  EXPECT_EQ(queue_->size(), 0u);
  queue_.reset();
  EXPECT_TRUE(adapter_.cancelled.empty());
}

}  // namespace
}  // namespace foyer::test
