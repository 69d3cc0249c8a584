#include "ui/toolkit/ClientWindow.h"

#include <QCloseEvent>
#include <QPalette>
#include <QPointer>

#include "ui/toolkit/AccessibleRoles.h"
#include "ui/toolkit/Colours.h"
#include "ui/toolkit/DrawnFrame.h"

namespace zonivo {
namespace {

// A title and a close box only, and on Windows the fixed dialog border
// instead of the sizing one. Qt drops the frameless hint when any of the
// title bar's hints is given, so a window that draws its own frame has none.
constexpr Qt::WindowFlags kFramedByTheDesktop = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint;
constexpr Qt::WindowFlags kFramedByUs = Qt::FramelessWindowHint;

}  // namespace

ClientWindow::ClientWindow(QWidget* parent, QSize outerSize, const char* captionUtf8)
    : QWidget(parent, Qt::Window | (DrawnFrame::Wanted() ? kFramedByUs : kFramedByTheDesktop)),
      outerSize_(outerSize) {
  InstallAccessibleRoles();
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(captionUtf8));
  // A fixed-border window's frame, the desktop's or one drawn alike, is
  // around the client area.
  setFixedSize(outerSize.shrunkBy(DrawnFrame::kMargins));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colour::kWindowBackground);
  setPalette(colours);
  setAutoFillBackground(true);
}

// A window deleted without being closed (its owner was) gives up its
// requests too.
ClientWindow::~ClientWindow() { requests_->Abandon(); }

void ClientWindow::Create() {
  const QPointer<ClientWindow> self(this);
  beingCreated_ = true;
  DrawnFrame::FrameIfWanted(this, DrawnFrame::Controls::kPlaced);
  const RequestOwnerScope requests = OwnRequests();
  OnCreated();
  if (self) beingCreated_ = false;
}

void ClientWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  MarkClosed();
  emit Closed();
}

// The windows this one owns close with it, and their requests end with its.
void ClientWindow::MarkClosed() {
  QList<ClientWindow*> windows = findChildren<ClientWindow*>();
  windows.prepend(this);
  for (ClientWindow* window : windows) {
    window->closed_ = true;
    window->requests_->Abandon();
  }
}

}  // namespace zonivo
