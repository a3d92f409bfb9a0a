#include "platform/uefi/status.h"

namespace efi {
namespace {

constexpr struct {
  Status status;
  const char* name;
} kStatusNames[] = {
    {Status::Success, "Success"},
    {Status::WarnUnknownGlyph, "Warning Unknown Glyph"},
    {Status::WarnDeleteFailure, "Warning Delete Failure"},
    {Status::WarnWriteFailure, "Warning Write Failure"},
    {Status::WarnBufferTooSmall, "Warning Buffer Too Small"},
    {Status::LoadError, "Load Error"},
    {Status::InvalidParameter, "Invalid Parameter"},
    {Status::Unsupported, "Unsupported"},
    {Status::BadBufferSize, "Bad Buffer Size"},
    {Status::BufferTooSmall, "Buffer Too Small"},
    {Status::NotReady, "Not Ready"},
    {Status::DeviceError, "Device Error"},
    {Status::WriteProtected, "Write Protected"},
    {Status::OutOfResources, "Out of Resources"},
    {Status::VolumeCorrupted, "Volume Corrupted"},
    {Status::VolumeFull, "Volume Full"},
    {Status::NoMedia, "No Media"},
    {Status::MediaChanged, "Media Changed"},
    {Status::NotFound, "Not Found"},
    {Status::AccessDenied, "Access Denied"},
    {Status::NoResponse, "No Response"},
    {Status::NoMapping, "No Mapping"},
    {Status::Timeout, "Timeout"},
    {Status::NotStarted, "Not Started"},
    {Status::AlreadyStarted, "Already Started"},
    {Status::Aborted, "Aborted"},
    {Status::IcmpError, "ICMP Error"},
    {Status::TftpError, "TFTP Error"},
    {Status::ProtocolError, "Protocol Error"},
    {Status::IncompatibleVersion, "Incompatible Version"},
    {Status::SecurityViolation, "Security Violation"},
    {Status::CrcError, "CRC Error"},
    {Status::EndOfMedia, "End of Media"},
    {Status::EndOfFile, "End of File"},
    {Status::InvalidLanguage, "Invalid Language"},
    {Status::CompromisedData, "Compromised Data"},
    {Status::NetworkUnreachable, "Network Unreachable"},
    {Status::HostUnreachable, "Host Unreachable"},
    {Status::ProtocolUnreachable, "Protocol Unreachable"},
    {Status::PortUnreachable, "Port Unreachable"},
    {Status::ConnectionFin, "Connection Fin"},
    {Status::ConnectionReset, "Connection Reset"},
    {Status::ConnectionRefused, "Connection Refused"},
};

}  // namespace

const char* StatusName(Status status) {
  for (const auto& entry : kStatusNames)
    if (entry.status == status) return entry.name;
  return nullptr;
}

}  // namespace efi
