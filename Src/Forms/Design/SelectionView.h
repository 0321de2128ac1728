#pragma once

#include "Core/Design/Control.h"
#include "Forms/FileSelections.h"

#include <QSet>
#include <QTreeWidget>

namespace Quillax {

/// A row for each file selection. It takes drops from a `TFolderBrowser`.
class TSelectionView : public QTreeWidget {
public:
    /// What ties a row to its selection: the selection's text and its destination.
    using TKey = std::pair<QString, QString>;

    TSelectionView();
    ~TSelectionView() override { blockSignals(true); }

    /// Adds nothing, and answers false, for a selection that is empty or has a row.
    bool AddRow(const TFileSelection& selection);
    void SetRow(int row, const TFileSelection& selection);
    void DeleteRow(int row);
    void Clear();
    bool Shows(const TKey& key) const { return FKeys.contains(key); }
    TKey KeyAt(int row) const;
    int RowCount() const { return topLevelItemCount(); }
    /// In ascending order.
    std::vector<int> SelectedRows() const;
    /// That row alone.
    void SelectRow(int row);

    std::function<void(Qt::KeyboardModifiers held)> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QSet<TKey> FKeys;
    QIcon FFileIcon;
    QIcon FFolderIcon;
};

} // namespace Quillax
