#pragma once

#include "reports/result_table.h"
#include "reports/results.h"

#include <QAbstractTableModel>
#include <QString>

#include <string>
#include <vector>

namespace designer {

// The results as a table: a column for each part and result, texts as the command line writes
// them; Sort_role gives each cell as a number, so that columns sort by value, not by text. The
// warnings column shows their subjects, the whole words in its tooltip. Results kept while an
// entry is bad are stale, and shown greyed out.
class Results_model : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Sort_role = Qt::UserRole;

    explicit Results_model(QObject* parent = nullptr);

    void Set_results(design::Results results);
    const design::Results& Results() const { return results_; }
    void Set_stale(bool stale);
    bool Stale() const { return stale_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A row as one line, cells separated by tabs, as it is copied to the clipboard.
    QString Row_text(int row) const;

private:
    design::Results results_;
    // The columns and cells, worked out once for each set of results: a view asks for every
    // cell many times, in each of its roles, as it lays out, paints and sorts.
    std::vector<QString> columns_;
    std::vector<std::vector<design::Table_cell>> cells_;
    bool stale_ = false;
};

} // namespace designer
