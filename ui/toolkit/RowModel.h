#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <vector>

#include "api/ListTarget.h"
#include "net/Text.h"

namespace zonivo {

// The rows of a list view: a fixed number of columns of plain text, held as
// the program's Text. A cell becomes a string for the view only when the
// view asks for it, which it does for the rows it draws; the strings made
// are kept for the next paint. A view is given at most the first thousand
// characters of a cell to draw; Cell gives the whole text.
class RowModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  RowModel(QStringList titles, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Clear();
  // Inserts a row holding `first` in column 0 before `position`, or at the
  // end when `position` is negative or past the last row; returns the new
  // row's number.
  int InsertRow(int position, const Text& first);
  // Appends `rows` with one insertion.
  void AppendRows(std::vector<ListRow> rows);
  void SetCell(int row, int column, const Text& text);
  // The cell's text; empty for a cell that does not exist.
  Text Cell(int row, int column) const;

 private:
  bool Contains(int row, int column) const;
  QString Shown(int row, int column) const;

  QStringList titles_;
  std::vector<ListRow> rows_;
  // Strings made for the view, by row and column; dropped whole when the rows
  // change or when it holds more than a few screens of them.
  mutable QHash<quint64, QString> shown_;
};

}  // namespace zonivo
