/*
 * Drives the add and modify record editors the way a user does, through the records window's
 * context menu, with the service answering by script and the presenter recording every message box
 * shown. Helpers at the top find widgets by object name, make combo choices that raise
 * `activated`, send focus-out events and commit input-method text. The fixture methods open an
 * editor and confirm it, and `Paths()` empties the request log so that later checks see only what
 * the confirmation sent. The tests cover layout, combo contents and colours, starting and
 * filled-in values, how the type choice resets the MX box, reuse of an open editor, keys and
 * wheel, and each reply outcome. The `IntegerEdit` tests check number-box normalisation apart from
 * any window.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "api/RecordList.h"
#include "net/HttpRequest.h"
#include "tests/support/LateBody.h"
#include "tests/ui/RecordsFixture.h"
#include "ui/AddRecordWindow.h"
#include "ui/ModifyRecordWindow.h"
#include "ui/toolkit/ComboBox.h"
#include "ui/toolkit/IntegerEdit.h"

namespace zonivo {
namespace {

using sandbox::Reply;
using test::ShownDialog;
using test::U;
using Dialogs = std::vector<ShownDialog>;

// Uses EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
// returning void. A missing child therefore returns null after a failure that names it, and
// callers use the result directly.
template <typename W>
W* Child(QWidget* window, const char* name) {
  W* found = window->findChild<W*>(U(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Picks `item` as a user does, so that the list reports the choice.
void Pick(ComboBox* combo, const char* item) {
  // `findText` gives -1 when no item matches; the ASSERT leaves `Pick` before index -1 could be
  // set.
  const int index = combo->findText(U(item));
  ASSERT_GE(index, 0) << item;
  combo->setCurrentIndex(index);
  // In Qt, `setCurrentIndex` does not raise `activated`, so it is emitted by hand to stand for a
  // user's choice. The MX default reacts only to this signal, as
  // `OnlyTheUsersChoiceOfTypeSetsTheMxDefault` shows.
  emit combo->activated(index);
}

// The event is delivered straight to the widget without moving real focus. The reason matters:
// `IntegerEdit` normalises on Other and Tab focus loss but keeps its text on
// `Qt::PopupFocusReason`.
void LoseFocus(QWidget* widget, Qt::FocusReason reason = Qt::OtherFocusReason) {
  QFocusEvent out(QEvent::FocusOut, reason);
  QCoreApplication::sendEvent(widget, &out);
}

// What an input method commits into `widget`.
void Commit(QWidget* widget, const QString& text) {
  // A default event carrying only a commit string, as sent when composing ends; `sendEvent`
  // delivers it synchronously.
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(widget, &event);
}

// The fields of one request as the stand-in received them.
std::vector<std::string> RecordFieldsOf(const sandbox::ReceivedRequest& r) {
  // The order is host, type, line, value, mx, ttl, which is the order of the expected vectors in
  // the tests.
  return {r.Field("sub_domain"), r.Field("record_type"), r.Field("record_line"),
          r.Field("value"),      r.Field("mx"),          r.Field("ttl")};
}

class RecordEditorsTest : public test::RecordsFixture {
 protected:
  template <typename W>
  W* OpenEditor(int row, const char* item) {
    // `Choose` returns false when the menu item cannot be chosen, and no editor is looked up then.
    // `findChild` returns the first editor of that class, and the reuse tests check there is never
    // a second one.
    if (!Choose(row, item)) return nullptr;
    return window_->findChild<W*>();
  }
  // Row -1 right-clicks below the rows, where only 添加记录 is offered.
  AddRecordWindow* OpenAdd() { return OpenEditor<AddRecordWindow>(-1, "添加记录"); }
  ModifyRecordWindow* OpenModify(int row) {
    return OpenEditor<ModifyRecordWindow>(row, "修改记录");
  }
  static QString Field(QWidget* editor, const char* name) {
    return Child<QLineEdit>(editor, name)->text();
  }
  static QString Chosen(QWidget* editor, const char* name) {
    return Child<ComboBox>(editor, name)->currentText();
  }
  // Clicks 确定 and lets the editor close.
  void Confirm(QWidget* editor) {
    // The QPointer nulls itself once the editor is destroyed. `processEvents` runs the work the
    // click queued, and the explicit DeferredDelete pass then runs `deleteLater`, which Qt does
    // not process from outside an event loop.
    const QPointer<QWidget> guard(editor);
    QTest::mouseClick(Child<QWidget>(editor, "按钮_确定"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the editor stays open";
  }
};

// Both editors are compared against one table; only the line combo's x differs, 74 in the add
// editor and 72 in the modify editor, so it is checked apart.
TEST_F(RecordEditorsTest, LayoutFollowsTheWindowDefinition) {
  Open();
  struct Place {
    const char* name;
    QRect geometry;
  };
  const Place common[] = {
      {"外形框_添加记录", {2, 2, 442, 62}},   {"标签_主机名", {14, 8, 48, 24}},
      {"标签_线路", {85, 8, 48, 24}},         {"标签_记录值", {173, 8, 48, 24}},
      {"标签_记录类型", {257, 8, 56, 24}},    {"标签_MX优先级", {323, 8, 64, 24}},
      {"标签_TTL", {391, 8, 40, 24}},         {"编辑框_主机名", {8, 32, 60, 20}},
      {"编辑框_记录值", {150, 32, 96, 20}},   {"组合框_记录类型", {251, 32, 72, 21}},
      {"编辑框_MX优先级", {327, 32, 57, 20}}, {"编辑框_TTL", {390, 32, 44, 20}},
      {"按钮_确定", {136, 70, 76, 26}},       {"按钮_取消", {240, 70, 76, 26}},
  };
  struct Editor {
    RecordEditorWindow* window;
    const char* caption;
    int lineX;
  };
  // Both editors are opened before the loop runs, so the add editor stays open while the modify
  // editor is created.
  for (const Editor& e :
       {Editor{OpenAdd(), "添加记录", 74}, Editor{OpenModify(0), "修改记录", 72}}) {
    ASSERT_NE(e.window, nullptr);
    EXPECT_EQ(e.window->windowTitle(), U(e.caption));
    EXPECT_EQ(e.window->OuterSize(), QSize(452, 128));
    EXPECT_EQ(e.window->windowModality(), Qt::NonModal);
    EXPECT_EQ(e.window->palette().color(QPalette::Window), QColor(0, 136, 255));
    for (const Place& p : common)
      EXPECT_EQ(Child<QWidget>(e.window, p.name)->geometry(), p.geometry) << p.name;
    EXPECT_EQ(Child<QWidget>(e.window, "组合框_线路")->geometry(), QRect(e.lineX, 32, 72, 21));
    EXPECT_EQ(Child<QLabel>(e.window, "标签_MX优先级")->text(), U("MX优先级"));
  }
}

TEST_F(RecordEditorsTest, DropDownListsHoldTheirItemsInTealOnWhite) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  const auto items = [](ComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
  };
  auto* types = Child<ComboBox>(add, "组合框_记录类型");
  auto* lines = Child<ComboBox>(add, "组合框_线路");
  EXPECT_EQ(items(types), test::Items({"A", "CNAME", "MX", "URL", "NS", "TXT", "AAAA"}));
  EXPECT_EQ(items(lines), test::Items({"默认", "电信", "联通", "教育网", "搜索引擎", "移动", "铁通",
                                       "国外", "百度", "Google", "有道", "必应", "搜搜", "搜狗"}));
  EXPECT_FALSE(types->isEditable());
  // Under Fusion a list that takes no typing paints its face with the button
  // colours: the face must come out white, the text teal.
  EXPECT_EQ(types->palette().color(QPalette::Button), QColor(Qt::white));
  EXPECT_EQ(types->palette().color(QPalette::ButtonText), QColor(0, 128, 128));
  // The grabbed image is sampled in the middle, 3 pixels down, and every channel must exceed 225.
  // This checks the face is near white without depending on the exact shading the style paints.
  const QImage face = types->grab().toImage();
  const QColor inside = face.pixelColor(face.width() / 2, 3);
  EXPECT_GT(std::min({inside.red(), inside.green(), inside.blue()}), 225)
      << inside.name().toStdString();
}

TEST_F(RecordEditorsTest, ANewAddWindowSendsItsStartingValues) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(State().addDomainId, domain_);
  EXPECT_EQ(Chosen(add, "组合框_记录类型"), U("A"));
  EXPECT_EQ(Chosen(add, "组合框_线路"), U("默认"));
  EXPECT_EQ(Field(add, "编辑框_MX优先级"), U("0"));
  EXPECT_EQ(Field(add, "编辑框_TTL"), U("600"));
  EXPECT_TRUE(Field(add, "编辑框_主机名").isEmpty());
  EXPECT_TRUE(Field(add, "编辑框_记录值").isEmpty());
  // Empties the log of the `/Record.List` request made on opening, so `Requests()` holds only what
  // 确定 sent.
  Paths();
  Confirm(add);
  const auto requests = env_.service().Requests();
  // The empty value is refused with 记录值错误, and a refusal is not followed by `/Record.List`, so
  // exactly one request is logged.
  ASSERT_EQ(requests.size(), 1u);  // refused: no refresh
  EXPECT_EQ(requests[0].path, "/Record.Create");
  EXPECT_EQ(requests[0].Field("domain_id"), domain_);
  EXPECT_EQ(RecordFieldsOf(requests[0]),
            (std::vector<std::string>{"", "A", "默认", "", "0", "600"}));
  EXPECT_EQ(dialogs_.Shown(), (Dialogs{{"记录值错误", 64, "信息"}}));
}

TEST_F(RecordEditorsTest, AddingARecordShowsItInTheList) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  Child<QLineEdit>(add, "编辑框_主机名")->setText(QStringLiteral("ftp"));
  Pick(Child<ComboBox>(add, "组合框_线路"), "联通");
  Child<QLineEdit>(add, "编辑框_记录值")->setText(QStringLiteral("9.9.9.9"));
  Paths();
  Confirm(add);
  EXPECT_EQ(dialogs_.Shown(), (Dialogs{{"添加记录成功", 64, "信息"}}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/Record.Create", "/Record.List"}));
  // The new record shows in the second row, because the rows follow the order of the list answer
  // and not of the ids.
  EXPECT_EQ(Column(kRecordName), (std::vector<std::string>{"www", "ftp", "", "mail"}));
  EXPECT_EQ(Column(kRecordLine), (std::vector<std::string>{"默认", "联通", "电信", "默认"}));
}

TEST_F(RecordEditorsTest, OnlyTheUsersChoiceOfTypeSetsTheMxDefault) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  auto* type = Child<ComboBox>(add, "组合框_记录类型");
  auto* mx = Child<QLineEdit>(add, "编辑框_MX优先级");
  mx->setText(QStringLiteral("5"));
  type->ComboSelectText("MX");  // the program's selection raises nothing
  EXPECT_EQ(mx->text(), U("5"));
  struct Step {
    const char* type;
    const char* mx;
  };
  // Each pick overwrites the box: MX gives 1 and any other type gives 0, even over the 5 typed
  // earlier. Going MX→A→MX gives 1, 0, 1.
  for (const Step& s : {Step{"MX", "1"}, Step{"A", "0"}, Step{"MX", "1"}, Step{"AAAA", "0"}}) {
    Pick(type, s.type);
    EXPECT_EQ(mx->text(), U(s.mx)) << s.type;
  }
}

TEST_F(RecordEditorsTest, TheModifyWindowIsFilledFromItsRow) {
  Open();
  // After the pick, the MX box drops the row's 10 and takes the type's default.
  ModifyRecordWindow* modify = OpenModify(2);  // mail, MX 10
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Field(modify, "编辑框_主机名"), U("mail"));
  EXPECT_EQ(Chosen(modify, "组合框_线路"), U("默认"));
  EXPECT_EQ(Field(modify, "编辑框_记录值"), U("mx.例子.com"));
  EXPECT_EQ(Chosen(modify, "组合框_记录类型"), U("MX"));
  EXPECT_EQ(Field(modify, "编辑框_MX优先级"), U("10"));
  EXPECT_EQ(Field(modify, "编辑框_TTL"), U("600"));
  Pick(Child<ComboBox>(modify, "组合框_记录类型"), "A");
  EXPECT_EQ(Field(modify, "编辑框_MX优先级"), U("0"));
  Pick(Child<ComboBox>(modify, "组合框_记录类型"), "MX");
  EXPECT_EQ(Field(modify, "编辑框_MX优先级"), U("1"));
}

TEST_F(RecordEditorsTest, ATypeOrLineThatBeginsNoItemIsKeptAsAnExtraItem) {
  // Neither "SRV" nor "海外" is among the combo items, so filling the window appends each as an
  // extra item.
  env_.service().AddRecord(domain_, {.name = "srv", .line = "海外", .type = "SRV", .value = "x"});
  Open();  // rows: 101 (A), 104 (SRV, 海外), 103 (电信), 102 (MX)
  ModifyRecordWindow* modify = OpenModify(1);
  ASSERT_NE(modify, nullptr);
  auto* type = Child<ComboBox>(modify, "组合框_记录类型");
  auto* line = Child<ComboBox>(modify, "组合框_线路");
  EXPECT_EQ(Chosen(modify, "组合框_记录类型"), U("SRV"));
  EXPECT_EQ(Chosen(modify, "组合框_线路"), U("海外"));
  // 7 and 14 are one past the last fixed item: 7 types and 14 lines.
  EXPECT_EQ(type->ComboCurrentIndex(), 7);
  EXPECT_EQ(line->ComboCurrentIndex(), 14);
  // Filled again from a record whose type and line are items, the window
  // drops the extra items; filled from the first record again, it has them.
  EXPECT_EQ(OpenModify(3), modify);
  EXPECT_EQ(Chosen(modify, "组合框_记录类型"), U("MX"));
  EXPECT_EQ(type->count(), 7);
  EXPECT_EQ(line->count(), 14);
  EXPECT_EQ(OpenModify(1), modify);
  EXPECT_EQ(type->count(), 8);
  // The confirmation sends the appended SRV and 海外 as they stand, with record 104's id.
  Paths();
  Confirm(modify);
  const auto requests = env_.service().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].Field("record_id"), "104");
  EXPECT_EQ(requests[0].Field("record_type"), "SRV");
  EXPECT_EQ(requests[0].Field("record_line"), "海外");
  EXPECT_EQ(dialogs_.Shown(), (Dialogs{{"修改记录成功", 64, "信息"}}));
}

TEST_F(RecordEditorsTest, TheAddWindowAskedForAgainIsBroughtToTheFrontAsItIs) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  Child<QLineEdit>(add, "编辑框_主机名")->setText(QStringLiteral("typed"));
  Pick(Child<ComboBox>(add, "组合框_记录类型"), "MX");
  // Asking again returns the same window untouched: the typed host, the picked MX, and the MX
  // box's 1 all remain.
  EXPECT_EQ(OpenAdd(), add);
  EXPECT_EQ(window_->findChildren<AddRecordWindow*>().size(), 1);
  EXPECT_TRUE(add->isVisible());
  EXPECT_EQ(Field(add, "编辑框_主机名"), QStringLiteral("typed"));
  EXPECT_EQ(Chosen(add, "组合框_记录类型"), QStringLiteral("MX"));
  EXPECT_EQ(Field(add, "编辑框_MX优先级"), QStringLiteral("1"));
}

TEST(IntegerEditTest, NormalisesAsASigned32BitNumber) {
  // Leading blanks and one sign are taken, and parsing stops at the first other character, so
  // "1-2" gives "1". Zero comes out empty, and values past 32 bits clamp: "12345678901" gives
  // 2147483647 and "-99999999999" gives -2147483648.
  const std::pair<const char*, const char*> cases[] = {
      {"42", "42"},
      {"  42", "42"},
      {"12ab", "12"},
      {"0", ""},
      {"-0", ""},
      {"-", ""},
      {"", ""},
      {"abc", ""},
      {"+7", "7"},
      {"007", "7"},
      {"-15", "-15"},
      {"12345678901", "2147483647"},
      {"2147483648", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"-99999999999", "-2147483648"},
      {"99999999999999999999999", "2147483647"},
      {"1-2", "1"},
      {"\t\n9", "9"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalisedInteger(in), out) << in;
}

TEST(IntegerEditTest, TakesDigitsFromTheKeyboardAndNormalisesOnFocusOut) {
  IntegerEdit edit(nullptr);
  edit.show();
  // Typed letters are dropped but digits and '-' are kept wherever they fall: "1a2-b3" becomes
  // "12-3".
  QTest::keyClicks(&edit, QStringLiteral("1a2-b3"));
  EXPECT_EQ(edit.text(), QStringLiteral("12-3"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("12-"));
  QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);  // a paste is taken as it is
  EXPECT_EQ(edit.text(), QStringLiteral("12-ab"));
  // "12-ab" is parsed up to the '-', leaving "12".
  LoseFocus(&edit);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  edit.setText(QStringLiteral(" 7"));  // set by the program: kept until the focus goes
  EXPECT_EQ(edit.text(), QStringLiteral(" 7"));
  edit.setText(QStringLiteral("7"));
  // The spy is attached after `setText`, so it counts only changes made by the focus-out.
  QSignalSpy changed(&edit, &QLineEdit::textChanged);
  LoseFocus(&edit);
  EXPECT_EQ(changed.count(), 0);  // already normal: left alone
}

TEST(IntegerEditTest, TakesOnlyNumberCharactersFromAnInputMethod) {
  IntegerEdit edit(nullptr);
  edit.show();
  const std::pair<const char*, const char*> commits[] = {
      {"６００", ""}, {"abc你好", ""}, {"-1", "-1"}, {"2x3", "-123"}, {"", "-123"}};
  for (const auto& [commit, text] : commits) {
    Commit(&edit, U(commit));
    EXPECT_EQ(edit.text(), U(text)) << commit;
  }
}

TEST(IntegerEditTest, ItsOwnContextMenuLeavesTheNumberAsTyped) {
  IntegerEdit edit(nullptr);
  edit.show();
  QTest::keyClicks(&edit, QStringLiteral("-"));
  LoseFocus(&edit, Qt::PopupFocusReason);  // the context menu opens, to paste
  EXPECT_EQ(edit.text(), QStringLiteral("-"));
  LoseFocus(&edit, Qt::TabFocusReason);
  // A lone "-" parses to zero, which normalises to empty.
  EXPECT_EQ(edit.text(), QString());
}

TEST_F(RecordEditorsTest, EnterInAnyFieldConfirmsAndEscapeCancels) {
  const char* const fields[] = {"编辑框_主机名",   "组合框_线路",     "编辑框_记录值",
                                "组合框_记录类型", "编辑框_MX优先级", "编辑框_TTL"};
  Open();
  // For each field, Escape must close the editor without any request, and Return must close it and
  // send `/Record.Modify` first.
  for (const char* field : fields) {
    ModifyRecordWindow* modify = OpenModify(0);
    ASSERT_NE(modify, nullptr);
    Paths();
    QTest::keyClick(Child<QWidget>(modify, field), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_->findChildren<ModifyRecordWindow*>().isEmpty()) << field;
    EXPECT_TRUE(Paths().empty()) << field;

    modify = OpenModify(0);
    ASSERT_NE(modify, nullptr);
    QTest::keyClick(Child<QWidget>(modify, field), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_->findChildren<ModifyRecordWindow*>().isEmpty()) << field;
    const std::vector<std::string> paths = Paths();
    ASSERT_FALSE(paths.empty()) << field;
    EXPECT_EQ(paths[0], "/Record.Modify") << field;
  }
  // One message box for each Return, and none for Escape.
  EXPECT_EQ(dialogs_.Shown().size(), std::size(fields));
}

TEST_F(RecordEditorsTest, EnterTidiesTheNumberBoxItIsPressedIn) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  Child<QLineEdit>(add, "编辑框_记录值")->setText(QStringLiteral("1.2.3.4"));
  auto* ttl = Child<QLineEdit>(add, "编辑框_TTL");
  ttl->setText(QStringLiteral("0060"));
  // The window must be active for `setFocus` to give the TTL box real focus before the key is
  // sent.
  add->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(add));
  ttl->setFocus();
  Paths();
  QTest::keyClick(ttl, Qt::Key_Enter, Qt::KeypadModifier);
  const auto requests = env_.service().Requests();
  ASSERT_FALSE(requests.empty());
  // "0060" is sent as "60": the box Enter is pressed in is normalised before the fields are read.
  EXPECT_EQ(requests[0].Field("ttl"), "60");
}

TEST_F(RecordEditorsTest, ChoosingTheShownRecordAgainKeepsWhatWasTyped) {
  Open();
  ModifyRecordWindow* modify = OpenModify(0);
  ASSERT_NE(modify, nullptr);
  Child<QLineEdit>(modify, "编辑框_主机名")->setText(QStringLiteral("typed"));
  Pick(Child<ComboBox>(modify, "组合框_记录类型"), "TXT");
  // Choosing the row that is already shown leaves the typed host and the picked type in place; a
  // different row refills the window.
  EXPECT_EQ(OpenModify(0), modify);
  EXPECT_EQ(Field(modify, "编辑框_主机名"), QStringLiteral("typed"));
  EXPECT_EQ(Chosen(modify, "组合框_记录类型"), QStringLiteral("TXT"));
  EXPECT_EQ(OpenModify(2), modify);  // another record: filled from its row
  EXPECT_EQ(Field(modify, "编辑框_主机名"), QStringLiteral("mail"));
}

TEST_F(RecordEditorsTest, TheWheelChangesADropDownListOnlyWithTheFocus) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  auto* type = Child<ComboBox>(add, "组合框_记录类型");
  const auto roll = [type] {
    // Angle delta (0, -120) is one wheel notch downward, with no pixel delta and no inverted
    // scrolling.
    QWheelEvent wheel(QPointF(5, 5), type->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(type, &wheel);
  };
  roll();
  // Without focus the wheel is ignored: the index stays 0, and the MX box is not reset.
  EXPECT_EQ(type->currentIndex(), 0);
  EXPECT_EQ(Field(add, "编辑框_MX优先级"), QStringLiteral("0"));
  add->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(add));
  type->setFocus();
  ASSERT_TRUE(type->hasFocus());
  roll();
  // With focus the same notch moves the list from index 0 ("A") to 1.
  EXPECT_EQ(type->currentIndex(), 1);
}

TEST_F(RecordEditorsTest, AnEmptiedMxBoxIsSentEmpty) {
  Open();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  auto* mx = Child<QLineEdit>(add, "编辑框_MX优先级");
  // "-0" normalises to empty on focus-out, and the empty box is then sent as an empty `mx` field
  // between value and ttl.
  mx->setText(QStringLiteral("-0"));
  LoseFocus(mx);
  EXPECT_TRUE(mx->text().isEmpty());
  Child<QLineEdit>(add, "编辑框_记录值")->setText(QStringLiteral("1.2.3.4"));
  Paths();
  Confirm(add);
  EXPECT_NE(env_.Request(0).body.find("&mx=&ttl=600"), std::string::npos);
}

TEST_F(RecordEditorsTest, OutcomesOfTheConfirmation) {
  struct Case {
    const char* name;
    bool modify;
    std::vector<Reply> replies;
    Dialogs shown;
    std::vector<std::string> paths;
    bool credentialsKept;
  };
  const Case cases[] = {
      {"AddRefused",
       false,
       {Reply::Code("13")},
       {{"记录重复或者和 CNAME 记录冲突", 64, "信息"}},
       {"/Record.Create"},
       true},
      {"AddWhoseRefreshFails",
       false,
       {Reply::Code("1"), Reply::Body("")},
       {{"添加记录成功", 64, "信息"}, {"获取记录列表失败", 64, "信息"}},
       {"/Record.Create", "/Record.List"},
       true},
      {"AddRejected",
       false,
       {Reply::Code("-1")},
       {{"账号验证失败", 64, "信息"}},
       {"/Record.Create"},
       true},
      {"ModifyRejected",
       true,
       {Reply::Code("-1")},
       {{"账号验证失败", 64, "信息"}},
       {"/Record.Modify"},
       false},
      {"ModifyNoAnswer",
       true,
       {Reply::Body("")},
       {{"连接服务器失败", 64, "信息"}},
       {"/Record.Modify"},
       true},
  };
  Open();
  for (const Case& c : cases) {
    // Signs in again, because ModifyRejected clears the credentials and later cases need them.
    env_.SignIn();
    ASSERT_TRUE(window_->RefreshRecords(domain_));  // a failed refresh before emptied the list
    RecordEditorWindow* editor = c.modify ? static_cast<RecordEditorWindow*>(OpenModify(0))
                                          : static_cast<RecordEditorWindow*>(OpenAdd());
    ASSERT_NE(editor, nullptr) << c.name;
    Paths();
    dialogs_.ClearShown();
    // The replies are queued before confirming, so they answer the confirmation and any refresh
    // after it, in order.
    for (const Reply& r : c.replies) env_.service().ReplyNext(r);
    Confirm(editor);
    EXPECT_EQ(dialogs_.Shown(), c.shown) << c.name;
    EXPECT_EQ(Paths(), c.paths) << c.name;
    // Only ModifyRejected expects the credentials gone; AddRejected, with the same reply, expects
    // them kept.
    EXPECT_EQ(!State().account.empty(), c.credentialsKept) << c.name;
  }
}

TEST_F(RecordEditorsTest, ChoosingAnotherRowRefillsTheOpenModifyWindow) {
  Open();
  ModifyRecordWindow* modify = OpenModify(0);
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(OpenModify(2), modify);  // the same window, now for row 2
  EXPECT_EQ(window_->findChildren<ModifyRecordWindow*>().size(), 1);
  EXPECT_EQ(Field(modify, "编辑框_主机名"), U("mail"));
  EXPECT_EQ(Chosen(modify, "组合框_记录类型"), U("MX"));
  Paths();
  Confirm(modify);
  // The id and every field come from row 2, the row the window was refilled from, not from row 0.
  const sandbox::ReceivedRequest sent = env_.Request(0);
  EXPECT_EQ(sent.Field("record_id"), "102");
  EXPECT_EQ(RecordFieldsOf(sent),
            (std::vector<std::string>{"mail", "MX", "默认", "mx.例子.com", "10", "600"}));
}

TEST_F(RecordEditorsTest, ChoosingAnEditorWhileOneConfirmsOpensANewOne) {
  Open();
  ModifyRecordWindow* first = OpenModify(0);
  ASSERT_NE(first, nullptr);
  // From here on, requests use `LateBody`, so the confirmation's answer stays pending while the
  // lambda below runs.
  env_.connection().makeComponent = [] { return std::make_unique<test::LateBody>(); };
  QPointer<ModifyRecordWindow> second;
  bool hiddenWhileItWaits = false;
  Paths();
  {
    // When the lambda runs, the first editor must already be hidden, and choosing 修改记录 must create
    // a second editor rather than refill the first one.
    const test::AtNextPass reopen([&] {
      hiddenWhileItWaits = !first->isVisible();
      Choose(2, "修改记录");
      for (ModifyRecordWindow* w : window_->findChildren<ModifyRecordWindow*>())
        if (w != first) second = w;
    });
    QTest::mouseClick(Child<QWidget>(first, "按钮_确定"), Qt::LeftButton);
  }
  EXPECT_TRUE(hiddenWhileItWaits);
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(Field(second, "编辑框_主机名"), U("mail"));
  const auto requests = env_.service().Requests();
  ASSERT_FALSE(requests.empty());
  // The first editor's request still carries row 0's record, whatever was opened meanwhile.
  EXPECT_EQ(requests[0].Field("record_id"), "101");
  EXPECT_EQ(requests[0].Field("sub_domain"), "www");
}

TEST_F(RecordEditorsTest, ARefreshMeanwhileDoesNotChangeWhatTheModifyWindowSends) {
  Open();
  // The record's id and line are captured when the window opens. The refresh moves 104 into row 1,
  // but the confirmation still sends 103 and 电信.
  ModifyRecordWindow* modify = OpenModify(1);  // record 103
  ASSERT_NE(modify, nullptr);
  env_.service().AddRecord(domain_, {.name = "new", .value = "5.5.5.5"});
  ASSERT_TRUE(window_->RefreshRecords(domain_));
  // Row 1 now holds another record.
  EXPECT_EQ(Column(kRecordId), (std::vector<std::string>{"101", "104", "103", "102"}));
  Paths();
  Confirm(modify);
  EXPECT_EQ(env_.Request(0).Field("record_id"), "103");
  EXPECT_EQ(env_.Request(0).Field("record_line"), "电信");
}

// Takes the place of the network and keeps the body of every request; each is
// answered with the success code. (The stand-in, built on Debian's
// cpp-httplib, refuses forms over 8 KiB.)
class KeptBodies final : public HttpComponent {
 public:
  explicit KeptBodies(std::vector<std::string>& bodies) : bodies_(bodies) {}
  void SetProxy(const std::string&) override {}
  void SetProxyCredentials(const std::string&, const std::string&) override {}
  void Open(const std::string&, const std::string&) override {}
  void SetHeader(const std::string&, const std::string&) override {}
  // Copies each body into the caller's vector, which must outlive the component; here it is a
  // local of the test.
  void Send(std::string_view body, RequestOwner&) override { bodies_.emplace_back(body); }
  Bytes ReadBody() override {
    // Every read answers with code 1, so the confirmation succeeds and any refresh after it reads
    // the same answer.
    const std::string answer = "<code>1</code>";
    return Bytes(answer.begin(), answer.end());
  }

 private:
  std::vector<std::string>& bodies_;
};

TEST_F(RecordEditorsTest, ALongValueFromItsRowIsSentWhole) {
  // A 40000-character value must reach the field from the list answer and be sent unshortened. The
  // body is read from `KeptBodies` instead of the service's log.
  const std::string value(40000, 'v');
  env_.service().AddRecord(domain_, {.name = "txt", .type = "TXT", .value = value});
  Open();
  ModifyRecordWindow* modify = OpenModify(1);
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Field(modify, "编辑框_记录值").size(), 40000);
  std::vector<std::string> bodies;
  env_.connection().makeComponent = [&bodies] { return std::make_unique<KeptBodies>(bodies); };
  Confirm(modify);
  ASSERT_FALSE(bodies.empty());
  EXPECT_NE(bodies[0].find("&value=" + value + "&mx="), std::string::npos);
}

TEST_F(RecordEditorsTest, AValueWithBlanksGoesBackByteForByte) {
  // The value holds runs of blanks and '=', ';', ':', '+', '/', '%' and '&'. It must show
  // unchanged in the field and decode to the same bytes.
  const std::string dkim = "v=DKIM1; k=rsa; t=s:y; p=MIGf+a/b=  100%&x";
  env_.service().AddRecord(domain_, {.name = "k._domainkey", .type = "TXT", .value = dkim});
  Open();
  ModifyRecordWindow* modify = OpenModify(1);
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Field(modify, "编辑框_记录值"), U(dkim.c_str()));
  Paths();
  Confirm(modify);
  const auto requests = env_.service().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].Field("value"), dkim);
  EXPECT_NE(
      requests[0].body.find("&value=v%3DDKIM1%3B%20k%3Drsa%3B%20t%3Ds%3Ay%3B%20p%3DMIGf%2Ba%2Fb%3D"
                            "%20%20100%25%26x&"),
      std::string::npos);
}

TEST_F(RecordEditorsTest, ClosingTheRecordsWindowWhileAnEditorWaitsDropsTheResult) {
  Open();
  ModifyRecordWindow* modify = OpenModify(0);
  ASSERT_NE(modify, nullptr);
  const QPointer<ModifyRecordWindow> editor(modify);
  env_.connection().makeComponent = [] { return std::make_unique<test::LateBody>(); };
  Paths();
  {
    // The records window is closed while the modify request waits. The editor goes with it, and
    // the late answer must show no box.
    const test::AtNextPass closing(test::CloseRecordsWindow);
    QTest::mouseClick(Child<QWidget>(modify, "按钮_确定"), Qt::LeftButton);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(window_.isNull());
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(Paths(), std::vector<std::string>{"/Record.Modify"});
}

TEST_F(RecordEditorsTest, CancelAndTheCloseBoxSendNothing) {
  Open();
  Paths();
  AddRecordWindow* add = OpenAdd();
  ASSERT_NE(add, nullptr);
  const QPointer<QWidget> first(add);
  QTest::mouseClick(Child<QWidget>(add, "按钮_取消"), Qt::LeftButton);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ModifyRecordWindow* modify = OpenModify(0);
  ASSERT_NE(modify, nullptr);
  // `close()` on the modify editor stands for the close box. Neither Cancel nor the close box
  // sends anything or shows a box.
  modify->close();
  EXPECT_TRUE(Paths().empty());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
}  // namespace zonivo
