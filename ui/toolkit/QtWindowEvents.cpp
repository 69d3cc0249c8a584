#include "ui/toolkit/QtWindowEvents.h"

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <utility>

#include "platform/WindowSystemOnly.h"
#include "ui/toolkit/CauseLog.h"
#include "ui/toolkit/QueuedCloses.h"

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

void RedrawVisibleWindows() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
}

void TellOnceThatWindowsAreOnlyRedrawn() {
  static bool told = false;
  if (std::exchange(told, true)) return;
  qCWarning(UiCauses) << "the window system's events cannot be handled alone; while a request "
                         "waits the windows are redrawn now and then instead";
}

}  // namespace

void QtWindowEvents::ProcessPending() { QCoreApplication::processEvents(); }

// The window system's events (paint, expose, activation, focus, the window
// manager's ping, a window's close) are handled alone, and the repaints and layouts asked for
// meanwhile are done; input, timers and queued calls stay in their queues
// until the wait is over, so no handler starts meanwhile. Where the window
// system's events cannot be handled alone, the windows are drawn again now
// and then instead, and the first such wait says so in "zonivo.ui". The wait sleeps on the end of
// the work, so it ends as soon as the work does.
void QtWindowEvents::KeepDrawnUntil(Completion& done) {
  const WindowSystemOnly windowSystem;
  if (!windowSystem.Active()) TellOnceThatWindowsAreOnlyRedrawn();
  auto nextRedraw = std::chrono::steady_clock::now() + kRedrawInterval;
  while (!done.Done()) {
    if (windowSystem.Active()) windowSystem.DispatchPending();
    DeliverQueuedCloses();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (!windowSystem.Active() && std::chrono::steady_clock::now() >= nextRedraw) {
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
