#pragma once

#include <xcb/xcb.h>

#include <vector>

namespace zonivo {

// Qt's X11 platform counts the window manager's close of a window
// (WM_DELETE_WINDOW) as input: a pass that leaves input alone moves it aside
// with the input, where it waits. Looked at in Qt's queue of X events before
// such a pass, each is handed to Qt as its window's close, which the wait
// delivers; the original, handled after the wait, closes a closed window.
class X11Closes {
 public:
  // Null unless the program runs on X11.
  static X11Closes* OfThisDisplay();
  // Hands the window manager's queued closes to Qt.
  void Take();

 private:
  X11Closes();
  static bool Look(xcb_generic_event_t* event, void* self);

  xcb_atom_t protocols_;
  xcb_atom_t deleteWindow_;
  std::vector<xcb_window_t> closed_;
};

}  // namespace zonivo
