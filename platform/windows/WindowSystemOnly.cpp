#include "platform/WindowSystemOnly.h"

#include <windows.h>

namespace zonivo {
namespace {

// More paint messages than any number of the program's windows: a window
// whose paint message leaves its update region invalid cannot keep a pass
// going for ever.
constexpr int kMostPaintsInAPass = 64;

// Asks the top-level window of `window` to close, as its close box does.
void AskToClose(HWND window) {
  SendMessageW(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Whether the first queued message of the kind `type` is there and `wanted`,
// and if so takes it out of the queue, into `message`.
template <typename Wanted>
bool TakeFirst(UINT type, MSG& message, Wanted wanted) {
  return PeekMessageW(&message, nullptr, type, type, PM_NOREMOVE) && wanted(message) &&
         PeekMessageW(&message, message.hwnd, type, type, PM_REMOVE);
}

// Windows gives the close of a window as input: the close box pressed, Alt+F4,
// and the close command that the taskbar (and a desktop's window manager
// under Wine) posts. Each is taken from the queue and becomes the window's
// close at once, through the close command itself, which sends WM_CLOSE and
// runs no loop of its own. None is handed to DefWindowProc as the input it
// was: its handling of the close box, the frame and the keys runs modal
// loops that dispatch every message, input and timers among them. Other
// input, to the frame or not, stays in the queue.
void TakeCloses() {
  MSG message;
  while (TakeFirst(WM_SYSCOMMAND, message,
                   [](const MSG& m) { return (m.wParam & 0xFFF0) == SC_CLOSE; }) ||
         TakeFirst(WM_CLOSE, message, [](const MSG&) { return true; }) ||
         TakeFirst(WM_NCLBUTTONDOWN, message, [](const MSG& m) { return m.wParam == HTCLOSE; }))
    AskToClose(message.hwnd);
  // Alt+F4: the Alt key's own presses come first. They start nothing in the
  // program, so they are taken to reach an F4 behind them.
  while (TakeFirst(WM_SYSKEYDOWN, message,
                   [](const MSG& m) { return m.wParam == VK_MENU || m.wParam == VK_F4; }))
    if (message.wParam == VK_F4) AskToClose(message.hwnd);
}

}  // namespace

// Nothing is held back: a pass only takes the messages it handles.
class WindowSystemOnly::Hold {};

WindowSystemOnly::WindowSystemOnly() = default;

WindowSystemOnly::~WindowSystemOnly() = default;

bool WindowSystemOnly::Active() const { return true; }

// A look at the queue handles the messages sent to the thread's windows: the
// system's check that a window answers (WM_NULL, whose delay marks a window
// "Not Responding"), activation and the frame's own drawing. The closes
// asked for are taken, and the paint messages then handled; Qt draws the
// window at once, and its handling of a paint delivers no input. Input,
// timers and Qt's message for its queued calls are posted messages of other
// kinds and stay in the queue.
void WindowSystemOnly::DispatchPending() const {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  TakeCloses();
  for (int i = 0;
       i < kMostPaintsInAPass && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
       ++i)
    DispatchMessageW(&message);
}

}  // namespace zonivo
