#include "ui/toolkit/RowModel.h"

#include <iterator>
#include <utility>

#include "ui/toolkit/QtText.h"

namespace zonivo {
namespace {

// The most of a cell that a view is given to draw: more than any column shows,
// and little enough that eliding it stays cheap (a view shapes the whole text
// it is given).
constexpr qsizetype kShownCharacters = 1000;
// A character of GBK text takes at most two bytes, so this many bytes hold
// the characters shown, and cutting there never changes them.
constexpr std::size_t kShownBytes = 2 * kShownCharacters + 2;
// Enough strings for many screens of rows; the view asks again for the rest.
constexpr qsizetype kMostKept = 8192;

quint64 Key(int row, int column) {
  return static_cast<quint64>(row) << 16 | static_cast<quint64>(column);
}

}  // namespace

RowModel::RowModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

int RowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !Contains(index.row(), index.column())) return {};
  return Shown(index.row(), index.column());
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
}

void RowModel::Clear() {
  if (rows_.empty()) return;
  beginResetModel();
  rows_.clear();
  shown_.clear();
  endResetModel();
}

int RowModel::InsertRow(int position, const Text& first) {
  const int count = static_cast<int>(rows_.size());
  const int row = position < 0 || position > count ? count : position;
  beginInsertRows({}, row, row);
  rows_.insert(rows_.begin() + row, ListRow{first});
  shown_.clear();
  endInsertRows();
  return row;
}

void RowModel::AppendRows(std::vector<ListRow> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  if (rows_.empty())
    rows_ = std::move(rows);
  else
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
  endInsertRows();
}

void RowModel::SetCell(int row, int column, const Text& text) {
  if (!Contains(row, column)) return;
  ListRow& cells = rows_[static_cast<std::size_t>(row)];
  if (cells.size() <= static_cast<std::size_t>(column))
    cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = text;
  shown_.remove(Key(row, column));
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

Text RowModel::Cell(int row, int column) const {
  if (!Contains(row, column)) return {};
  return CellOf(rows_[static_cast<std::size_t>(row)], column);
}

bool RowModel::Contains(int row, int column) const {
  return row >= 0 && static_cast<std::size_t>(row) < rows_.size() && column >= 0 &&
         column < titles_.size();
}

// Cells come from GBK text, which holds no character outside the BMP, so a
// cut never splits a surrogate pair.
QString RowModel::Shown(int row, int column) const {
  const quint64 key = Key(row, column);
  if (const auto kept = shown_.constFind(key); kept != shown_.constEnd()) return *kept;
  const ListRow& cells = rows_[static_cast<std::size_t>(row)];
  const std::size_t at = static_cast<std::size_t>(column);
  const std::string_view cell = at < cells.size() ? std::string_view(cells[at]) : "";
  QString shown = ToQString(Text(cell.substr(0, kShownBytes))).left(kShownCharacters);
  if (shown_.size() >= kMostKept) shown_.clear();
  shown_.insert(key, shown);
  return shown;
}

}  // namespace zonivo
