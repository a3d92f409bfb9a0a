// A driver of another vendor whose form keeps its settings as name/value pairs, as a network card's ROM does.
// It answers UEFI configuration strings itself, and keeps the values in a variable of its own, so that they
// outlast a reset.
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/log.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_config_access.h"
#include "platform/uefi/protocols/hii_database.h"
#include "platform/uefi/variable.h"
#include "tests/support/forms/ifr_builder.h"

namespace foyer {
namespace {

using namespace fake::forms;
using View = std::u16string_view;

constexpr Guid kFormSet = "6C1D0B8E-3F4A-4E21-9B57-2A9E4D7C1F30"_guid;
constexpr Guid kStore = "0E5A9C47-81D2-4B6F-A3C8-5F17B2E906D4"_guid;
constexpr VariableName kKept{u"NamedSettings", kStore};

constexpr uint16_t kStoreId = 1;
constexpr uint16_t kHostQuestion = 1, kRetriesQuestion = 2;
constexpr uint8_t kHostLength = 20;
// The ids of the strings, in the order of EnglishStrings below.
constexpr StringId kKeeperPrompt = 3, kKeeperText = 4, kHostPrompt = 5, kRetriesPrompt = 6, kHelp = 7,
                   kHostName = 8, kRetriesName = 9;

struct Settings {
  std::u16string host = u"alpha";
  uint8_t retries = 3;
};
Settings gSettings;

void Keep() {
  std::u16string kept = gSettings.host;
  kept.push_back(static_cast<char16_t>(gSettings.retries));
  WriteVariable(kKept, kStoredRuntime, BytesOfElements(View(kept)));
}

void Recall() {
  const auto kept = ReadVariable(kKept);
  if (!kept || kept->size() < sizeof(char16_t) || kept->size() % sizeof(char16_t)) return;
  std::u16string text(kept->size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), kept->data(), kept->size());
  gSettings.retries = static_cast<uint8_t>(text.back());
  text.pop_back();
  gSettings.host = text;
}

// A string's value is four digits for each character; a number's, its digits with the highest first.
std::u16string Spell(View name) {
  if (name == u"host") {
    std::u16string digits;
    for (const char16_t character : gSettings.host) digits += Format(u"%04x", character);
    return digits;
  }
  return Format(u"%02x", gSettings.retries);
}

bool Take(View name, View digits) {
  if (name == u"host") {
    if (digits.size() % 4 || digits.size() / 4 > kHostLength) return false;
    std::u16string host;
    for (size_t at = 0; at < digits.size(); at += 4) {
      const auto character = ParseUnsigned(digits.substr(at, 4), Radix::Hexadecimal);
      if (!character) return false;
      host.push_back(static_cast<char16_t>(*character));
    }
    gSettings.host = host;
    return true;
  }
  const auto retries = ParseUnsigned(digits, Radix::Hexadecimal);
  if (!retries || *retries > UINT8_MAX) return false;
  gSettings.retries = static_cast<uint8_t>(*retries);
  return true;
}

bool IsKnown(View name) { return name == u"host" || name == u"retries"; }

// Splits "GUID=...&NAME=...&PATH=...&element..." into its header and the elements behind it.
bool SplitHeader(View configuration, View& header, View& elements) {
  const size_t path = configuration.find(u"&PATH=");
  if (!configuration.starts_with(u"GUID=") || path == View::npos) return false;
  const size_t end = configuration.find(u'&', path + 1);
  header = configuration.substr(0, end);
  elements = end == View::npos ? View() : configuration.substr(end + 1);
  return true;
}

View NextElement(View& elements) {
  const View element = elements.substr(0, elements.find(u'&'));
  elements.remove_prefix(std::min(element.size() + 1, elements.size()));
  return element;
}

struct Access : efi::HiiConfigAccessProtocol {
  Access() : efi::HiiConfigAccessProtocol{Extract, Route, Callback} {}

  static Status Extract(Self*, const char16_t* request, const char16_t** progress, char16_t** results) {
    if (!request || !progress || !results) return Status::InvalidParameter;
    *progress = request;
    View header, elements;
    if (!SplitHeader(request, header, elements)) return Status::InvalidParameter;
    Log("Named: asked %s", std::u16string(elements).c_str());
    std::u16string answer(header);
    const bool all = elements.empty();
    for (const View name : {View(u"host"), View(u"retries")}) {
      if (all) answer += Format(u"&%s=%s", std::u16string(name).c_str(), Spell(name).c_str());
    }
    while (!elements.empty()) {
      const View name = NextElement(elements);
      if (!IsKnown(name)) return Status::NotFound;
      answer += Format(u"&%s=%s", std::u16string(name).c_str(), Spell(name).c_str());
    }
    *progress = request + std::char_traits<char16_t>::length(request);
    *results = PoolCopy(answer).release();
    return Status::Success;
  }

  static Status Route(Self*, const char16_t* configuration, const char16_t** progress) {
    if (!configuration || !progress) return Status::InvalidParameter;
    *progress = configuration;
    View header, elements;
    if (!SplitHeader(configuration, header, elements)) return Status::InvalidParameter;
    Log("Named: told %s", std::u16string(elements).c_str());
    while (!elements.empty()) {
      const View element = NextElement(elements);
      if (element.empty()) continue;
      const size_t equals = element.find(u'=');
      if (equals == View::npos || !IsKnown(element.substr(0, equals))) return Status::NotFound;
      if (!Take(element.substr(0, equals), element.substr(equals + 1))) return Status::InvalidParameter;
    }
    Keep();
    Log("Named: kept host %s, retries %d", gSettings.host.c_str(), gSettings.retries);
    *progress = configuration + std::char_traits<char16_t>::length(configuration);
    return Status::Success;
  }

  static Status Callback(Self*, efi::BrowserAction, efi::QuestionId, efi::IfrType, efi::IfrTypeValue*,
                         efi::BrowserActionRequest*) {
    return Status::Unsupported;
  }
};

Access gAccess;

Bytes Forms() {
  const Code form = Form(1, {Text(kKeeperPrompt, kKeeperText),
                             String({.id = kHostQuestion,
                                     .offset = kHostName,
                                     .store = kStoreId,
                                     .prompt = kHostPrompt,
                                     .help = kHelp},
                                    kHostLength),
                             Numeric({.id = kRetriesQuestion,
                                      .offset = kRetriesName,
                                      .store = kStoreId,
                                      .prompt = kRetriesPrompt,
                                      .help = kHelp},
                                     {}, 0, 9)});
  return PackageList(kFormSet,
                     {FormSet(kFormSet, {NameValueStore(kStoreId, kStore), form}),
                      EnglishStrings({u"Named Settings", u"Settings kept as names and values.", u"Keeper",
                                      u"a driver of another vendor", u"Host Name", u"Retries",
                                      u"Kept by the driver itself.", u"host", u"retries"})});
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::NotFound;
  Recall();
  static const DevicePath path = DevicePath().With(efi::DevicePathKind::VendorHardware, BytesOf(kFormSet));
  efi::Handle driver = nullptr;
  InstallProtocol(driver, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
  InstallProtocol(driver, gAccess);
  const Bytes list = Forms();
  HiiHandle forms = nullptr;
  Log("Named: forms %r",
      database->NewPackageList(database, reinterpret_cast<const efi::HiiPackageListHeader*>(list.data()),
                               driver, &forms));
  return Status::Success;
}
