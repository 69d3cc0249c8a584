#include "ui/toolkit/Toolkit.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/toolkit/CauseLog.h"
#include "ui/toolkit/QtWindowEvents.h"

namespace zonivo {
namespace {

void (*exitRoutine)() = nullptr;

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The display the platform was asked to reach.
std::string DisplayName() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (platform.startsWith("wayland") && Set("WAYLAND_DISPLAY")) return wayland;
  if (Set("DISPLAY")) return display;
  if (Set("WAYLAND_DISPLAY")) return wayland;
  return platform.toStdString();
}

// Qt's messages while the toolkit starts are held back. When the platform
// cannot start (the display named does not answer), Qt ends the program with
// a fatal message that blames the installation; it becomes one line that
// names the display, and the program exits with 1. Otherwise the held
// messages are written out when the toolkit has started.
class StartupMessages {
 public:
  explicit StartupMessages(const char* program) {
    programName = std::filesystem::path(program ? program : "").filename().string();
    held.clear();
    previous_ = qInstallMessageHandler(Hold);
  }
  ~StartupMessages() {
    qInstallMessageHandler(previous_);
    for (const QString& message : held) std::fprintf(stderr, "%s\n", qPrintable(message));
  }
  StartupMessages(const StartupMessages&) = delete;
  StartupMessages& operator=(const StartupMessages&) = delete;

 private:
  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
      held.push_back(qFormatLogMessage(type, context, message));
      return;
    }
    std::fprintf(stderr, "%s: could not connect to the display %s\n", programName.c_str(),
                 DisplayName().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  static inline std::string programName;
  static inline std::vector<QString> held;
  QtMessageHandler previous_;
};

// The exit routine runs once: when the event loop ends, or at the end of the
// program when it ends otherwise (a lost display makes the platform call
// exit, in the middle of a request too).
void RunExitRoutineOnce() {
  if (auto routine = std::exchange(exitRoutine, nullptr)) routine();
}

#ifdef Q_OS_WIN
// Qt's Windows style makes a hidden helper window the first time it draws a
// selected item of a list, which in a drop-down's list is at its opening.
// Under Wine that window takes the activation from the program's window, and
// Qt closes the list it was opening: a record type's first click opened
// nothing. Drawn once here, before any window of the program is shown, the
// helper is made while there is nothing to take the activation from.
void MakeItemViewThemeHelper() {
  const QListView list;
  QStyleOptionViewItem item;
  item.initFrom(&list);
  item.rect = QRect(0, 0, 8, 8);
  item.state |= QStyle::State_Selected;
  QPixmap canvas(item.rect.size());
  QPainter painter(&canvas);
  list.style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, &painter, &list);
}
#endif

}  // namespace

Toolkit::Toolkit(int& argc, char** argv) : previousEvents_(InstalledWindowEvents()) {
  if (!QApplication::instance()) {
    const StartupMessages messages(argc > 0 ? argv[0] : nullptr);
    application_ = std::make_unique<QApplication>(argc, argv);
  }
#ifdef Q_OS_WIN
  MakeItemViewThemeHelper();
#endif
  static QtWindowEvents events;
  InstallWindowEvents(&events);
  InstallCauseSink(LogCause);
}

Toolkit::~Toolkit() {
  InstallCauseSink(nullptr);
  InstallWindowEvents(previousEvents_);
}

void RegisterExitRoutine(void (*routine)()) {
  static const bool atExit = std::atexit(RunExitRoutineOnce) == 0;
  static_cast<void>(atExit);
  exitRoutine = routine;
}

int RunEventLoop() {
  QApplication::setQuitOnLastWindowClosed(true);
  const int code = QApplication::exec();
  RunExitRoutineOnce();
  return code;
}

}  // namespace zonivo
