#include "ui/toolkit/PostedEventsHold.h"

#include <glib.h>

#include "ui/toolkit/CauseLog.h"

namespace zonivo {
namespace {

// The name Qt's GLib dispatcher gives its posted events' source (Qt 6.4 and
// 6.8 alike).
constexpr const char* kPostedEventsSourceName = "[Qt] GPostEventSource";

// Below the default priority of every source of Qt, above the held source.
constexpr int kGuardPriority = G_PRIORITY_DEFAULT + 100;
constexpr int kHeldPriority = G_PRIORITY_LOW;

// Not ready before the poll, so the loop still prepares the held source,
// which tells the window-system source whether anything woke the loop; ready
// after it, so the held source is never dispatched.
gboolean GuardPrepare(GSource*, gint* timeout) {
  *timeout = 0;
  return FALSE;
}
gboolean GuardCheck(GSource*) { return TRUE; }
gboolean GuardDispatch(GSource*, GSourceFunc, gpointer) { return G_SOURCE_CONTINUE; }

GSourceFuncs guardFunctions = {GuardPrepare, GuardCheck, GuardDispatch, nullptr, nullptr, nullptr};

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
  static bool told = false;
  if (found && g_source_is_destroyed(found)) {
    g_source_unref(found);
    found = nullptr;
  }
  if (!found) found = FindPostedEventsSource();
  if (!found && !told) {
    told = true;
    qCWarning(UiCauses) << "no GLib source of posted events; while a request waits the windows "
                           "are redrawn now and then instead of handling the window system";
  }
  return found;
}

}  // namespace

PostedEventsHold::PostedEventsHold() : posted_(PostedEventsSource()) {
  if (!posted_) return;
  priority_ = g_source_get_priority(posted_);
  g_source_set_priority(posted_, kHeldPriority);
  guard_ = g_source_new(&guardFunctions, sizeof(GSource));
  g_source_set_priority(guard_, kGuardPriority);
  g_source_attach(guard_, g_source_get_context(posted_));
}

PostedEventsHold::~PostedEventsHold() {
  if (!posted_) return;
  g_source_destroy(guard_);
  g_source_unref(guard_);
  g_source_set_priority(posted_, priority_);
}

}  // namespace zonivo
