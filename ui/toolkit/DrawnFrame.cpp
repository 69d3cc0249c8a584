/*
 * On Wayland, draws each window's border, title bar and close box itself, as a child widget that
 * covers the whole window. FrameIfWanted makes the window frameless, shifts its placed controls or
 * sets content margins for laid-out ones, then attaches the frame. The frame keeps pace with the
 * window through an event filter, paints only the margin band, and starts a compositor move when
 * the title bar is dragged. ClientOrigin tells control makers how far to shift new controls, and
 * CloseBoxAt hit-tests the close box in window coordinates.
 */
#include "ui/toolkit/DrawnFrame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace zonivo {
namespace {

// The close box's side length, in pixels.
constexpr int kCloseBoxSize = 21;

}  // namespace

bool DrawnFrame::Wanted() {
  // Matches every Wayland platform plugin name, such as "wayland" and "wayland-egl".
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void DrawnFrame::FrameIfWanted(QWidget* window, Controls controls) {
  if (!Wanted()) return;
  // ClientWindow already sets this hint when a frame is wanted, so the flags change only for
  // windows made without it.
  if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
    window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
  // Laid-out windows make room through content margins, which their layouts respect.
  if (controls == Controls::kLaidOut) {
    window->setContentsMargins(kMargins);
  } else {
    const QPoint offset(kMargins.left(), kMargins.top());
    // Child windows are skipped because they are not placed in this window's client area.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->isWindow()) control->move(control->pos() + offset);
    // ClientWindow fixed the size to the outer size shrunk by the margins, so growing it back
    // restores the outer size, for example 622×465.
    window->setFixedSize(window->size().grownBy(kMargins));
  }
  new DrawnFrame(window, controls);
}

QPoint DrawnFrame::ClientOrigin(const QWidget* parent) {
  const auto* frame = parent->findChild<DrawnFrame*>(QString(), Qt::FindDirectChildrenOnly);
  // Laid-out windows already make room through their content margins, so their new controls need
  // no shift.
  if (frame == nullptr || frame->controls_ != Controls::kPlaced) return {};
  return {kMargins.left(), kMargins.top()};
}

bool DrawnFrame::CloseBoxAt(const QWindow* window, QPointF position) {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() != window) continue;
    const auto* frame = widget->findChild<DrawnFrame*>(QString(), Qt::FindDirectChildrenOnly);
    // The position is in window coordinates, and a hidden close box never counts.
    return frame != nullptr && frame->close_->isVisible() &&
           frame->close_->geometry().translated(frame->pos()).contains(position.toPoint());
  }
  return false;
}

DrawnFrame::DrawnFrame(QWidget* window, Controls controls)
    : QWidget(window), close_(new QToolButton(this)), controls_(controls) {
  setObjectName(QStringLiteral("DrawnFrame"));
  close_->setObjectName(QStringLiteral("DrawnFrameClose"));
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setAccessibleName(QString::fromUtf8("关闭"));
  close_->setAutoRaise(true);
  close_->setFocusPolicy(Qt::NoFocus);
  connect(close_, &QToolButton::clicked, window, &QWidget::close);
  window->installEventFilter(this);
  FitWindow();
  // Lowered, so the window's own controls are painted over it.
  lower();
}

void DrawnFrame::FitWindow() {
  setGeometry(parentWidget()->rect());
  // Sits at the right edge, inside the right margin with a two-pixel gap, and is centred
  // vertically in the title-bar band.
  close_->setGeometry(width() - kMargins.right() - kCloseBoxSize - 2,
                      (kMargins.top() - kCloseBoxSize) / 2, kCloseBoxSize, kCloseBoxSize);
}

// The frame follows the window's size, caption and activation.
bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parentWidget()) return false;
  switch (event->type()) {
    case QEvent::Resize: FitWindow(); break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: update(); break;
    default: break;
  }
  // Returns false, so the window still handles every event itself.
  return false;
}

// The border and the title bar in the colours of a button face, the caption
// dimmed while the window is not active.
void DrawnFrame::paintEvent(QPaintEvent*) {
  const bool active = window()->isActiveWindow();
  const QRect whole = rect();
  QPainter painter(this);
  // The clip leaves the client area out, so only the border and title band are painted and the
  // window's background shows inside.
  painter.setClipRegion(QRegion(whole).subtracted(whole.marginsRemoved(kMargins)));
  painter.fillRect(whole, palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(whole.adjusted(0, 0, -1, -1));
  painter.setClipping(false);
  // The caption runs from just past the left margin to four pixels before the close box.
  const QRect caption(kMargins.left() + 4, 0, close_->x() - kMargins.left() - 8, kMargins.top());
  painter.setPen(
      palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(
      caption, Qt::AlignVCenter | Qt::AlignLeft,
      painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, caption.width()));
}

void DrawnFrame::mousePressEvent(QMouseEvent* event) {
  QWindow* handle = window()->windowHandle();
  // A frameless window has no system title bar, so a left press in the top band asks the
  // compositor to move the window.
  if (event->button() == Qt::LeftButton && event->position().y() < kMargins.top() && handle) {
    handle->startSystemMove();
    event->accept();
    return;
  }
  // Ignored presses pass on to the window.
  event->ignore();
}

}  // namespace zonivo
