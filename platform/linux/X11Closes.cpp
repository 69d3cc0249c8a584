#include "platform/linux/X11Closes.h"

#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string_view>

// After the Qt headers, which its own need.
#include <QtGui/private/qtx11extras_p.h>

namespace zonivo {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

QWindow* WindowOf(xcb_window_t id) {
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->handle() != nullptr && window->winId() == id) return window;
  return nullptr;
}

// Takes one `close` out of `closes`; whether it was there.
template <typename Close>
bool TakeOne(std::vector<Close>& closes, const Close& close) {
  const auto found = std::find(closes.begin(), closes.end(), close);
  if (found == closes.end()) return false;
  closes.erase(found);
  return true;
}

}  // namespace

X11Closes* X11Closes::OfThisDisplay() {
  static X11Closes* closes = [] {
    if (!QX11Info::isPlatformX11()) return static_cast<X11Closes*>(nullptr);
    auto* made = new X11Closes;
    QCoreApplication::instance()->installNativeEventFilter(made);
    return made;
  }();
  return closes;
}

X11Closes::X11Closes()
    : protocols_(Atom(QX11Info::connection(), "WM_PROTOCOLS")),
      deleteWindow_(Atom(QX11Info::connection(), "WM_DELETE_WINDOW")) {}

void X11Closes::Take() {
  met_.clear();
  fresh_.clear();
  QX11Info::peekEventQueue(&X11Closes::Look, this);
  for (const Close& close : fresh_) {
    handed_.push_back(close);
    if (QWindow* window = WindowOf(close.window)) QWindowSystemInterface::handleCloseEvent(window);
  }
}

// The original of a close handed over earlier never reaches the window.
bool X11Closes::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  Close close{};
  return eventType == "xcb_generic_event_t" &&
         IsClose(static_cast<const xcb_generic_event_t*>(message), close) &&
         TakeOne(handed_, close);
}

bool X11Closes::IsClose(const xcb_generic_event_t* event, Close& close) const {
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if (message->format != 32 || message->type != protocols_ ||
      message->data.data32[0] != deleteWindow_)
    return false;
  close = {message->window, message->data.data32[1], message->sequence};
  return true;
}

// Each close handed over and still queued is met once per look; one met more
// often than it was handed over is new.
bool X11Closes::Look(xcb_generic_event_t* event, void* self) {
  auto* closes = static_cast<X11Closes*>(self);
  Close close{};
  if (!closes->IsClose(event, close)) return false;
  const auto handed = std::count(closes->handed_.begin(), closes->handed_.end(), close);
  const auto met = std::count(closes->met_.begin(), closes->met_.end(), close);
  if (met < handed)
    closes->met_.push_back(close);
  else
    closes->fresh_.push_back(close);
  return false;
}

}  // namespace zonivo
