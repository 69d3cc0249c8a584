#pragma once

#include <QMargins>
#include <QWidget>

class QToolButton;
class QWindow;

namespace zonivo {

// The frame of a window with a title bar and a close box only, drawn by the
// program itself where the toolkit would otherwise draw it: on Wayland, Qt's
// own decorations show a minimise and a maximise box whatever the window
// asks for, and maximising a fixed-size window there breaks the protocol, so
// that the compositor ends the program. A framed window has none of Qt's
// decorations and holds this frame below its controls; a press on the title
// bar moves the window.
class DrawnFrame final : public QWidget {
  Q_OBJECT

 public:
  // The border at each side and the title bar above the client area.
  static constexpr QMargins kMargins{3, 27, 3, 3};

  // How a window's controls find their place.
  enum class Controls {
    kPlaced,   // at fixed places in a window of fixed size
    kLaidOut,  // by a layout, now or once the window is shown
  };

  // Whether windows draw their own frame on this platform: on Wayland.
  static bool Wanted();
  // Where wanted, frames `window` before it is first shown. A window of
  // placed controls grows by the frame, and its controls, those placed
  // before and after, sit below the title bar; a layout lays its controls
  // out inside the frame.
  static void FrameIfWanted(QWidget* window, Controls controls);
  // Where a control placed at (0, 0) of `parent` sits: below the title bar
  // of a framed window of placed controls, else at (0, 0).
  static QPoint ClientOrigin(const QWidget* parent);
  // Whether `position`, in the coordinates of `window`, is on the close box
  // of a frame that the program draws.
  static bool CloseBoxAt(const QWindow* window, QPointF position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  DrawnFrame(QWidget* window, Controls controls);
  void FitWindow();

  QToolButton* close_;
  Controls controls_;
};

}  // namespace zonivo
