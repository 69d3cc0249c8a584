// The X server killed while a request's send waits: Qt's platform ends the
// program with exit(1) from the window thread while the transfer's thread is
// inside libcurl. The program, a copy of this suite run as a child on an X
// server of the test's own, must end at once, without a crash or a
// sanitizer's report, and with the state's password wiped.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/state/AppState.h"
#include "net/HttpRequest.h"
#include "tests/support/ServiceEnvironment.h"
#include "ui/toolkit/Toolkit.h"

extern char** environ;

namespace zonivo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildVariable = "ZONIVO_LOST_DISPLAY_CHILD";

// The child's exit routine: the state released, and whether its password was
// wiped, said on the standard error.
void ReleaseAndSay() {
  ReleaseAppState();
  std::fprintf(stderr, "released, password %s\n", State().password.empty() ? "wiped" : "kept");
}

// What runs in the child: a request that stalls until the display is gone.
TEST(LostDisplayTest, ChildSendsUntilTheDisplayGoes) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs as the parent's child only";
  test::ServiceEnvironment env;
  env.connection().stallSeconds = 30;
  env.service().ReplyNext(sandbox::Reply::Stall(30));
  env.SignIn();
  RegisterExitRoutine(ReleaseAndSay);
  std::fputs("sending\n", stderr);
  std::fflush(stderr);
  HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST");
  ADD_FAILURE() << "the send ended with the display gone";
}

// Text read from `fd` until `wanted` is in it or `limit` has passed.
std::string ReadUntil(int fd, const std::string& wanted, std::chrono::milliseconds limit) {
  std::string text;
  const Clock::time_point end = Clock::now() + limit;
  while (text.find(wanted) == std::string::npos && Clock::now() < end) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

pid_t Spawn(std::vector<std::string> words, const std::vector<std::string>& extraEnvironment,
            int outputFd, int outputTo) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outputFd, outputTo);
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  std::vector<std::string> environment(extraEnvironment);
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(outputFd);
  return pid;
}

// The child's exit status, if it ended within `limit`.
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

TEST(LostDisplayTest, TheProgramEndsCleanlyAndWipesThePasswordWhenTheDisplayGoes) {
  if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "the child runs the other test";
  int display[2], said[2];
  ASSERT_EQ(pipe(display), 0);
  ASSERT_EQ(pipe(said), 0);
  const pid_t server =
      Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24"}, {},
            display[1], 3);
  const std::string number = ReadUntil(display[0], "\n", std::chrono::seconds(10));
  close(display[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  const pid_t child =
      Spawn({"/proc/self/exe", "--gtest_filter=LostDisplayTest.ChildSendsUntilTheDisplayGoes"},
            {std::string(kChildVariable) + "=1", "DISPLAY=:" + number.substr(0, number.find('\n')),
             "QT_QPA_PLATFORM=xcb"},
            said[1], 2);
  std::string output = ReadUntil(said[0], "sending\n", std::chrono::seconds(30));
  ASSERT_NE(output.find("sending\n"), std::string::npos) << output;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the send waits by now
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  const Clock::time_point killed = Clock::now();
  const std::optional<int> status = WaitFor(child, std::chrono::seconds(20));
  const Clock::duration ending = Clock::now() - killed;
  output += ReadUntil(said[0], "\x04", std::chrono::milliseconds(200));
  close(said[0]);
  if (!status) kill(child, SIGKILL);
  ASSERT_TRUE(status) << "the program did not end\n" << output;
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << output;
  EXPECT_LT(ending, std::chrono::seconds(3)) << output;
  EXPECT_NE(output.find("released, password wiped"), std::string::npos) << output;
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
}

}  // namespace
}  // namespace zonivo
