// Needs real windows: the Windows script runs it under Wine on a virtual X
// server. Another thread asks a window of the program whether it responds,
// as Windows does before it marks a window "Not Responding", while a
// request's send waits.
#include <gtest/gtest.h>
#include <windows.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "net/HttpRequest.h"
#include "net/RequestOwner.h"
#include "tests/support/ServiceEnvironment.h"
#include "ui/toolkit/ClientWindow.h"

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

// When the window answered WM_NULL, if it did within a second; a window
// that retrieved no message for 5 seconds is given up at once.
std::optional<Clock::time_point> AnswerToTheSystem(HWND window) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) == 0)
    return std::nullopt;
  return Clock::now();
}

// A window of the program on the screen, and a stand-in to send to.
class WindowAnswersTest : public testing::Test {
 protected:
  void SetUp() override {
    button_.setGeometry(100, 100, 200, 100);
    button_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button_));
  }

  HWND Window() const { return reinterpret_cast<HWND>(button_.winId()); }

  // A send that stalls until the connection gives up; `sendEnded` gets the
  // moment it returned. It gives no answer.
  Bytes StalledSend(Clock::time_point& sendEnded) {
    env_.StallNextSend(sendEnded);
    return HttpRequest(env_.service().BaseUrl() + "/Domain.List", "POST");
  }

  test::ServiceEnvironment env_;
  QPushButton button_{QStringLiteral("OK")};
};

TEST_F(WindowAnswersTest, AWindowAnswersTheSystemWhileASendWaitsAndATimerWaitsForItsEnd) {
  const HWND window = Window();
  ASSERT_TRUE(AnswerToTheSystem(window)) << "the idle window does not answer";

  Clock::time_point sendEnded, timedOut;
  std::optional<Clock::time_point> answered;
  QTimer::singleShot(0, [&timedOut] { timedOut = Clock::now(); });
  std::thread system([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    answered = AnswerToTheSystem(window);
  });
  EXPECT_TRUE(StalledSend(sendEnded).empty());
  system.join();

  ASSERT_TRUE(answered) << "no answer to the system while the send waited";
  EXPECT_LT(*answered, sendEnded);
  QTest::qWait(50);
  ASSERT_NE(timedOut, Clock::time_point()) << "the timer never ran";
  EXPECT_GT(timedOut, sendEnded);  // the timer waited for the end of the send
}

// Two clicks that reach the program together: the first one's handler sends,
// and the second one's handler starts only after that send has ended (the
// poll loop's pauses that follow a send handle events, as they should), also
// when another program makes the window paint again and again meanwhile.
TEST_F(WindowAnswersTest, AClickQueuedWithTheOneThatSendsWaitsForTheSendThroughRepaints) {
  Clock::time_point sendEnded, secondClick;
  int clicks = 0;
  QObject::connect(&button_, &QPushButton::clicked, [&] {
    if (++clicks == 2) secondClick = Clock::now();
    if (clicks == 1) StalledSend(sendEnded);
  });
  const HWND window = Window();
  const LPARAM at = MAKELPARAM(20, 20);
  for (int i = 0; i < 2; ++i) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
  }
  std::atomic<bool> painting = true;
  std::thread otherProgram([&painting, window] {
    while (painting) {
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
  while (clicks < 2 && Clock::now() < end) QTest::qWait(10);
  painting = false;
  otherProgram.join();
  ASSERT_EQ(clicks, 2);
  EXPECT_GT(secondClick, sendEnded) << "a click's handler started while a send waited";
}

// Keys typed during a send, taken out of the queue and held, reach their
// field after it as they were typed: Shift still gives a capital.
TEST_F(WindowAnswersTest, KeysTypedDuringASendArriveAfterItAsTyped) {
  QLineEdit field;
  field.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
  SetForegroundWindow(reinterpret_cast<HWND>(field.winId()));
  field.activateWindow();
  field.setFocus();
  QTest::qWait(100);
  Clock::time_point sendEnded, arrived;
  QObject::connect(&field, &QLineEdit::textChanged, [&arrived] { arrived = Clock::now(); });
  std::thread person([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
    const std::pair<WORD, bool> typed[] = {{VK_SHIFT, false}, {'A', false}, {'A', true},
                                           {VK_SHIFT, true},  {'B', false}, {'B', true}};
    std::vector<INPUT> keys;
    for (const auto& [key, up] : typed) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      keys.push_back(input);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  });
  EXPECT_TRUE(StalledSend(sendEnded).empty());
  person.join();
  QTest::qWait(200);
  EXPECT_EQ(field.text(), QStringLiteral("Ab"));
  EXPECT_GT(arrived, sendEnded) << "keys reached the field during the send";
}

}  // namespace
}  // namespace zonivo

namespace zonivo {
namespace {

struct Posted {
  UINT message;
  WPARAM w;
  LPARAM l;
};

// What a person's input leaves in the queue, in its order.
constexpr LPARAM kAltHeld = LPARAM{1} << 29 | 1;
constexpr LPARAM kOnTheCloseBox = MAKELPARAM(290, 110);
constexpr LPARAM kOnTheTitleBar = MAKELPARAM(150, 110);
const std::vector<Posted> kCloseBoxClick = {{WM_NCLBUTTONDOWN, HTCLOSE, kOnTheCloseBox},
                                            {WM_NCLBUTTONUP, HTCLOSE, kOnTheCloseBox}};
const std::vector<Posted> kTitleBarClick = {{WM_NCLBUTTONDOWN, HTCAPTION, kOnTheTitleBar},
                                            {WM_NCLBUTTONUP, HTCAPTION, kOnTheTitleBar}};
const std::vector<Posted> kAltSpace = {{WM_SYSKEYDOWN, VK_MENU, kAltHeld},
                                       {WM_SYSKEYDOWN, VK_SPACE, kAltHeld},
                                       {WM_SYSKEYUP, VK_SPACE, kAltHeld},
                                       {WM_KEYUP, VK_MENU, 1}};
const std::vector<Posted> kAltF4 = {{WM_SYSKEYDOWN, VK_MENU, kAltHeld},
                                    {WM_SYSKEYDOWN, VK_F4, kAltHeld}};
const std::vector<Posted> kMinimise = {{WM_SYSCOMMAND, SC_MINIMIZE, 0}};

std::vector<Posted> Then(std::vector<Posted> first, const std::vector<Posted>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The close box, Alt+F4 and the close command that the taskbar posts each
// close a window of the program while its send stalls, also behind a click
// on the title bar, Alt+Space or a minimise that came first: its request is
// abandoned at once, long before the stand-in's stall, and a click queued
// before the close has not run when the send ends. The close box pressed
// and released elsewhere closes nothing. (Under Wine without a window
// manager, hiding the closed window then waits 2 s for one.)
TEST_F(WindowAnswersTest, EachWayOfClosingAWindowEndsItsSendAtOnce) {
  const struct {
    const char* name;
    std::vector<Posted> messages;
    bool closes;
  } ways[] = {
      {"close command", {{WM_SYSCOMMAND, SC_CLOSE, 0}}, true},
      {"close box", kCloseBoxClick, true},
      {"Alt+F4", kAltF4, true},
      {"close box after a title-bar click", Then(kTitleBarClick, kCloseBoxClick), true},
      {"Alt+F4 after Alt+Space", Then(kAltSpace, kAltF4), true},
      {"close box after a minimise", Then(kMinimise, kCloseBoxClick), true},
      {"close command after a minimise", Then(kMinimise, {{WM_SYSCOMMAND, SC_CLOSE, 0}}), true},
      {"close box left before the release",
       {{WM_NCLBUTTONDOWN, HTCLOSE, kOnTheCloseBox}, {WM_NCLBUTTONUP, HTCAPTION, kOnTheTitleBar}},
       false},
  };
  for (const auto& way : ways) {
    QPointer<ClientWindow> window = new ClientWindow(nullptr, QSize(306, 230), "closing");
    auto* button = new QPushButton(QStringLiteral("OK"), window);
    button->setGeometry(10, 10, 80, 30);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    Clock::time_point sendEnded, clicked;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = Clock::now(); });
    env_.StallNextSend(sendEnded);
    if (way.closes) env_.connection().stallSeconds = 30;
    std::thread user([&way, handle] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the send waits by now
      PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
      PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
      for (const Posted& posted : way.messages)
        PostMessageW(handle, posted.message, posted.w, posted.l);
    });
    const Clock::time_point start = Clock::now();
    Clock::time_point abandoned;
    {
      const RequestOwnerScope requests = window->OwnRequests();
      const RequestOwner::Waking noted(*CurrentRequestOwner(),
                                       [&abandoned] { abandoned = Clock::now(); });
      EXPECT_TRUE(HttpRequest(env_.service().BaseUrl() + "/Domain.List", "POST").empty());
    }
    user.join();
    if (way.closes) {
      ASSERT_NE(abandoned, Clock::time_point()) << way.name << ": the request was not abandoned";
      EXPECT_LT(abandoned - start, std::chrono::milliseconds(1000)) << way.name;
      EXPECT_TRUE(!window || !window->IsOpen()) << way.name;
      EXPECT_TRUE(clicked == Clock::time_point() || clicked > sendEnded) << way.name;
    } else {
      EXPECT_EQ(abandoned, Clock::time_point()) << way.name << ": the request was abandoned";
      QTest::qWait(100);  // the held input, posted back after the send
      ASSERT_TRUE(window) << way.name;
      EXPECT_TRUE(window->IsOpen()) << way.name;
      EXPECT_GT(clicked, sendEnded) << way.name << ": the click before it was lost";
    }
    QTest::qWait(50);
    delete window.data();
  }
}

}  // namespace
}  // namespace zonivo
