#include "platform/WindowSystemOnly.h"

#include <windows.h>

namespace zonivo {
namespace {

// More paint messages than any number of the program's windows: a window
// whose paint message leaves its update region invalid cannot keep a pass
// going for ever.
constexpr int kMostPaintsInAPass = 64;

}  // namespace

// Nothing is held back: a pass only takes the messages it handles.
class WindowSystemOnly::Hold {};

WindowSystemOnly::WindowSystemOnly() = default;

WindowSystemOnly::~WindowSystemOnly() = default;

bool WindowSystemOnly::Active() const { return true; }

// A look at the queue handles the messages sent to the thread's windows: the
// system's check that a window answers (WM_NULL, whose delay marks a window
// "Not Responding"), activation and the frame's own drawing. The paint
// messages are then taken and handled; Qt draws the window at once. Input,
// timers and Qt's message for its queued calls are posted messages of other
// kinds and stay in the queue.
void WindowSystemOnly::DispatchPending() const {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  for (int i = 0;
       i < kMostPaintsInAPass && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
       ++i)
    DispatchMessageW(&message);
}

}  // namespace zonivo
