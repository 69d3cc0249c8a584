#pragma once

#include <QSize>
#include <QWidget>
#include <memory>

#include "net/RequestOwner.h"

namespace zonivo {

// Base of every window of the program: fixed border, a close box and no
// minimise or maximise box (on Wayland a frame the program draws itself), the program's blue
// background, centred when shown. Closing the window deletes it, once control is back in the event
// loop, and abandons the requests made for it and for the windows it owns.
class ClientWindow : public QWidget {
  Q_OBJECT

 public:
  // `outerSize` includes the border and title bar of a classic desktop frame.
  ClientWindow(QWidget* parent, QSize outerSize, const char* captionUtf8);
  ~ClientWindow() override;

  QSize OuterSize() const { return outerSize_; }
  // Runs the created event once; until it has returned the window is being
  // created.
  void Create();
  bool BeingCreated() const { return beingCreated_; }
  // False from the moment the window, or a window that owns it, was closed.
  bool IsOpen() const { return !closed_; }
  // Makes the requests made on the window thread this window's, for the
  // lifetime of the returned scope.
  [[nodiscard]] RequestOwnerScope OwnRequests() const { return RequestOwnerScope(requests_); }

 signals:
  void Closed();

 protected:
  // The created event: runs once, before the window is first shown.
  virtual void OnCreated() {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void MarkClosed();

  QSize outerSize_;
  bool beingCreated_ = false;
  bool closed_ = false;
  std::shared_ptr<RequestOwner> requests_ = std::make_shared<RequestOwner>();
};

}  // namespace zonivo
