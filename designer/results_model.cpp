#include "results_model.h"

#include "engineering_value.h"
#include "preferred_series.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

#include <sstream>

namespace designer {

namespace {

using design::Quantity;

QString Text(double value, Quantity quantity) {
    return QString::fromStdString(design::Format_value(value, quantity));
}

QString Band(const design::Band& band, Quantity quantity) {
    return QString::fromStdString(design::Band_text(band, quantity));
}

QString Warnings(const std::vector<std::string>& warnings) {
    return QString::fromStdString(design::Warning_subjects(warnings));
}

const QStringList Astable_columns{
    "R1", "R2", "C", "Frequency", "Duty", "Error", "Frequency band", "Duty band", "Warnings"};
const QStringList Monostable_columns{"R1", "C", "Pulse", "Error", "Pulse band", "Warnings"};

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
    return static_cast<int>((mode_ == Mode::Astable ? Astable_columns : Monostable_columns).size());
}

Results_model::Cell Results_model::At(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    if (mode_ == Mode::Astable) {
        const auto& [a, error] = astable_[r];
        switch (column) {
        case 0:
            return {Text(a.parts.r1, Quantity::Resistance), a.parts.r1};
        case 1:
            return {Text(a.parts.r2, Quantity::Resistance), a.parts.r2};
        case 2:
            return {Text(a.parts.c, Quantity::Capacitance), a.parts.c};
        case 3:
            return {Text(a.timing.frequency, Quantity::Frequency), a.timing.frequency};
        case 4:
            return {Text(a.timing.duty, Quantity::Percent), a.timing.duty};
        case 5:
            return {error ? Text(*error * 100, Quantity::Percent) : "-", error.value_or(0)};
        case 6:
            return {Band(a.bands.frequency, Quantity::Frequency), a.bands.frequency.min};
        case 7:
            return {Band(a.bands.duty, Quantity::Percent), a.bands.duty.min};
        default:
            return {Warnings(a.warnings), static_cast<double>(a.warnings.size())};
        }
    }
    const auto& [m, error] = monostable_[r];
    switch (column) {
    case 0:
        return {Text(m.parts.r1, Quantity::Resistance), m.parts.r1};
    case 1:
        return {Text(m.parts.c, Quantity::Capacitance), m.parts.c};
    case 2:
        return {Text(m.pulse, Quantity::Time), m.pulse};
    case 3:
        return {error ? Text(*error * 100, Quantity::Percent) : "-", error.value_or(0)};
    case 4:
        return {Band(m.pulse_band, Quantity::Time), m.pulse_band.min};
    default:
        return {Warnings(m.warnings), static_cast<double>(m.warnings.size())};
    }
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
    const auto& columns = mode_ == Mode::Astable ? Astable_columns : Monostable_columns;
    return section < columns.size() ? columns[section] : QVariant();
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
