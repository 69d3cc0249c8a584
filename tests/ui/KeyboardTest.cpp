/*
 * Checks how the windows work from the keyboard and for assistive tools: the menu keys, accessible
 * names and roles, Tab order, initial focus and keys on a picture button, plus the wait cursor
 * during a request. Most tests use the records window, list and pop-up that RecordsFixture's Open
 * provides; the main window is loaded and deleted within each test that needs it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "net/HttpRequest.h"
#include "tests/ui/RecordsFixture.h"
#include "ui/AddRecordWindow.h"
#include "ui/MainWindow.h"
#include "ui/toolkit/LinkLabel.h"
#include "ui/toolkit/PictureButton.h"

namespace zonivo {
namespace {

using test::U;

// The name an assistive tool reads for `widget`. On Linux a drop-down list is
// named by its current item and labelled through a relation, so for it the
// label counts.
QString AccessibleName(QWidget* widget) {
  // No accessible interface yields an empty name.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible) return {};
  if (accessible->role() == QAccessible::ComboBox) {
    const auto labels = accessible->relations(QAccessible::Label);
    // Each relation pairs an interface with a relation kind; the first label's own name is taken.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  }
  return accessible->text(QAccessible::Name);
}

// The names of the controls in the order Tab visits them, from `first` on.
QStringList TabOrder(QWidget* first, int count) {
  QStringList names;
  // The focus chain is circular, so the walk stops only by collecting count names; count must not
  // exceed the Tab-reachable visible controls.
  for (QWidget* w = first; names.size() < count; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(first->window()))
      names << w->objectName();
  return names;
}

class KeyboardTest : public test::RecordsFixture {
 protected:
  // The items the pop-up shows after `key` on the list with `row` selected.
  QStringList MenuByKey(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // Hiding the menu first means its visibility afterwards comes from the key alone.
    menu_->hide();
    // A negative row means no selection.
    if (row < 0)
      list_->clearSelection();
    else
      list_->selectRow(row);
    QTest::keyClick(list_, key, modifiers);
    // An empty list when the key opened nothing, which then fails the comparison with the right
    // click.
    if (!menu_->isVisible()) return {};
    menu_->hide();
    return test::VisibleItems(menu_);
  }
};

TEST_F(KeyboardTest, TheMenuKeysOpenTheSamePopUpAsARightClick) {
  Open();
  for (int row : {0, 2, -1}) {
    const QStringList byMouse = RightClick(row);
    // An empty right-click menu would make the key comparison prove nothing.
    ASSERT_FALSE(byMouse.isEmpty()) << row;
    EXPECT_EQ(MenuByKey(row, Qt::Key_Menu), byMouse) << row;
    // Shift+F10 is the other usual menu key.
    EXPECT_EQ(MenuByKey(row, Qt::Key_F10, Qt::ShiftModifier), byMouse) << row;
  }
}

TEST_F(KeyboardTest, ControlsHaveNamesAndTabFollowsTheReadingOrder) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  const std::pair<const char*, const char*> named[] = {{"透明标签_注册", "注册账号"},
                                                       {"编辑框_账号", "账号:"},
                                                       {"编辑框_密码", "密码:"},
                                                       {"按钮_登陆", "登录"},
                                                       {"域名列表", "域名列表"}};
  for (const auto& [control, name] : named)
    EXPECT_EQ(AccessibleName(main->findChild<QWidget*>(U(control))), U(name)) << control;
  // The walk starts at the first named control and takes as many names as there are controls.
  EXPECT_EQ(TabOrder(main->findChild<QWidget*>(U("透明标签_注册")), 5),
            test::Items({"透明标签_注册", "编辑框_账号", "编辑框_密码", "按钮_登陆", "域名列表"}));
  delete main.data();

  Open();
  ASSERT_TRUE(Choose(-1, "添加记录"));
  auto* add = window_->findChild<AddRecordWindow*>();
  const std::pair<const char*, const char*> fields[] = {
      {"编辑框_主机名", "主机名"},     {"组合框_线路", "线路"},
      {"编辑框_记录值", "记录值"},     {"组合框_记录类型", "记录类型"},
      {"编辑框_MX优先级", "MX优先级"}, {"编辑框_TTL", "TTL"},
      {"按钮_确定", "确定"},           {"按钮_取消", "取消"}};
  for (const auto& [control, name] : fields)
    EXPECT_EQ(AccessibleName(add->findChild<QWidget*>(U(control))), U(name)) << control;
  QStringList order;
  for (const auto& [control, name] : fields) order << U(control);
  EXPECT_EQ(TabOrder(add->findChild<QWidget*>(U("编辑框_主机名")), 8), order);
}

// A window's focus widget is the control that takes what is typed as soon as
// the window is active.
TEST_F(KeyboardTest, EachWindowOpensWithTheFocusOnItsFirstField) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  EXPECT_EQ(main->focusWidget(), main->findChild<QWidget*>(U("编辑框_账号")));
  delete main.data();
  Open();
  // The records window starts with its list focused.
  EXPECT_EQ(window_->focusWidget(), list_);
  ASSERT_TRUE(Choose(-1, "添加记录"));
  auto* add = window_->findChild<AddRecordWindow*>();
  EXPECT_EQ(add->focusWidget(), add->findChild<QWidget*>(U("编辑框_主机名")));
}

TEST_F(KeyboardTest, WindowsAreWindowsNamedByTheirCaptionAndTheSignUpLinkIsALink) {
  QPointer<MainWindow> main;
  LoadWindow(main, nullptr, false);
  Open();
  ASSERT_TRUE(Choose(-1, "添加记录"));
  // The main window, the records window and the add-record window must each be a Window named by
  // its caption.
  for (QWidget* window : {static_cast<QWidget*>(main), static_cast<QWidget*>(window_),
                          static_cast<QWidget*>(window_->findChild<AddRecordWindow*>())}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window) << window->windowTitle().toStdString();
    EXPECT_EQ(accessible->text(QAccessible::Name), window->windowTitle());
  }
  auto* link = main->findChild<LinkLabel*>(U("透明标签_注册"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Link);
  EXPECT_EQ(accessible->text(QAccessible::Name), U("注册账号"));
  QSignalSpy pressed(link, &LinkLabel::LeftPressed);
  // Pressing through the accessible action must emit LeftPressed once.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(pressed.count(), 1);
  delete main.data();
}

TEST(PictureButtonTest, TheFocusedButtonTakesEnterAndSpace) {
  const auto blank = [](QSize size) { return QPixmap(size); };
  PictureButton button(nullptr, blank, blank);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy clicked(&button, &PictureButton::clicked);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(&button, key);
  QTest::keyClick(&button, Qt::Key_A);
  // Return, Enter and Space each click once and A does not, so three clicks.
  EXPECT_EQ(clicked.count(), 3);
}

TEST(BusyCursorTest, TheWaitCursorShowsWhileARequestWaitsAndGoesAfterIt) {
  test::ServiceEnvironment env;
  env.service().Stop();  // no answer will come
  std::vector<Qt::CursorShape> seen;
  // The pause only samples the override cursor and processes nothing, so each pass of the wait is
  // recorded.
  env.connection().pause = [&seen](int) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    seen.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
  };
  EXPECT_TRUE(
      HttpRequest(env.service().BaseUrl() + "/Domain.List", "POST", {}, 0, {}, {}, {}, {}, 3)
          .empty());
  // Each of the four pauses of the wait sees the wait cursor.
  EXPECT_EQ(seen, std::vector<Qt::CursorShape>(4, Qt::WaitCursor));
  // The override cursor is removed once the request returns.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zonivo
