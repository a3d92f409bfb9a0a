// make-setup-data; see README.md.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/base/byte_writer.h"
#include "platform/base/panic.h"
#include "platform/uefi/log.h"
#include "tools/setup_data/generator.h"

namespace foyer {

// What the firmware would provide.
void LogList(std::string_view format, FormatArguments arguments) {
  std::cerr << FormatList(format, arguments) << '\n';
}

void Panic(const char* message) {
  std::cerr << message << '\n';
  std::abort();
}

namespace setup_data {
namespace {

struct Arguments {
  std::string layout;
  std::string output;
  std::vector<std::string> packages;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& words) {
  Arguments arguments;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool has_value = i + 1 < words.size();
    if (words[i] == "--layout" && has_value) {
      arguments.layout = words[++i];
    } else if (words[i] == "--output" && has_value) {
      arguments.output = words[++i];
    } else if (words[i].starts_with('-')) {
      return std::nullopt;
    } else {
      arguments.packages.push_back(words[i]);
    }
  }
  if (arguments.layout.empty() || arguments.output.empty()) return std::nullopt;
  return arguments;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::string& path, ByteSpan bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

void Make(const Arguments& arguments) {
  std::vector<Bytes> packages;
  for (const std::string& path : arguments.packages)
    packages.push_back(ToBytes(BytesOfElements(ReadFile(path))));
  const Bytes data = SerializeSetupData(Generate(ParseLayout(ReadFile(arguments.layout)), packages));
  if (!ParseSetupData(data)) throw std::runtime_error("the driver would refuse this setup data");
  WriteFile(arguments.output, ByteWriter().Write(kSetupDataSectionGuid).Bytes(data).span());
}

int Run(const std::vector<std::string>& words) {
  const auto arguments = ParseArguments(words);
  if (!arguments) {
    std::cerr << "usage: make-setup-data --layout LAYOUT --output FILE [FORMS_PACKAGE...]\n";
    return EXIT_FAILURE;
  }
  try {
    Make(*arguments);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    const auto* input = dynamic_cast<const InputError*>(&error);
    const bool in_layout = input && input->line != 0;
    std::cerr << (in_layout ? arguments->layout + ':' + std::to_string(input->line) : "make-setup-data")
              << ": error: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace setup_data
}  // namespace foyer

int main(int argc, char** argv) { return foyer::setup_data::Run({argv + 1, argv + argc}); }
