#pragma once

// GLib's own declaration of its source type, without GLib's headers.
typedef struct _GSource GSource;  // NOLINT(bugprone-reserved-identifier)

namespace zonivo {

// Qt's GLib event dispatcher sends the posted events (queued calls among
// them) from one GLib source and the window-system events from another, both
// at the default priority. For its lifetime a hold moves the posted events'
// source below a guard source that is always ready after the poll, so an
// iteration of the event loop dispatches the window-system events (input
// stays queued when the flags exclude it) and never a posted event.
class PostedEventsHold {
 public:
  // Learns the posted events' source at the next dispatch of posted events;
  // until then, and when Qt runs without GLib, no hold is active.
  static void FindSourceAtNextDispatch();

  PostedEventsHold();
  ~PostedEventsHold();
  PostedEventsHold(const PostedEventsHold&) = delete;
  PostedEventsHold& operator=(const PostedEventsHold&) = delete;

  // Whether the posted events are held back.
  bool Active() const { return posted_ != nullptr; }

 private:
  GSource* posted_;
  GSource* guard_ = nullptr;
  int priority_ = 0;
};

}  // namespace zonivo
