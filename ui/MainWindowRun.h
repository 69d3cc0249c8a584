#pragma once

namespace zonivo {

// Shows the main window and runs the toolkit's event loop until the program
// ends. Declared apart from the window, so that start-up includes no Qt.
void RunMainWindow();

}  // namespace zonivo
