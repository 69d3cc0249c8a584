// Runs as a Wayland client of weston, like the dispatch test: the windows
// and message boxes draw their own frame with a title bar and a close box
// only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "net/CodePage.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/QtDialogPresenter.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

// Qt's own decorations would offer a maximise box; maximising a window of
// fixed size there makes the compositor end the program.
TEST(WaylandFrameTest, WindowsDrawATitleBarWithACloseBoxOnly) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  EXPECT_TRUE(main->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(main->windowHandle()->frameMargins(), QMargins());
  EXPECT_EQ(main->size(), main->OuterSize());
  // The controls keep their places in the client area, below the title bar.
  EXPECT_EQ(main->findChild<QWidget*>(QString::fromUtf8("外形框_登陆"))->pos(),
            QPoint(2, 89) + QPoint(DrawnFrame::kMargins.left(), DrawnFrame::kMargins.top()));
  auto* frame = main->findChild<DrawnFrame*>();
  ASSERT_NE(frame, nullptr);
  const auto buttons = frame->findChildren<QAbstractButton*>();
  ASSERT_EQ(buttons.size(), 1);
  buttons.first()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main.isNull() || !main->isVisible());
}

// A control placed once the window is framed and shown sits below the title
// bar too, where one placed before does.
TEST(WaylandFrameTest, AControlPlacedLaterSitsInTheClientArea) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  const QLabel* late = MakeLabel(main, "late", {2, 89, 40, 24}, "late");
  EXPECT_EQ(late->pos(), main->findChild<QWidget*>(QString::fromUtf8("外形框_登陆"))->pos());
  main->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WaylandFrameTest, MessageBoxesDrawTheSameFrame) {
  QtDialogPresenter presenter;
  bool framed = false;
  QTimer::singleShot(0, [&framed] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    framed = box->windowHandle()->flags().testFlag(Qt::FramelessWindowHint) &&
             box->findChild<DrawnFrame*>() != nullptr;
    box->close();
  });
  presenter.MessageBox(FromUtf8("信息"), 64, FromUtf8("信息"));
  EXPECT_TRUE(framed);
}

}  // namespace
}  // namespace zonivo
