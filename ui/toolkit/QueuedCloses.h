#pragma once

namespace zonivo {

// Qt counts the window system's close of a window (the close box, Alt+F4,
// the desktop's close) as input, which a send holds back, and so is the
// click of a close box that the program draws itself (DrawnFrame, on
// Wayland). Each is delivered at once instead, as the window's close, so
// that closing a window ends its requests; the other input stays queued.
void DeliverQueuedCloses();

}  // namespace zonivo
