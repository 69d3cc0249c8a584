#pragma once

#include <functional>

namespace zonivo {

// Runs `work` on the thread of the transfers and keeps the windows drawn
// until it has ended. The thread is started with the first transfer and
// kept: transfers run one at a time, and a thread of their own cost each
// request more than a request over a kept connection takes. After `work`,
// the thread overwrites the stack it used.
void RunOnTransferThread(const std::function<void()>& work);

}  // namespace zonivo
