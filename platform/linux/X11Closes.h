#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

namespace zonivo {

// Qt's X11 platform counts the window manager's close of a window
// (WM_DELETE_WINDOW) as input: a pass that leaves input alone moves it aside
// with the input, where it waits. Looked at in Qt's queue of X events before
// such a pass, each is handed to Qt as its window's close, once: a pass skips
// the closes it has handed over already, and when Qt reaches the original
// after the wait, it is dropped.
class X11Closes final : public QAbstractNativeEventFilter {
 public:
  // Null unless the program runs on X11.
  static X11Closes* OfThisDisplay();
  // Hands the window manager's closes queued since the last look to Qt.
  void Take();

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // What tells one close from another: the window manager's time stamp and
  // the server's sequence number.
  struct Close {
    xcb_window_t window;
    std::uint32_t time;
    std::uint16_t sequence;
    bool operator==(const Close&) const = default;
  };

  X11Closes();
  bool IsClose(const xcb_generic_event_t* event, Close& close) const;
  static bool Look(xcb_generic_event_t* event, void* self);

  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
  // Handed to Qt, their originals still in its queue.
  std::vector<Close> handed_;
  // Of those, the ones the current look has met again.
  std::vector<Close> met_;
  // Met for the first time by the current look.
  std::vector<Close> fresh_;
};

}  // namespace zonivo
