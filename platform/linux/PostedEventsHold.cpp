#include "platform/linux/PostedEventsHold.h"

#include <glib.h>

namespace zonivo {
namespace {

// The name Qt's GLib dispatcher gives its posted events' source (Qt 6.4 and
// 6.8 alike).
constexpr const char* kPostedEventsSourceName = "[Qt] GPostEventSource";

// While a hold lasts, the posted events' source runs its own prepare and
// check, which also tell Qt's window-system source whether anything woke the
// loop, but never says it is ready, so it is never dispatched.
const GSourceFuncs* ownFunctions = nullptr;
GSourceFuncs holdingFunctions;

gboolean HeldPrepare(GSource* source, gint* timeout) {
  ownFunctions->prepare(source, timeout);
  return FALSE;
}
gboolean HeldCheck(GSource* source) {
  ownFunctions->check(source);
  return FALSE;
}

// GLib has no list of a context's sources, but hands out their ids in order
// from 1: a probe attached now has the highest, and every source below it
// can be looked up by id.
GSource* FindPostedEventsSource() {
  GMainContext* context = g_main_context_default();
  GSource* probe = g_idle_source_new();
  const guint highest = g_source_attach(probe, context);
  g_source_destroy(probe);
  g_source_unref(probe);
  for (guint id = 1; id < highest; ++id) {
    GSource* source = g_main_context_find_source_by_id(context, id);
    if (source && g_strcmp0(g_source_get_name(source), kPostedEventsSourceName) == 0)
      return g_source_ref(source);
  }
  return nullptr;
}

// The source, found once and again only when Qt has replaced it.
GSource* PostedEventsSource() {
  static GSource* found = nullptr;
  if (found && g_source_is_destroyed(found)) {
    g_source_unref(found);
    found = nullptr;
  }
  if (!found) found = FindPostedEventsSource();
  return found;
}

}  // namespace

PostedEventsHold::PostedEventsHold() : posted_(PostedEventsSource()) {
  if (!posted_ || posted_->source_funcs == &holdingFunctions) return;
  ownFunctions = posted_->source_funcs;
  holdingFunctions = *ownFunctions;
  holdingFunctions.prepare = HeldPrepare;
  holdingFunctions.check = HeldCheck;
  posted_->source_funcs = &holdingFunctions;
  holding_ = true;
}

PostedEventsHold::~PostedEventsHold() {
  if (holding_) posted_->source_funcs = ownFunctions;
}

}  // namespace zonivo
