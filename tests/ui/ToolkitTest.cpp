/*
 * Exercises the widget toolkit through Qt: list view rows, cells, signals and clicks, the combo
 * box, message and input boxes, window loading and modality, the event-dispatching pause and popup
 * menus. Modal dialogs are driven by test::WhenModal, whose callback is registered before the
 * blocking call that shows the dialog and is handed the modal widget to inspect and dismiss. The
 * probe windows keep static counters, so tests that read them reset them first.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "net/CodePage.h"
#include "net/Pause.h"
#include "tests/support/ModalHelper.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/DialogPresenter.h"
#include "ui/toolkit/GuardedListTarget.h"
#include "ui/toolkit/ListView.h"
#include "ui/toolkit/PopupMenu.h"
#include "ui/toolkit/QtWindowEvents.h"
#include "ui/toolkit/WindowLoading.h"

namespace zonivo {
namespace {

// Builds n columns of width 60 titled c0 upward; n must stay within the eight titles, since
// kTitles is indexed without a bound check.
std::vector<ListColumn> Columns(int n) {
  static const char* const kTitles[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"};
  std::vector<ListColumn> columns;
  for (int i = 0; i < n; ++i) columns.push_back({kTitles[i], 60});
  return columns;
}

// Collects column 0 of every row, so a test can compare the whole row order at once.
std::vector<std::string> Column0(const ListView& list) {
  std::vector<std::string> cells;
  for (int r = 0; r < list.RowCount(); ++r) cells.push_back(list.ListCell(r, 0));
  return cells;
}

// Rows grow as: an empty row at 0; "b" appended at 1; "a" at 0 pushes the rest down; 99 and -5
// both append, at 3 and 4; "m" at 1 lands between "a" and the empty row.
TEST(ListViewTest, InsertRowPositionRules) {
  ListView list(nullptr, Columns(3));
  EXPECT_EQ(list.ListInsertRow(), 0);
  EXPECT_EQ(list.ListInsertRow(-1, "b"), 1);
  EXPECT_EQ(list.ListInsertRow(0, "a"), 0);     // before row 0
  EXPECT_EQ(list.ListInsertRow(99, "z"), 3);    // past the last row: at the end
  EXPECT_EQ(list.ListInsertRow(-5, "end"), 4);  // negative: at the end
  EXPECT_EQ(list.ListInsertRow(1, "m"), 1);
  EXPECT_EQ(Column0(list), (std::vector<std::string>{"a", "m", "", "b", "z", "end"}));
  list.ListSetCell(0, 2, FromUtf8("正常"));
  EXPECT_EQ(list.ListCell(0, 2), FromUtf8("正常"));
  // Column 3 lies past the three columns and row 40 past the rows, so both writes are dropped, and
  // reads outside the grid, row -1 included, give an empty text.
  list.ListSetCell(0, 3, "ignored");
  list.ListSetCell(40, 0, "ignored");
  EXPECT_EQ(list.ListCell(0, 3), "");
  EXPECT_EQ(list.ListCell(0, 1), "");
  EXPECT_EQ(list.ListCell(40, 0), "");
  EXPECT_EQ(list.ListCell(-1, 0), "");
  list.ListClear();
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(ListViewTest, AnInsertAndABatchAreOneSignalEach) {
  ListView list(nullptr, Columns(3));
  QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
  list.ListInsertRow(-1, "a");
  // One insert and one three-row batch must each emit exactly one rowsInserted, and filling the
  // batch's cells must emit no dataChanged. The short row {"d"} leaves its other cells empty.
  list.AppendRows({{"b", "x", "y"}, {"c", "x", "z"}, {"d"}});
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(Column0(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.ListCell(2, 1), "x");
  EXPECT_EQ(list.ListCell(2, 2), "z");
  EXPECT_EQ(list.ListCell(3, 1), "");
}

TEST(ListViewTest, AViewDrawsAPrefixOfAHugeCellWhileListCellGivesItWhole) {
  ListView list(nullptr, Columns(2));
  const Text huge = "v" + Text(1'000'000, 'w');
  list.AppendRows({{"1", huge}, {"2", "short"}});
  EXPECT_EQ(list.ListCell(0, 1), huge);
  const QString shown = list.model()->index(0, 1).data().toString();
  // The model gives views only the first 1000 characters, while ListCell returns all 1,000,001.
  // The leading "v" shows the prefix is taken from the start.
  EXPECT_EQ(shown.size(), 1000);
  EXPECT_EQ(shown.toStdString(), huge.substr(0, 1000));
  EXPECT_EQ(list.model()->index(1, 1).data().toString(), QStringLiteral("short"));
}

TEST(ListViewTest, TenThousandRowsOfEightColumns) {
  ListView list(nullptr, Columns(8));
  list.resize(600, 320);
  list.show();
  // Fills 10,000 rows one call at a time on a shown view, 80,000 cells in all, then checks the
  // last row kept its values.
  for (int r = 0; r < 10000; ++r) {
    const int row = list.ListInsertRow(-1, std::to_string(r));
    for (int c = 1; c < 8; ++c) list.ListSetCell(row, c, "v");
  }
  EXPECT_EQ(list.RowCount(), 10000);
  EXPECT_EQ(list.ListCell(9999, 0), "9999");
  EXPECT_EQ(list.ListCell(9999, 7), "v");
}

TEST(GuardedListTargetTest, DropsRowsForAListThatIsGone) {
  auto* view = new ListView(nullptr, Columns(2));
  GuardedListTarget list(view);
  // StartFill hands out a ticket, and IsLatestFill tells whether that ticket is still the current
  // fill of the view.
  const std::uint64_t ticket = list.StartFill();
  EXPECT_TRUE(list.IsLatestFill(ticket));
  list.AppendRows({{"a", "b"}});
  EXPECT_EQ(view->ListCell(0, 1), "b");
  // Once the view is deleted, the old ticket is no longer current, further rows are ignored and
  // StartFill returns ticket 0.
  delete view;
  EXPECT_FALSE(list.IsLatestFill(ticket));
  list.AppendRows({{"c", "d"}});
  EXPECT_EQ(list.StartFill(), 0u);
}

class ListClickTest : public testing::Test {
 protected:
  // Three rows on a shown 400 by 300 view leave empty space below them, which EmptyPoint targets 5
  // pixels above the viewport's bottom.
  void SetUp() override {
    list_.resize(400, 300);
    for (int i = 0; i < 3; ++i) list_.ListInsertRow(-1, std::to_string(i));
    list_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
  }
  // Aims at the centre of column 1 of the given row, inside that row's visual rectangle.
  QPoint RowPoint(int row) { return list_.visualRect(list_.model()->index(row, 1)).center(); }
  QPoint EmptyPoint() { return {20, list_.viewport()->height() - 5}; }

  ListView list_{nullptr, Columns(3)};
};

TEST_F(ListClickTest, CurrentRowFollowsClicksAndEmptyPartClearsIt) {
  EXPECT_EQ(list_.ListCurrentRow(), -1);
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, RowPoint(1));
  EXPECT_EQ(list_.ListCurrentRow(), 1);
  // A click on the empty area must clear the current row back to -1 rather than leave row 1
  // current.
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, EmptyPoint());
  EXPECT_EQ(list_.ListCurrentRow(), -1);
}

TEST_F(ListClickTest, RightClickSelectsTheRowBeforeItsEvent) {
  std::vector<int> seen;
  QObject::connect(&list_, &ListView::RightClicked,
                   [&] { seen.push_back(list_.ListCurrentRow()); });
  QTest::mouseClick(list_.viewport(), Qt::RightButton, {}, RowPoint(2));
  QTest::mouseClick(list_.viewport(), Qt::RightButton, {}, EmptyPoint());
  QTest::mouseClick(list_.viewport(), Qt::RightButton, {}, RowPoint(0));
  // The handler reads the current row, so the selection must already have changed when
  // RightClicked fires: 2, then -1 for the empty area, then 0.
  EXPECT_EQ(seen, (std::vector<int>{2, -1, 0}));
}

TEST(ComboBoxTest, NumberingAndSelectionByText) {
  ComboBox combo(nullptr, {"A", "CNAME", "MX", "AAAA"});
  EXPECT_EQ(combo.ComboCurrentIndex(), 0);
  EXPECT_EQ(combo.ComboItemText(2), "MX");
  // Indexes outside 0..3 give an empty text.
  EXPECT_EQ(combo.ComboItemText(4), "");
  EXPECT_EQ(combo.ComboItemText(-1), "");
  struct Case {
    Text text;
    int expected;
  };
  // Each selection starts from the one the case before left.
  const Case cases[] = {{"cn", 1}, {"aaaa", 3}, {"A", 0}, {"mx", 2}, {"TXT", 2}, {"", 0}};
  QSignalSpy chosen(&combo, &ComboBox::ItemChosen);
  // Matching ignores case and accepts a partial text: "cn" finds CNAME and "A" the first item.
  // "TXT" matches nothing and leaves MX selected, and the empty text goes back to index 0.
  for (const Case& c : cases) {
    combo.ComboSelectText(c.text);
    EXPECT_EQ(combo.ComboCurrentIndex(), c.expected) << c.text;
  }
  // Selecting from code must not raise ItemChosen; only a user's choice does, as the next test
  // checks.
  EXPECT_EQ(chosen.count(), 0);
  ComboBox empty(nullptr, {});
  // With no items nothing is selected, so the index is -1.
  EXPECT_EQ(empty.ComboCurrentIndex(), -1);
}

TEST(ComboBoxTest, UserChoiceRaisesItemChosen) {
  ComboBox combo(nullptr, {"A", "CNAME"});
  combo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
  QSignalSpy chosen(&combo, &ComboBox::ItemChosen);
  // The Down key moves the selection from A to CNAME as a user's choice, raising ItemChosen once.
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(chosen.count(), 1);
  EXPECT_EQ(combo.ComboCurrentIndex(), 1);
}

// One row of the flags table: the flags passed to ShowMessageBox, the standard buttons and icon
// the box must show, the action that dismisses it and the number the call must return.
struct BoxCase {
  int flags;
  std::vector<QMessageBox::StandardButton> buttons;
  QMessageBox::Icon icon;
  std::function<void(QMessageBox*)> act;
  int expected;
};

// The box must hold the requested button, since the pointer from button() is used directly.
void Press(QMessageBox* box, QMessageBox::StandardButton which) { box->button(which)->click(); }

TEST(MessageBoxTest, FlagsMapToButtonsIconsAndAnswers) {
  using B = QMessageBox::StandardButton;
  const auto escape = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); };
  const auto closeBox = [](QMessageBox* box) { box->close(); };
  // The part below 16 picks the button set and 16, 32, 48 or 64 the icon, so 32 + 1 is OK/Cancel
  // with a question icon. Answers: OK 0, Cancel 1, Retry 3, Ignore 4, Yes 5, No 6. Escape or
  // closing gives Cancel where the set has it, No for Yes/No and OK for a lone OK.
  const BoxCase cases[] = {
      {0, {B::Ok}, QMessageBox::NoIcon, [](QMessageBox* b) { Press(b, B::Ok); }, 0},
      {1, {B::Ok, B::Cancel}, QMessageBox::NoIcon, escape, 1},
      {2,
       {B::Abort, B::Retry, B::Ignore},
       QMessageBox::NoIcon,
       [](QMessageBox* b) { Press(b, B::Retry); },
       3},
      {2,
       {B::Abort, B::Retry, B::Ignore},
       QMessageBox::NoIcon,
       [](QMessageBox* b) { Press(b, B::Ignore); },
       4},
      {3, {B::Yes, B::No, B::Cancel}, QMessageBox::NoIcon, escape, 1},
      {4, {B::Yes, B::No}, QMessageBox::NoIcon, escape, 6},
      {4, {B::Yes, B::No}, QMessageBox::NoIcon, closeBox, 6},
      {4, {B::Yes, B::No}, QMessageBox::NoIcon, [](QMessageBox* b) { Press(b, B::Yes); }, 5},
      {5, {B::Retry, B::Cancel}, QMessageBox::NoIcon, escape, 1},
      {16, {B::Ok}, QMessageBox::Critical, escape, 0},
      {32 + 1,
       {B::Ok, B::Cancel},
       QMessageBox::Question,
       [](QMessageBox* b) { Press(b, B::Ok); },
       0},
      {48, {B::Ok}, QMessageBox::Warning, escape, 0},
      {64, {B::Ok}, QMessageBox::Information, escape, 0},
  };
  // For each case the actor is registered before ShowMessageBox blocks. Both button lists are
  // sorted before comparing, so the order the box lays buttons out in does not matter.
  for (const BoxCase& c : cases) {
    test::WhenModal([&c](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      std::vector<B> buttons;
      for (QAbstractButton* b : box->buttons()) buttons.push_back(box->standardButton(b));
      std::sort(buttons.begin(), buttons.end());
      std::vector<B> expected = c.buttons;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(buttons, expected) << "flags " << c.flags;
      EXPECT_EQ(box->icon(), c.icon) << "flags " << c.flags;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("T"));
      c.act(box);
    });
    EXPECT_EQ(ShowMessageBox("text", c.flags, "T"), c.expected) << "flags " << c.flags;
  }
}

TEST(MessageBoxTest, LeftOutTitleReadsInformation) {
  QString title, text;
  test::WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    text = qobject_cast<QMessageBox*>(modal)->text();
    modal->close();
  });
  // Called with the text alone, the box must take the fixed default title the test expects.
  ShowMessageBox(FromUtf8("登陆失败"));
  EXPECT_EQ(title, QString::fromUtf8("信息："));
  EXPECT_EQ(text, QString::fromUtf8("登陆失败"));
}

TEST(InputBoxTest, HoldsTheTextSelectedAndAnswersOnlyWhenConfirmed) {
  test::WhenModal([](QWidget* modal) {
    auto* entry = modal->findChild<QLineEdit*>();
    EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("添加域名"));
    // The initial text is shown selected, so typing replaces it instead of appending, and the
    // answer is new.com.
    EXPECT_EQ(entry->selectedText(), QStringLiteral("old"));
    QTest::keyClicks(entry, QStringLiteral("new.com"));
    qobject_cast<QDialog*>(modal)->accept();
  });
  EXPECT_EQ(ShowInputBox("prompt", FromUtf8("添加域名"), "old"), std::optional<Text>("new.com"));

  // Escape and a plain close both give nullopt even when there is an initial text, while accepting
  // an empty entry gives an empty string: only confirmation yields a value.
  test::WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(ShowInputBox("prompt", "t", "x"), std::nullopt);
  test::WhenModal([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(ShowInputBox("prompt", "t"), std::nullopt);
  test::WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  EXPECT_EQ(ShowInputBox("prompt", "t"), std::optional<Text>(""));  // confirmed empty
}

// Counts constructions in made and OnCreated calls in created, so tests can tell a new window from
// one that LoadWindow reused.
class ProbeWindow final : public ClientWindow {
 public:
  explicit ProbeWindow(QWidget* parent) : ClientWindow(parent, {300, 200}, "probe") { ++made; }
  static inline int made = 0;
  static inline int created = 0;

 protected:
  void OnCreated() override { ++created; }
};

TEST(WindowsTest, ModalWindowBlocksTheOthersUntilItCloses) {
  QPointer<ProbeWindow> owner, modal;
  LoadWindow(owner, nullptr, false);
  bool blocked = false;
  test::WhenModal([&](QWidget* shown) {
    // While LoadWindow(modal, owner, true) blocks, the shown widget must be the modal one, with
    // the owner still visible behind it.
    blocked = shown == modal && owner->isVisible();
    shown->close();
  });
  LoadWindow(modal, owner, true);
  EXPECT_TRUE(blocked);
  // Closing deletes the window later, so posted deferred deletes are run before the QPointer is
  // checked for null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(modal.isNull());
  owner->close();
}

// A window whose created event waits, processing events, as a list fetch
// without an answer does.
class WaitingWindow final : public ClientWindow {
 public:
  explicit WaitingWindow(QWidget* parent) : ClientWindow(parent, {300, 200}, "waiting") { ++made; }
  static inline int made = 0;
  static inline bool shownWhileCreated = false;

 protected:
  // Spins the event loop for 100 ms, so queued calls come due while the window is still being
  // created. It then records whether the window was already visible.
  void OnCreated() override {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) QCoreApplication::processEvents();
    shownWhileCreated = isVisible();
  }
};

TEST(WindowsTest, ModalWindowBlocksTheOthersFromItsCreatedEventOn) {
  WaitingWindow::made = 0;
  QPointer<ProbeWindow> owner;
  LoadWindow(owner, nullptr, false);
  auto* button = new QPushButton(owner);
  button->setGeometry(10, 10, 80, 30);
  button->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(owner));
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  QPointer<WaitingWindow> modal;
  // Both wait in the queue and come due while the created event waits.
  QMetaObject::invokeMethod(
      owner, [button] { QTest::mouseClick(button, Qt::LeftButton); }, Qt::QueuedConnection);
  // This second LoadWindow into the same pointer runs during that wait; made staying 1 shows it
  // built no second window.
  QMetaObject::invokeMethod(
      owner, [&modal, &owner] { LoadWindow(modal, owner, true); }, Qt::QueuedConnection);
  bool modalWhenShown = false;
  test::WhenModal([&](QWidget* shown) {
    modalWhenShown = shown == modal;
    shown->close();
  });
  LoadWindow(modal, owner, true);
  EXPECT_TRUE(modalWhenShown);
  // The queued click came due while the modal window was being created and must not reach the
  // button. Once the modal closes, the owner is enabled and a fresh click counts.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(WaitingWindow::made, 1);
  EXPECT_FALSE(WaitingWindow::shownWhileCreated);
  EXPECT_TRUE(owner->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  owner->close();
}

TEST(WindowsTest, OpenWindowIsOnlyBroughtToFrontAndClosesWithItsParent) {
  ProbeWindow::made = ProbeWindow::created = 0;
  QPointer<ProbeWindow> parent, child;
  LoadWindow(parent, nullptr, false);
  LoadWindow(child, parent, false);
  child->showMinimized();
  // Loading into a pointer that holds an open window makes no new window and raises no new created
  // event; it only restores the window from minimised.
  LoadWindow(child, parent, false);
  EXPECT_EQ(ProbeWindow::made, 2);
  EXPECT_EQ(ProbeWindow::created, 2);
  EXPECT_FALSE(child->isMinimized());
  EXPECT_EQ(child->size(), QSize(294, 170));  // outer 300 x 200 less the frame
  // Closing the parent must take the child with it once deferred deletes run.
  parent->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(child.isNull());
}

TEST(WindowsTest, UnloadClosesOnceTheHandlerHasReturned) {
  QPointer<ProbeWindow> window;
  LoadWindow(window, nullptr, false);
  UnloadWindow(window);
  // UnloadWindow only requests the close. The window stays visible until events are processed, so
  // a handler that unloads its own window can still finish.
  EXPECT_TRUE(window->isVisible());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// Counts the passes over the real Qt event queue.
class CountingQtEvents final : public WindowEvents {
 public:
  // Counts each pass and forwards it to the real Qt dispatcher, so the pause still delivers
  // events.
  void ProcessPending() override {
    ++passes;
    qt.ProcessPending();
  }
  QtWindowEvents qt;
  int passes = 0;
};

TEST(PauseTest, LastsAMillisecondDispatchingEventsWithoutSpinning) {
  CountingQtEvents events;
  WindowEvents* const saved = InstalledWindowEvents();
  // The counting dispatcher replaces the installed one only for the pause and is put back before
  // the checks.
  InstallWindowEvents(&events);
  bool dispatched = false;
  // A zero-delay timer firing proves the pause dispatched events. A pause of 1 must last at least
  // 1,000,000 ns, one millisecond.
  QTimer::singleShot(0, [&dispatched] { dispatched = true; });
  QElapsedTimer elapsed;
  elapsed.start();
  PauseWhileProcessingEvents(1, SteadyClock(), PlatformTimer());
  const qint64 nanoseconds = elapsed.nsecsElapsed();
  InstallWindowEvents(saved);
  EXPECT_TRUE(dispatched);
  EXPECT_GE(nanoseconds, 1'000'000);
  EXPECT_LT(events.passes, 50);  // a busy loop would make thousands of passes
}

TEST(PopupMenuTest, ShowsOnlyVisibleItemsBesideThePointer) {
  QWidget owner;
  QMenu* menu = MakePopupMenu(&owner, "menu");
  AddMenuItem(menu, "one");
  SetItemVisible(AddMenuItem(menu, "two"), false);
  AddMenuItem(menu, "three");
  // The menu must sit exactly at the given point. The hidden item "two" stays among its actions
  // but is not visible, leaving one and three.
  ShowPopupMenu(menu, QPoint(103, 103));
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), QPoint(103, 103));
  QStringList shown;
  for (QAction* a : menu->actions())
    if (a->isVisible()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
  menu->hide();
}

}  // namespace
}  // namespace zonivo
