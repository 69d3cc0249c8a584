#include "ui/toolkit/QtWindowEvents.h"

#include <QApplication>
#include <QWidget>
#include <chrono>

#include "ui/toolkit/PostedEventsHold.h"

namespace zonivo {
namespace {

// How often the windows are drawn again when the window system's events
// cannot be dispatched: often enough that an uncovered window is not left
// blank for long.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// How often the window system's events and the repaints and layouts asked for
// meanwhile are dispatched: well within a frame, and far within the time a
// window manager gives a window to answer its ping.
constexpr auto kPassInterval = std::chrono::milliseconds(10);
// The window system's events, without input, timers or socket notifiers.
constexpr QEventLoop::ProcessEventsFlags kWindowSystemOnly = QEventLoop::ExcludeUserInputEvents |
                                                             QEventLoop::ExcludeSocketNotifiers |
                                                             QEventLoop::X11ExcludeTimers;

void RedrawVisibleWindows() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
}

}  // namespace

void QtWindowEvents::ProcessPending() { QCoreApplication::processEvents(); }

// The window system's events (paint, expose, activation, focus, the window
// manager's ping) are dispatched while posted events are held back, and the
// repaints and layouts asked for meanwhile are done; input, timers and queued
// calls stay in the queue until the wait is over, so no handler starts
// meanwhile. Where posted events cannot be held back, the windows are drawn
// again now and then instead. The wait sleeps on the end of the work, so it
// ends as soon as the work does.
void QtWindowEvents::KeepDrawnUntil(Completion& done) {
  const PostedEventsHold hold;
  auto nextRedraw = std::chrono::steady_clock::now() + kRedrawInterval;
  while (!done.Done()) {
    if (hold.Active()) QCoreApplication::processEvents(kWindowSystemOnly);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!hold.Active() && std::chrono::steady_clock::now() >= nextRedraw) {
      RedrawVisibleWindows();
      nextRedraw = std::chrono::steady_clock::now() + kRedrawInterval;
    }
    done.WaitFor(kPassInterval);
  }
}

void QtWindowEvents::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace zonivo
