#include "results_model.h"

#include "result_table.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

#include <sstream>

namespace designer {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Results_model::Results_model(Mode mode, QObject* parent)
    : QAbstractTableModel(parent), mode_(mode) {}

void Results_model::Set_rows(std::vector<design::Ranked<design::Astable_analysis>> rows) {
    beginResetModel();
    astable_ = std::move(rows);
    stale_ = false;
    endResetModel();
}

void Results_model::Set_rows(std::vector<design::Ranked<design::Monostable_analysis>> rows) {
    beginResetModel();
    monostable_ = std::move(rows);
    stale_ = false;
    endResetModel();
}

void Results_model::Set_stale(bool stale) {
    if (stale == stale_)
        return;
    stale_ = stale;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole});
}

int Results_model::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(mode_ == Mode::Astable ? astable_.size() : monostable_.size());
}

int Results_model::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(design::Table_columns(mode_).size());
}

Results_model::Cell Results_model::At(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    const auto cell = mode_ == Mode::Astable ? design::Table_cell_of(astable_[r], c)
                                             : design::Table_cell_of(monostable_[r], c);
    return {Text(cell.text), cell.sort_key};
}

QVariant Results_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return At(index.row(), index.column()).text;
    case Sort_role:
        return At(index.row(), index.column()).sort_key;
    case Qt::ForegroundRole:
        if (stale_)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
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
    const auto columns = design::Table_columns(mode_);
    return static_cast<std::size_t>(section) < columns.size()
               ? QVariant(QString::fromUtf8(columns[static_cast<std::size_t>(section)].data()))
               : QVariant();
}

QString Results_model::Row_text(int row) const {
    QStringList cells;
    for (int column = 0; column < columnCount(); ++column)
        cells << At(row, column).text;
    return cells.join('\t');
}

std::string Results_model::Csv() const {
    std::ostringstream out;
    const bool ranked = rowCount() > 0 && (mode_ == Mode::Astable ? astable_.front().error
                                                                  : monostable_.front().error);
    if (mode_ == Mode::Astable)
        design::Write_csv(astable_, ranked, out);
    else
        design::Write_csv(monostable_, ranked, out);
    return out.str();
}

} // namespace designer
