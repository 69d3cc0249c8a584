#include "ui/toolkit/PostedEventsHold.h"

#include <glib.h>

#include <QCoreApplication>

namespace zonivo {
namespace {

GSource* postedEventsSource = nullptr;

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

}  // namespace

void PostedEventsHold::FindSourceAtNextDispatch() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        GSource* current = g_main_current_source();
        if (current == nullptr || postedEventsSource != nullptr) return;
        postedEventsSource = g_source_ref(current);
      },
      Qt::QueuedConnection);
}

PostedEventsHold::PostedEventsHold()
    : posted_(postedEventsSource && !g_source_is_destroyed(postedEventsSource) ? postedEventsSource
                                                                               : nullptr) {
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
