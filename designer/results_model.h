#pragma once

#include "analysis.h"

#include <QAbstractTableModel>

#include <optional>
#include <variant>
#include <vector>

// One ranked choice of parts, analysed; `error` is how far it misses the target (none when the
// parts were typed in to be analysed).
struct Design_row {
    std::variant<design::Astable_analysis, design::Monostable_analysis> analysis;
    std::optional<double> error;
};

// The results as a table: a column for each part and result, texts as the command line writes
// them; Sort_role gives each cell as a number, so that columns sort by value, not by text. Stale
// results, kept while an entry is bad, are shown greyed out.
class Results_model : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Mode { Astable, Monostable };
    static constexpr int Sort_role = Qt::UserRole;

    explicit Results_model(Mode mode, QObject* parent = nullptr);

    void Set_rows(std::vector<Design_row> rows);
    void Set_stale(bool stale);
    bool Stale() const { return stale_; }
    const std::vector<Design_row>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row as a line of text, cells separated by tabs, as copied to the clipboard.
    QString Row_text(int row) const;
    // The whole table as CSV: a header line, then a line a row; numbers plain, in SI units.
    std::string Csv() const;

private:
    Mode mode_;
    bool stale_ = false;
    std::vector<Design_row> rows_;
};
