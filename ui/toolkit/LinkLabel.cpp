/*
 * A label drawn as an underlined link that reports activation through LeftPressed: a left mouse
 * press, or Return, Enter or Space while it has the focus.
 */
#include "ui/toolkit/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/toolkit/AccessibleRoles.h"
#include "ui/toolkit/Colours.h"

namespace zonivo {

LinkLabel::LinkLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {
  InstallAccessibleRoles();
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("color: %1; text-decoration: underline; background: transparent;")
                    .arg(colour::kLabelText.name()));
  setAlignment(Qt::AlignCenter);
  // StrongFocus lets Tab and clicks give it the focus, which the keys below need.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(text);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit LeftPressed();
  QLabel::mousePressEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
    QLabel::keyPressEvent(event);
    return;
  }
  // Accepted, so the key goes no further to the parent.
  event->accept();
  emit LeftPressed();
}

}  // namespace zonivo
