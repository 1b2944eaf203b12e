/*
 * Presents a set of design results to Qt's table views. Set_results() turns the results into
 * column titles and cells once, and the other methods read those stored copies, so painting does
 * not format anything again. A stale flag greys the text until the next results arrive.
 */
#include "results_model.h"

#include "reports/result_rows.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

namespace designer {

Results_model::Results_model(QObject* parent) : QAbstractTableModel(parent) {}

void Results_model::Set_results(design::Results results) {
    // Columns and rows may both change, so the views are told to drop their indexes and read
    // everything again. That also covers clearing stale_, which needs no dataChanged of its own
    // here.
    beginResetModel();
    results_ = std::move(results);
    columns_.clear();
    for (const auto column : design::Columns(results_))
        columns_.push_back(QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size())));
    cells_.clear();
    for (std::size_t row = 0; row < design::Row_count(results_); ++row)
        cells_.push_back(design::Row_cells(results_, row));
    stale_ = false;
    endResetModel();
}

void Results_model::Set_stale(bool stale) {
    if (stale == stale_)
        return;
    stale_ = stale;
    // An empty table has no last cell to name, as its last row would be -1. Only the text colour
    // changes, so only that role is announced.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole});
}

int Results_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int Results_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant Results_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // Called just from the roles that need a cell, after the range test above has passed.
    const auto cell = [&]() -> const design::Table_cell& {
        return cells_.at(static_cast<std::size_t>(index.row()))
            .at(static_cast<std::size_t>(index.column()));
    };
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cell().text);
    case Qt::ToolTipRole:
        // A cell too narrow for its text, the warnings above all, shows it whole here.
        return QString::fromStdString(cell().whole.empty() ? cell().text : cell().whole);
    case Sort_role:
        return cell().sort_key;
    case Qt::ForegroundRole:
        if (stale_)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        // The last column is set to the left and the others to the right: of five columns, index 4
        // is the left one.
        return index.column() + 1 == columnCount() ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant Results_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && static_cast<std::size_t>(section) < columns_.size()
               ? QVariant(columns_[static_cast<std::size_t>(section)])
               : QVariant();
}

// Gives the short text of each cell, not the whole text of the tooltip, with tabs between cells so
// that a spreadsheet splits them. The row must exist: at() throws std::out_of_range otherwise.
QString Results_model::Row_text(int row) const {
    QStringList cells;
    for (const auto& cell : cells_.at(static_cast<std::size_t>(row)))
        cells << QString::fromStdString(cell.text);
    return cells.join('\t');
}

} // namespace designer
