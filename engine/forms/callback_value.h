// A question's value on its way to the driver's callback and back.
#pragma once

#include <optional>
#include <string>

#include "engine/forms/control_values.h"
#include "engine/strings/hii_strings.h"
#include "platform/uefi/protocols/hii_config_access.h"

namespace foyer {

// Bytes that may be a password. They are wiped when they go.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(size_t size) : bytes_(size) {}
  explicit SecretBytes(ByteSpan bytes) : bytes_(ToBytes(bytes)) {}
  SecretBytes(SecretBytes&&) = default;
  SecretBytes& operator=(SecretBytes other) {
    bytes_.swap(other.bytes_);
    return *this;
  }
  ~SecretBytes() { Wipe(bytes_.data(), bytes_.size()); }

  // A zero-filled field of `size` bytes that holds as much of the text as fits.
  static SecretBytes FromText(std::u16string_view text, size_t size);
  // The working value; zeros when it cannot be read.
  static SecretBytes FromWorkingValues(const QuestionSlice& slice);

  MutableByteSpan span() { return bytes_; }
  ByteSpan span() const { return bytes_; }
  // Up to the first NUL.
  std::u16string_view text() const;

 private:
  Bytes bytes_;
};

// The type in which the question's value is passed; none for a statement that is never called back.
std::optional<efi::IfrType> GetCallbackValueType(const ifr::Opcode& question);

class CallbackValue {
 public:
  // Takes the working value, or for a password the text that was `typed`. The control outlives this object.
  CallbackValue(const ControlRecord& control, efi::IfrType type, std::optional<SecretBytes> typed);
  CallbackValue(const CallbackValue&) = delete;
  CallbackValue& operator=(const CallbackValue&) = delete;
  ~CallbackValue();

  efi::IfrTypeValue* argument() { return reinterpret_cast<efi::IfrTypeValue*>(argument_.span().data()); }

  // Puts the value from before a change into the working values, for the driver to find there.
  void RestorePrevious(ByteSpan previous);
  // Writes what the driver left in the argument into the working values.
  void TakeBack();

 private:
  SecretBytes ReturnedBytes();
  SecretBytes ReturnedText();

  const ControlRecord& control_;
  efi::IfrType type_;
  std::optional<QuestionSlice> slice_;
  std::optional<SecretBytes> typed_;
  SecretBytes entered_;  // The working value as it was found.
  SecretBytes argument_;
  StringId added_string_ = kNoString;
  bool restored_ = false;
};

}  // namespace foyer
