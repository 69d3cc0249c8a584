#include "net/TransferThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "net/SecretText.h"
#include "net/WindowEvents.h"

namespace zonivo {
namespace {

// The thread and what it is handed. Made once and never destroyed, so that
// the end of the program, which may come from another thread in the middle
// of a transfer (a lost display), destroys nothing it waits on.
class TransferThread {
 public:
  static TransferThread& Get() {
    static auto* thread = new TransferThread;
    return *thread;
  }

  void Run(const std::function<void()>& work) {
    bool busy = false;
    {
      const std::lock_guard lock(mutex_);
      busy = std::exchange(busy_, true);
      if (!busy) {
        done_.Reset();
        work_ = &work;
      }
    }
    if (busy) return RunOnAThreadOfItsOwn(work);
    handed_.notify_one();
    KeepWindowsDrawnUntil(done_);
    const std::lock_guard lock(mutex_);
    busy_ = false;
  }

 private:
  TransferThread() { std::thread(&TransferThread::Serve, this).detach(); }

  // A transfer started while the thread serves another, from a handler that
  // the wait for the other ran: on a thread of its own, as before.
  static void RunOnAThreadOfItsOwn(const std::function<void()>& work) {
    Completion done;
    std::thread thread([&work, &done] {
      work();
      WipeStackBelow();
      done.Signal();
    });
    KeepWindowsDrawnUntil(done);
    thread.join();
  }

  [[noreturn]] void Serve() {
    for (;;) {
      const std::function<void()>* work = nullptr;
      {
        std::unique_lock lock(mutex_);
        handed_.wait(lock, [this] { return work_ != nullptr; });
        work = std::exchange(work_, nullptr);
      }
      (*work)();
      WipeStackBelow();
      done_.Signal();
    }
  }

  std::mutex mutex_;
  std::condition_variable handed_;
  const std::function<void()>* work_ = nullptr;
  bool busy_ = false;  // from a handing over to the end of its wait
  Completion done_;
};

}  // namespace

void RunOnTransferThread(const std::function<void()>& work) { TransferThread::Get().Run(work); }

}  // namespace zonivo
