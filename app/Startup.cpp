/*
 * Sets the toolkit up from the command line, gives the shared state its matcher, registers
 * ReleaseAppState as an exit routine and runs the main window.
 */
#include "app/Startup.h"

#include "app/state/AppState.h"
#include "platform/Memory.h"
#include "ui/MainWindowRun.h"
#include "ui/toolkit/Toolkit.h"

namespace zonivo {

int StartClient(int& argc, char** argv) {
  HandLongBlocksBackWhenFreed();
  Toolkit toolkit(argc, argv);
  State().matcher = std::make_unique<PatternMatcher>();
  RegisterExitRoutine(ReleaseAppState);
  RunMainWindow();
  return 0;
}

}  // namespace zonivo
