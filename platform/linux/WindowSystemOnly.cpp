#include "platform/WindowSystemOnly.h"

#include <QCoreApplication>

#include "platform/linux/PostedEventsHold.h"
#include "platform/linux/X11Closes.h"

namespace zonivo {
namespace {

// The window system's events, without input, timers or socket notifiers.
constexpr QEventLoop::ProcessEventsFlags kWindowSystemOnly = QEventLoop::ExcludeUserInputEvents |
                                                             QEventLoop::ExcludeSocketNotifiers |
                                                             QEventLoop::X11ExcludeTimers;

}  // namespace

// Qt's GLib event loop, with its posted events' source held back.
class WindowSystemOnly::Hold : public PostedEventsHold {};

WindowSystemOnly::WindowSystemOnly() : hold_(std::make_unique<Hold>()) {}

WindowSystemOnly::~WindowSystemOnly() = default;

bool WindowSystemOnly::Active() const { return hold_->Active(); }

void WindowSystemOnly::DispatchPending() const {
  if (X11Closes* closes = X11Closes::OfThisDisplay()) closes->Take();
  QCoreApplication::processEvents(kWindowSystemOnly);
}

}  // namespace zonivo
