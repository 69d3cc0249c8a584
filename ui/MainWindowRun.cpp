/*
 * Creates the parentless main window through LoadWindow, then blocks in the toolkit's event loop.
 */
#include "ui/MainWindowRun.h"

#include <QPointer>

#include "ui/MainWindow.h"
#include "ui/toolkit/Toolkit.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {

void RunMainWindow() {
  QPointer<MainWindow> mainWindow;
  LoadWindow(mainWindow, nullptr, false);
  RunEventLoop();
}

}  // namespace zonivo
