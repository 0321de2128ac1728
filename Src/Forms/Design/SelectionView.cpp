/*
 * Shows file selections as rows and keeps FKeys, a set of selection and destination pairs, in step
 * with them. AddRow asks the set whether a row exists, then fills its new row through SetRow;
 * DeleteRow and Clear drop keys along with rows. Keys are read back from a row's own texts, so
 * those texts must change only through these methods. Drops are checked for the browser's format
 * here and left to OnDrop.
 */
#include "Forms/Design/SelectionView.h"

#include "Core/Design/Widgets.h"
#include "Forms/Design/FolderBrowser.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>

namespace Quillax {

namespace {

// The order must match the header labels set in the constructor.
enum TColumn { TypeColumn, RecurseColumn, SelectionColumn, DestinationColumn };

bool AcceptBrowserItems(QDropEvent& event)
{
    // Forces a copy, whatever action the drag proposes.
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(event.mimeData()->hasFormat(TFolderBrowser::DragFormat));
    return event.isAccepted();
}

} // namespace

TSelectionView::TSelectionView()
    : FFileIcon(style()->standardIcon(QStyle::SP_FileIcon)), FFolderIcon(style()->standardIcon(QStyle::SP_DirIcon))
{
    setHeaderLabels({"Type", "Recurse", "File/Folder", "Destination"});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // Cuts long paths at the front, so that the name at the end stays visible.
    setTextElideMode(Qt::ElideLeft);
    setSelectionMode(ExtendedSelection);
    setAcceptDrops(true);
    resizeColumnToContents(TypeColumn);
    resizeColumnToContents(RecurseColumn);
    setColumnWidth(SelectionColumn, fontMetrics().averageCharWidth() * 60);
}

bool TSelectionView::AddRow(const TFileSelection& selection)
{
    if (selection.GetSelection().isEmpty() || Shows({selection.GetSelection(), selection.Destination}))
        return false;
    // SetRow needs an existing row. The blank one has a key of two empty texts, which AddRow never
    // stores.
    addTopLevelItem(new QTreeWidgetItem);
    SetRow(RowCount() - 1, selection);
    return true;
}

void TSelectionView::SetRow(int row, const TFileSelection& selection)
{
    // The old key has to go while the row still holds its old texts, because KeyAt reads them.
    FKeys.remove(KeyAt(row));
    QTreeWidgetItem* item = topLevelItem(row);
    item->setIcon(TypeColumn, selection.IsFolder ? FFolderIcon : FFileIcon);
    item->setText(RecurseColumn, !selection.IsFolder ? "" : selection.Recurse ? "Yes" : "No");
    item->setText(SelectionColumn, selection.GetSelection());
    item->setText(DestinationColumn, selection.Destination);
    FKeys.insert(KeyAt(row));
}

void TSelectionView::DeleteRow(int row)
{
    FKeys.remove(KeyAt(row));
    // Taking the item out hands over its ownership, so it is deleted here.
    delete takeTopLevelItem(row);
}

void TSelectionView::Clear()
{
    FKeys.clear();
    clear();
}

TSelectionView::TKey TSelectionView::KeyAt(int row) const
{
    return {topLevelItem(row)->text(SelectionColumn), topLevelItem(row)->text(DestinationColumn)};
}

std::vector<int> TSelectionView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt promises no order for the selected rows.
    std::ranges::sort(rows);
    return rows;
}

void TSelectionView::SelectRow(int row)
{
    clearSelection();
    setCurrentItem(topLevelItem(row), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TSelectionView::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptBrowserItems(*event);
}

void TSelectionView::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptBrowserItems(*event);
}

void TSelectionView::dropEvent(QDropEvent* event)
{
    if (AcceptBrowserItems(*event))
        RunGuarded([&] { OnDrop(event->modifiers()); });
}

} // namespace Quillax
