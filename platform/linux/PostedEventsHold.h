#pragma once

// GLib's own declaration of its source type, without GLib's headers.
typedef struct _GSource GSource;  // NOLINT(bugprone-reserved-identifier)

namespace zonivo {

// Qt's GLib event dispatcher sends the posted events (queued calls among
// them) from one GLib source and the window-system events from another, both
// at the default priority. For its lifetime a hold keeps the posted events'
// source from being dispatched: it stays in place and runs its own prepare
// and check, which Qt's window-system source relies on, but never reports
// itself ready. An iteration of the event loop then dispatches the
// window-system events (input stays queued when the flags exclude it) and
// never a posted event. A hold made while another lasts does nothing more.
class PostedEventsHold {
 public:
  // Finds the posted events' source of the main thread's GLib context by the
  // name Qt gives it. Where there is none (Qt without GLib, or a Qt that
  // names it otherwise) no hold is active.
  PostedEventsHold();
  ~PostedEventsHold();
  PostedEventsHold(const PostedEventsHold&) = delete;
  PostedEventsHold& operator=(const PostedEventsHold&) = delete;

  // Whether the posted events are held back.
  bool Active() const { return posted_ != nullptr; }

 private:
  GSource* posted_;
  bool holding_ = false;
};

}  // namespace zonivo
