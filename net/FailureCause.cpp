/*
 * The sink is held in an atomic pointer; RecordCause loads it once, so its check and its call see
 * the same sink.
 */
#include "net/FailureCause.h"

#include <atomic>

namespace zonivo {
namespace {

std::atomic<CauseSink> installed{nullptr};

}  // namespace

void InstallCauseSink(CauseSink sink) { installed = sink; }

void RecordCause(CauseLayer layer, std::string_view cause) {
  if (const CauseSink sink = installed) sink(layer, cause);
}

}  // namespace zonivo
