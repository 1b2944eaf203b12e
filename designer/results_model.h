#pragma once

#include "csv_table.h"
#include "request.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace designer {

// The results as a table: a column for each part and result, texts as the command line writes
// them; Sort_role gives each cell as a number, so that columns sort by value, not by text. Results
// kept while an entry is bad are stale, and shown greyed out.
class Results_model : public QAbstractTableModel {
    Q_OBJECT

public:
    using Mode = design::Mode;
    static constexpr int Sort_role = Qt::UserRole;

    explicit Results_model(Mode mode, QObject* parent = nullptr);

    Mode Circuit_mode() const { return mode_; }
    void Set_rows(std::vector<design::Ranked<design::Astable_analysis>> rows);
    void Set_rows(std::vector<design::Ranked<design::Monostable_analysis>> rows);
    const std::vector<design::Ranked<design::Astable_analysis>>& Astable_rows() const {
        return astable_;
    }
    const std::vector<design::Ranked<design::Monostable_analysis>>& Monostable_rows() const {
        return monostable_;
    }
    void Set_stale(bool stale);
    bool Stale() const { return stale_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A row as one line, cells separated by tabs, as it is copied to the clipboard.
    QString Row_text(int row) const;
    // The whole table as CSV, as the command line writes it.
    std::string Csv() const;

private:
    struct Cell {
        QString text;
        double sort_key = 0;
    };
    Cell At(int row, int column) const;

    Mode mode_;
    bool stale_ = false;
    std::vector<design::Ranked<design::Astable_analysis>> astable_;
    std::vector<design::Ranked<design::Monostable_analysis>> monostable_;
};

} // namespace designer
