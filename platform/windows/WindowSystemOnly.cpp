#include "platform/WindowSystemOnly.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace zonivo {
namespace {

// More paint messages than any number of the program's windows: a window
// whose paint message leaves its update region invalid cannot keep a pass
// going for ever.
constexpr int kMostPaintsInAPass = 64;
// More input than a person gives during one send, moves apart; beyond it,
// input stays in Windows' queue, behind what is held.
constexpr std::size_t kMostHeld = 4096;

using KeyboardState = std::array<BYTE, 256>;

// A message taken out of the queue during a send, with the keyboard's state
// just after Windows handed it over, which Windows keeps per message.
struct HeldMessage {
  MSG message;
  KeyboardState keys;
};

HWND TopLevel(HWND window) { return GetAncestor(window, GA_ROOT); }

bool Same(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

// Input posted back after a send reaches Qt with the keyboard's state it came
// with, so that a key typed with Shift still gives a capital and a click
// with Ctrl is still one: Qt's key handling and TranslateMessage read the
// thread's keyboard state, which taking the input out of the queue moved on.
class KeyboardStates final : public QAbstractNativeEventFilter {
 public:
  static KeyboardStates& Installed() {
    static KeyboardStates* states = [] {
      auto* made = new KeyboardStates;
      QCoreApplication::instance()->installNativeEventFilter(made);
      return made;
    }();
    return *states;
  }

  void Expect(const HeldMessage& held) { expected_.push_back(held); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (expected_.empty() || type != "windows_generic_MSG") return false;
    const MSG& arrived = *static_cast<const MSG*>(message);
    // Messages posted to a window destroyed meanwhile never arrive.
    const auto found =
        std::find_if(expected_.begin(), expected_.end(),
                     [&arrived](const HeldMessage& held) { return Same(held.message, arrived); });
    if (found == expected_.end()) return false;
    KeyboardState keys = found->keys;
    SetKeyboardState(keys.data());
    expected_.erase(expected_.begin(), found + 1);
    return false;
  }

 private:
  std::deque<HeldMessage> expected_;
};

bool IsFrameButton(UINT message) {
  return (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) ||
         (message >= WM_NCXBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK);
}

bool IsLeftButtonUp(const MSG& m) {
  return m.message == WM_NCLBUTTONUP || m.message == WM_LBUTTONUP;
}

// Whether the held message at `at` closes its window: the close command,
// Alt+F4, or the close box pressed and, as the next left release of the same
// window, released on it (not released elsewhere, and not still held down).
bool Closes(const std::vector<HeldMessage>& held, std::size_t at) {
  const MSG& m = held[at].message;
  if (m.message == WM_SYSCOMMAND) return (m.wParam & 0xFFF0) == SC_CLOSE;
  if (m.message == WM_SYSKEYDOWN) return m.wParam == VK_F4;
  if (m.message != WM_NCLBUTTONDOWN || m.wParam != HTCLOSE) return false;
  const HWND window = TopLevel(m.hwnd);
  for (std::size_t next = at + 1; next < held.size(); ++next) {
    const MSG& later = held[next].message;
    if (TopLevel(later.hwnd) != window) continue;
    if (IsLeftButtonUp(later)) return later.message == WM_NCLBUTTONUP && later.wParam == HTCLOSE;
    if (later.message == WM_NCLBUTTONDOWN || later.message == WM_LBUTTONDOWN) return false;
  }
  return false;
}

// Windows gives the close of a window as input: the close box clicked,
// Alt+F4, and the close command that the taskbar (and a desktop's window
// manager under Wine) posts. Each is taken from the queue and becomes the
// window's close at once, through the close command itself, which sends
// WM_CLOSE and runs no loop of its own. None is handed to DefWindowProc as
// the input it was: its handling of the close box, the frame and the keys
// runs modal loops that dispatch every message, input and timers among
// them.
//
// A person whose window seems busy often clicks its title bar or presses
// Alt+Space before closing it, and Windows' queue shows only the first
// message of a kind. So the input, with the system commands and the timers,
// is taken out of the queue in the order it would have been handled and
// held; a close found there closes its window, whose held input is dropped
// with it, and the rest is posted back, in order, when the send ends.
void AskToClose(HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace

class WindowSystemOnly::Hold {
 public:
  Hold() = default;
  ~Hold() { PostBack(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  void TakeCloses() {
    TakeQueued();
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE))
      AskToClose(TopLevel(message.hwnd));
    for (std::size_t at = 0; at < held_.size();) {
      if (Closes(held_, at))
        Close(TopLevel(held_[at].message.hwnd));
      else
        ++at;
    }
  }

 private:
  // The queued input (keys and the mouse, on the frame or not), the system
  // commands and the timers, in the order Windows hands them over. As in
  // Windows' own queue, moves of the mouse one after another count as the
  // last one, and a timer that is due counts once.
  void TakeQueued() {
    MSG message;
    while (held_.size() < kMostHeld &&
           PeekMessageW(&message, nullptr, WM_NCMOUSEMOVE, WM_MOUSELAST, PM_REMOVE)) {
      HeldMessage taken{message, {}};
      GetKeyboardState(taken.keys.data());
      if (message.message == WM_TIMER && HoldsTimer(message)) continue;
      if (!held_.empty() && IsFurtherMove(held_.back().message, message))
        held_.back() = taken;
      else
        held_.push_back(taken);
    }
  }

  bool HoldsTimer(const MSG& timer) const {
    return std::any_of(held_.begin(), held_.end(), [&timer](const HeldMessage& held) {
      return held.message.message == WM_TIMER && held.message.hwnd == timer.hwnd &&
             held.message.wParam == timer.wParam;
    });
  }

  static bool IsFurtherMove(const MSG& before, const MSG& now) {
    return (now.message == WM_MOUSEMOVE || now.message == WM_NCMOUSEMOVE) &&
           before.message == now.message && before.hwnd == now.hwnd && before.wParam == now.wParam;
  }

  // Closes `window`, whose held input, its close among it, is dropped: it
  // was meant for a window that is gone.
  void Close(HWND window) {
    std::erase_if(
        held_, [window](const HeldMessage& held) { return TopLevel(held.message.hwnd) == window; });
    AskToClose(window);
  }

  // The held messages, back in the queue in their order: posted messages,
  // which Windows hands over before any input that comes later. A press or
  // release on a frame is left out: it is stale once the wait is over, and
  // Windows' handling of it would start a modal loop (a move, the close box
  // tracked) that waits for a release long past.
  void PostBack() {
    for (const HeldMessage& held : held_) {
      const MSG& m = held.message;
      if (IsFrameButton(m.message)) continue;
      const bool posted =
          m.hwnd == nullptr
              ? PostThreadMessageW(GetCurrentThreadId(), m.message, m.wParam, m.lParam)
              : IsWindow(m.hwnd) && PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
      if (posted) KeyboardStates::Installed().Expect(held);
    }
  }

  std::vector<HeldMessage> held_;
};

WindowSystemOnly::WindowSystemOnly() : hold_(std::make_unique<Hold>()) {}

WindowSystemOnly::~WindowSystemOnly() = default;

bool WindowSystemOnly::Active() const { return true; }

// A look at the queue handles the messages sent to the thread's windows: the
// system's check that a window answers (WM_NULL, whose delay marks a window
// "Not Responding"), activation and the frame's own drawing. The closes
// asked for are taken, and the paint messages then handled; Qt draws the
// window at once, and its handling of a paint delivers no input. Input,
// timers and system commands wait in the hold; Qt's message for its queued
// calls is a posted message of another kind and stays in the queue.
void WindowSystemOnly::DispatchPending() const {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  hold_->TakeCloses();
  for (int i = 0;
       i < kMostPaintsInAPass && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
       ++i)
    DispatchMessageW(&message);
}

}  // namespace zonivo
