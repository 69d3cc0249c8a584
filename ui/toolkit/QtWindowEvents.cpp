#include "ui/toolkit/QtWindowEvents.h"

#include <QApplication>
#include <QWidget>
#include <chrono>

namespace zonivo {
namespace {

// How often the windows are drawn again while nothing else is dispatched:
// often enough that an uncovered window is not left blank for long.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// How often the repaints and layouts asked for meanwhile are done: a frame.
constexpr auto kUpdateInterval = std::chrono::milliseconds(16);

void RedrawVisibleWindows() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->repaint();
}

}  // namespace

void QtWindowEvents::ProcessPending() { QCoreApplication::processEvents(); }

// Only the pending repaints and layouts are dispatched, and the windows are
// drawn again now and then; input, timers and queued calls stay in the queue
// until the wait is over, so no handler starts meanwhile. The wait sleeps on
// the end of the work, so it ends as soon as the work does.
void QtWindowEvents::KeepDrawnUntil(Completion& done) {
  auto nextRedraw = std::chrono::steady_clock::now() + kRedrawInterval;
  while (!done.Done()) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (std::chrono::steady_clock::now() >= nextRedraw) {
      RedrawVisibleWindows();
      nextRedraw = std::chrono::steady_clock::now() + kRedrawInterval;
    }
    done.WaitFor(kUpdateInterval);
  }
}

void QtWindowEvents::SetBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace zonivo
