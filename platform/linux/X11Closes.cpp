#include "platform/linux/X11Closes.h"

#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QWindow>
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

}  // namespace

X11Closes* X11Closes::OfThisDisplay() {
  static X11Closes* closes = QX11Info::isPlatformX11() ? new X11Closes : nullptr;
  return closes;
}

X11Closes::X11Closes()
    : protocols_(Atom(QX11Info::connection(), "WM_PROTOCOLS")),
      deleteWindow_(Atom(QX11Info::connection(), "WM_DELETE_WINDOW")) {}

void X11Closes::Take() {
  closed_.clear();
  QX11Info::peekEventQueue(&X11Closes::Look, this);
  for (const xcb_window_t id : closed_)
    if (QWindow* window = WindowOf(id)) QWindowSystemInterface::handleCloseEvent(window);
}

bool X11Closes::Look(xcb_generic_event_t* event, void* self) {
  auto* closes = static_cast<X11Closes*>(self);
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if (message->format == 32 && message->type == closes->protocols_ &&
      message->data.data32[0] == closes->deleteWindow_)
    closes->closed_.push_back(message->window);
  return false;
}

}  // namespace zonivo
