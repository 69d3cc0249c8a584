#include "ui/toolkit/QueuedCloses.h"

#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/toolkit/DrawnFrame.h"

namespace zonivo {
namespace {

using Events = QWindowSystemInterfacePrivate;

// The queued left press or release of the pointer, if `event` is one (not
// one already taken).
const Events::MouseEvent* LeftButton(const Events::WindowSystemEvent* event, QEvent::Type type) {
  if (event == nullptr || event->type != Events::Mouse) return nullptr;
  const auto* mouse = static_cast<const Events::MouseEvent*>(event);
  return mouse->buttonType == type && mouse->button == Qt::LeftButton && mouse->window ? mouse
                                                                                       : nullptr;
}

// The clicks of drawn close boxes in `queue`: a left press on a window's close
// box and the window's next left release, also on it. Both leave the queue
// (deleted), and the window's close is queued in their place. A press
// released elsewhere closes nothing, as a button's does; it stays, as does
// a press whose release has not come yet.
void TakeCloseBoxClicks(std::vector<Events::WindowSystemEvent*>& queue) {
  std::vector<QWindow*> closed;
  for (auto press = queue.begin(); press != queue.end(); ++press) {
    const Events::MouseEvent* down = LeftButton(*press, QEvent::MouseButtonPress);
    if (down == nullptr || !DrawnFrame::CloseBoxAt(down->window, down->localPos)) continue;
    const auto release = std::find_if(press + 1, queue.end(), [down](auto* event) {
      const Events::MouseEvent* up = LeftButton(event, QEvent::MouseButtonRelease);
      return up && up->window == down->window;
    });
    if (release == queue.end()) continue;
    const auto* up = static_cast<const Events::MouseEvent*>(*release);
    if (!DrawnFrame::CloseBoxAt(up->window, up->localPos)) continue;
    closed.push_back(down->window);
    delete std::exchange(*release, nullptr);
    delete std::exchange(*press, nullptr);
  }
  std::erase(queue, nullptr);
  for (QWindow* window : closed) QWindowSystemInterface::handleCloseEvent(window);
}

// Qt's queue of window-system events has no way to look past its first
// event of a kind: they are taken out, looked at, and put back in order.
// Events queued meanwhile, by another thread, go behind them.
void TakeQueuedCloseBoxClicks() {
  auto& queue = Events::windowSystemEventQueue;
  std::vector<Events::WindowSystemEvent*> taken;
  for (qsizetype queued = queue.count(); queued > 0; --queued)
    if (Events::WindowSystemEvent* event = queue.takeFirstOrReturnNull()) taken.push_back(event);
  TakeCloseBoxClicks(taken);
  std::for_each(taken.rbegin(), taken.rend(),
                [](auto* event) { Events::windowSystemEventQueue.prepend(event); });
}

}  // namespace

void DeliverQueuedCloses() {
  if (DrawnFrame::Wanted()) TakeQueuedCloseBoxClicks();
  while (Events::WindowSystemEvent* close = Events::peekWindowSystemEvent(Events::Close)) {
    QGuiApplicationPrivate::processWindowSystemEvent(close);
    Events::removeWindowSystemEvent(close);
  }
}

}  // namespace zonivo
