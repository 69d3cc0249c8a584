/*
 * Runs a command under the window's request ownership, then shows its message and refreshes when
 * the command succeeded.
 */
#include "ui/toolkit/CommandTail.h"

#include <QPointer>

#include "net/CodePage.h"
#include "ui/toolkit/DialogPresenter.h"

namespace zonivo {
namespace {

bool StillOpen(const QPointer<ClientWindow>& window) { return window && window->IsOpen(); }

}  // namespace

bool RunCommand(ClientWindow* window, const std::function<Text()>& command,
                const RefreshAfterSuccess& after) {
  const QPointer<ClientWindow> guard(window);
  // Kept for the whole command, so closing the window ends its requests.
  const RequestOwnerScope requests = window->OwnRequests();
  const Text message = command();
  // A window that is closed but not yet deleted still yields true.
  if (!StillOpen(guard)) return !guard.isNull();
  ShowInformation(message);
  // Only an exact match with the success text triggers the refresh.
  const bool refresh = message == FromUtf8(after.successUtf8) && StillOpen(guard);
  if (refresh && !after.refresh() && StillOpen(guard)) ShowInformation(FromUtf8(after.failedUtf8));
  return !guard.isNull();
}

}  // namespace zonivo
