#include "net/FailureCause.h"

#include <atomic>

namespace zonivo {
namespace {

std::atomic<CauseSink> installed{nullptr};

constexpr std::size_t kExcerptBytes = 40;

}  // namespace

void InstallCauseSink(CauseSink sink) { installed = sink; }

void RecordCause(CauseLayer layer, std::string_view cause) {
  if (const CauseSink sink = installed) sink(layer, cause);
}

std::string Excerpt(std::string_view text) {
  if (text.size() <= kExcerptBytes) return std::string(text);
  return std::string(text.substr(0, kExcerptBytes)) + "...";
}

}  // namespace zonivo
