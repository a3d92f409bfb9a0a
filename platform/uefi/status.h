#pragma once

#include <cstdint>

namespace efi {

inline constexpr uint64_t kErrorBit = uint64_t{1} << 63;

enum class Status : uint64_t {
  Success = 0,

  WarnUnknownGlyph = 1,
  WarnDeleteFailure = 2,
  WarnWriteFailure = 3,
  WarnBufferTooSmall = 4,

  LoadError = kErrorBit | 1,
  InvalidParameter = kErrorBit | 2,
  Unsupported = kErrorBit | 3,
  BadBufferSize = kErrorBit | 4,
  BufferTooSmall = kErrorBit | 5,
  NotReady = kErrorBit | 6,
  DeviceError = kErrorBit | 7,
  WriteProtected = kErrorBit | 8,
  OutOfResources = kErrorBit | 9,
  VolumeCorrupted = kErrorBit | 10,
  VolumeFull = kErrorBit | 11,
  NoMedia = kErrorBit | 12,
  MediaChanged = kErrorBit | 13,
  NotFound = kErrorBit | 14,
  AccessDenied = kErrorBit | 15,
  NoResponse = kErrorBit | 16,
  NoMapping = kErrorBit | 17,
  Timeout = kErrorBit | 18,
  NotStarted = kErrorBit | 19,
  AlreadyStarted = kErrorBit | 20,
  Aborted = kErrorBit | 21,
  IcmpError = kErrorBit | 22,
  TftpError = kErrorBit | 23,
  ProtocolError = kErrorBit | 24,
  IncompatibleVersion = kErrorBit | 25,
  SecurityViolation = kErrorBit | 26,
  CrcError = kErrorBit | 27,
  EndOfMedia = kErrorBit | 28,
  EndOfFile = kErrorBit | 31,
  InvalidLanguage = kErrorBit | 32,
  CompromisedData = kErrorBit | 33,
  NetworkUnreachable = kErrorBit | 100,
  HostUnreachable = kErrorBit | 101,
  ProtocolUnreachable = kErrorBit | 102,
  PortUnreachable = kErrorBit | 103,
  ConnectionFin = kErrorBit | 104,
  ConnectionReset = kErrorBit | 105,
  ConnectionRefused = kErrorBit | 106,
};

constexpr bool IsError(Status status) { return (static_cast<uint64_t>(status) & kErrorBit) != 0; }

// The status in words; null for one without a name.
const char* StatusName(Status status);

}  // namespace efi

namespace foyer {
using efi::IsError;
using efi::Status;
}  // namespace foyer
