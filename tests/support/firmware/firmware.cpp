/*
 * Brings up the fake firmware and provides the log, the panic handler and the file readers for
 * host programs. PowerOn binds the static tables first, because the Start functions fill them
 * through the global pointers. Text and codes reported through the status code protocol gather in
 * gLog and gStatusCodes, and Panic prints the log before it aborts.
 */
#include "tests/support/firmware/firmware.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/uefi/protocol.h"
#include "tests/support/firmware/collation.h"
#include "tests/support/firmware/console.h"
#include "tests/support/firmware/events.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/hii.h"
#include "tests/support/firmware/memory.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/firmware/screen.h"

void foyer::Panic(const char* message) {
  std::fprintf(stderr, "%sPanic: %s\n", fake::gLog.c_str(), message);
  std::abort();
}

namespace fake {
namespace {

constexpr size_t kMaxLogSize = 1 << 20;

efi::StatusCodeProtocol status_codes = {
    [](efi::StatusCodeType type, uint32_t value, uint32_t, const Guid*, const efi::StatusCodeData* data) {
      // Reports without data are kept as codes. Data of any kind is read as a text string,
      // whatever its type says.
      if (!data)
        gStatusCodes.push_back({type, value});
      else if (gLog.size() < kMaxLogSize)
        gLog += reinterpret_cast<const efi::StatusCodeString*>(data)->text;
      return Status::Success;
    }};

}  // namespace

void PowerOn() {
  static efi::BootServices boot_services{.header = {.header_size = sizeof(efi::BootServices)}};
  static efi::RuntimeServices runtime_services{.header = {.header_size = sizeof(efi::RuntimeServices)}};
  static efi::SystemTable system_table{.header = {.header_size = sizeof(efi::SystemTable)},
                                       .firmware_vendor = u"Fake",
                                       .runtime_services = &runtime_services,
                                       .boot_services = &boot_services};
  // Leaves the tables alone on later calls, so a member that a test replaced stays replaced.
  if (gST) return;
  BindServices(nullptr, &system_table);
  StartMemoryServices();
  StartEventServices();
  StartHandleServices();
  StartRuntimeServices();
  InstallProtocol(status_codes);
  StartFirmwareVolume();
  StartCollation();
  StartHii();
  StartConsole();
  StartScreen();
}

Bytes ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An empty file is no failure and gives empty bytes.
  if (!file) Panic(("cannot read " + path).c_str());
  return {std::istreambuf_iterator<char>(file), {}};
}

// The inner parentheses make a string first; the folder and "/" are both plain character arrays
// and cannot be added.
Bytes ReadGeneratedFile(const std::string& name) { return ReadHostFile(kGeneratedFolder + ("/" + name)); }

}  // namespace fake
