/*
 * A report-style table whose rows live in a RowModel, with the list calls passing straight to the
 * model. A header of its own sizes columns in its normal font. Each fill gets a numbered ticket,
 * so answers for an older fill can be told apart through IsLatestFill. Right clicks and the menu
 * keys store a screen place for a pop-up before emitting RightClicked.
 */
#include "ui/toolkit/ListView.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <utility>

#include "ui/toolkit/Colours.h"
#include "ui/toolkit/RowModel.h"

namespace zonivo {
namespace {

QStringList Titles(const std::vector<ListColumn>& columns) {
  QStringList titles;
  for (const ListColumn& column : columns) titles << QString::fromUtf8(column.titleUtf8);
  return titles;
}

// Column titles measured in the header's own font. Qt measures them in its
// bold variant, for sections drawn bold when highlighted; these never are,
// and the bold look-up was a second font loaded before the window showed.
class ListHeader final : public QHeaderView {
 public:
  explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
  }

 protected:
  // The style option carries the header's font and state from initStyleOption; the section and its
  // title are added, and the style measures the result.
  QSize sectionSizeFromContents(int section) const override {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = section;
    option.text = model()->headerData(section, orientation()).toString();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
  }
};

}  // namespace

ListView::ListView(QWidget* parent, const std::vector<ListColumn>& columns)
    : QTableView(parent), model_(new RowModel(Titles(columns), this)) {
  setHorizontalHeader(new ListHeader(this));
  setModel(model_);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setSortingEnabled(false);
  setShowGrid(true);
  setWordWrap(false);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  verticalHeader()->hide();
  // One line of text plus 4 pixels per row, so a font 16 pixels high gives rows of 20.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(false);
  // Widths come after setModel, once the header has the model's columns.
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[i].width);
  QPalette colours = palette();
  colours.setColor(QPalette::Text, colour::kListText);
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::Button, QColor(240, 240, 240));
  setPalette(colours);
}

void ListView::ListClear() { model_->Clear(); }

int ListView::ListInsertRow(int position, const Text& text) {
  return model_->InsertRow(position, text);
}

void ListView::AppendRows(std::vector<ListRow> rows) { model_->AppendRows(std::move(rows)); }

void ListView::ListSetCell(int row, int column, const Text& text) {
  model_->SetCell(row, column, text);
}

Text ListView::ListCell(int row, int column) const { return model_->Cell(row, column); }

ListRow ListView::ListRowCells(int row) const {
  ListRow cells;
  // Out of range, -1 from ListCurrentRow with nothing selected among them, gives an empty row.
  if (row < 0 || row >= RowCount()) return cells;
  for (int column = 0; column < model_->columnCount(); ++column)
    cells.push_back(ListCell(row, column));
  return cells;
}

int ListView::ListCurrentRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  int first = -1;
  // The smallest selected row, or -1 when none is selected.
  for (const QModelIndex& index : rows)
    if (first < 0 || index.row() < first) first = index.row();
  return first;
}

int ListView::RowCount() const { return model_->rowCount(); }

std::uint64_t ListView::StartFill() {
  ListClear();
  // Pre-increment, so the first ticket is 1 and no fill's ticket is 0. After fills 1 and 2,
  // IsLatestFill(1) is false, and rows still arriving for fill 1 can be refused.
  return ++fills_;
}

void ListView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex under = indexAt(event->position().toPoint());
  // A press on an empty part clears the selection and stops there.
  if (!under.isValid()) {
    clearSelection();
    return;
  }
  // A right press only selects its row and does not reach the base handler.
  if (event->button() == Qt::RightButton) {
    selectRow(under.row());
    return;
  }
  QTableView::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
  // The place is stored before the signal, so handlers reading PopupPlace see this release's
  // pointer position plus 3 pixels each way.
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton) return;
  popupPlace_ = QCursor::pos() + QPoint(3, 3);
  emit RightClicked();
}

void ListView::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (!menuKey) {
    QTableView::keyPressEvent(event);
    return;
  }
  const int row = ListCurrentRow();
  // bottomLeft is the row's last pixel line, so +1 is just below it. A row ending at y 39 puts the
  // pop-up at y 40 in the viewport; with nothing selected, at its top left.
  const QPoint inside =
      row < 0 ? QPoint(0, 0) : visualRect(model_->index(row, 0)).bottomLeft() + QPoint(0, 1);
  popupPlace_ = viewport()->mapToGlobal(inside);
  event->accept();
  emit RightClicked();
}

}  // namespace zonivo
