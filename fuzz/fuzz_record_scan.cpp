// The record scanner against PCRE2: on every text that PCRE2 does not refuse,
// the same matches with every group at the same place.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/RecordReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text =
      zonivo::test::AsValidUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string difference;
  const std::optional<bool> agrees = zonivo::test::ScanAgreesWithPcre2(text, difference);
  if (agrees && !*agrees) {
    std::fprintf(stderr, "scanner and PCRE2 differ: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
