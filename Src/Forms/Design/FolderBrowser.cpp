/*
 * Shows a folder tree beside a list of the chosen folder's entries and keeps both in step with
 * FFolder. SetFolder is the way in for code: it opens the tree down to the folder, reading each
 * branch on demand through FillBranch, and then calls FillList. When the user moves in the tree,
 * its signal handler sets FFolder, fills the list and calls OnFolder; FNavigating keeps that
 * handler quiet while SetFolder is at work. The icon and report widgets share one model and one
 * selection, so SelectedItems and ReportItem need not know which of them shows.
 */
#include "Forms/Design/FolderBrowser.h"

#include "Core/Design/QtDialogs.h"
#include "Core/Design/Widgets.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"

#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeWidget>

namespace Quillax {

namespace {

// Tree branches and the name column of the list both keep the full path under this role;
// IsFolderRole is set in the list only.
constexpr int PathRole = Qt::UserRole;
constexpr int IsFolderRole = Qt::UserRole + 1;

// A drag carries only a marker in the browser's own format. Whoever takes the drop asks
// SelectedItems for the items themselves.
class TItemModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QStringList mimeTypes() const override { return {TFolderBrowser::DragFormat}; }
    QMimeData* mimeData(const QModelIndexList&) const override
    {
        auto* data = new QMimeData;
        data->setData(TFolderBrowser::DragFormat, "selection");
        return data;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
};

QString PathOf(const QTreeWidgetItem& branch)
{
    return branch.data(0, PathRole).toString();
}

QTreeWidgetItem* NewBranch(const QString& name, const QString& path, const QIcon& icon)
{
    auto* branch = new QTreeWidgetItem({name});
    branch->setData(0, PathRole, path);
    branch->setIcon(0, icon);
    // Shows the arrow before anything is known about subfolders, and also marks the branch as not
    // yet read; FillBranch relies on it.
    branch->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return branch;
}

} // namespace

QString SizeInKilobytes(std::int64_t bytes)
{
    // The division drops the remainder: 12800 bytes give "12KB", and 1023 bytes give "0KB".
    return QString::number(bytes / 1024) + "KB";
}

// The folder starts as "/", so that Reload has somewhere to go, and then moves to the home folder.
// If that does not exist, the root stays.
TFolderBrowser::TFolderBrowser()
    : FTree(new QTreeWidget(this)), FItems(new TItemModel(this)), FViews(new QStackedWidget(this)),
      FIcons(new QListView), FReport(new QTreeView), FFolder("/")
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setChildrenCollapsible(false);
    // The tree was created first, so index 1 is the list, which takes the extra width when the
    // browser grows.
    setStretchFactor(1, 1);
    SetUpTree();
    SetUpList();
    SetView(TView::List);
    Reload();
    SetFolder(HomeFolder());
}

// The child widgets are destroyed after this class's own members, and emptying them can still emit
// signals. The handlers would then use FFolder, OnFolder or OnItem when these are gone.
TFolderBrowser::~TFolderBrowser()
{
    FTree->blockSignals(true);
    FIcons->selectionModel()->blockSignals(true);
}

void TFolderBrowser::SetUpTree()
{
    FTree->setObjectName("tvFolders");
    FTree->setHeaderHidden(true);
    FTree->setIndentation(14);
    FTree->header()->setStretchLastSection(false);
    FTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(FTree, &QTreeWidget::itemExpanded, FTree, [this](QTreeWidgetItem* branch) { FillBranch(*branch); });
    // A click on the branch that is already current changes nothing in the tree, but must still be
    // reported.
    OnSignal(FTree, &QTreeWidget::itemClicked, [this] { OnFolder(); });
    OnSignal(FTree, &QTreeWidget::currentItemChanged, [this] {
        // SetFolder does the rest itself while it navigates, and a tree being emptied has no
        // current branch to read.
        if (FNavigating || !FTree->currentItem())
            return;
        FFolder = PathOf(*FTree->currentItem());
        FillList();
        OnFolder();
    });
}

void TFolderBrowser::SetUpList()
{
    FItems->setHorizontalHeaderLabels({"Name", "Size", "Modified"});
    FIcons->setObjectName("lvFiles");
    FReport->setObjectName("lvReport");
    FReport->setRootIsDecorated(false);
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{FIcons, FReport}) {
        FViews->addWidget(view);
        view->setModel(FItems);
        view->setEditTriggers({});
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        OnSignal(view, &QAbstractItemView::clicked, [this] { ReportItem(); });
        // The item is copied out first, because SetFolder empties the model it came from.
        // Double-clicking a file does nothing here.
        OnSignal(view, &QAbstractItemView::doubleClicked, [this, view] {
            if (const TItem item = ItemAt(view->currentIndex().row()); item.IsFolder)
                SetFolder(item.Path);
        });
    }
    // Has to follow the loop, since setModel gives a view a new selection model. Sharing one keeps
    // the selection when the view changes, and lets a single connection below serve both.
    FReport->setSelectionModel(FIcons->selectionModel());
    FReport->header()->setStretchLastSection(false);
    FReport->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the mode for all columns, which would otherwise replace it.
    FReport->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    OnSignal(FIcons->selectionModel(), &QItemSelectionModel::selectionChanged, [this] { ReportItem(); });
}

void TFolderBrowser::Reload()
{
    {
        // Clearing may move the current branch, and the handler would then overwrite FFolder,
        // which is needed below to return to the same place.
        const QSignalBlocker quiet(FTree);
        FTree->clear();
    }
    FTree->addTopLevelItem(NewBranch("/", "/", style()->standardIcon(QStyle::SP_DriveHDIcon)));
    SetFolder(DirectoryExists(FFolder) ? FFolder : u"/"_s);
}

// Reads the subfolders of a branch once; later calls return at the first test, and only Reload
// makes a branch be read again.
void TFolderBrowser::FillBranch(QTreeWidgetItem& branch)
{
    if (branch.childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
        return;
    // Changed before the folder is opened, so one that cannot be read is not tried again. The
    // arrow goes if no children turn up.
    branch.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const auto folder = TFolder::Open(TPath::Literal(PathOf(branch)));
    if (!folder)
        return;
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    QList<QTreeWidgetItem*> children;
    for (const TFolderEntry& entry : folder->Entries())
        if (const TPath path = folder->PathOf(entry); entry.IsFolder() && (FShowHidden || !IsHiddenOrSystem(path)))
            children << NewBranch(entry.Name, path.Text(), icon);
    branch.addChildren(children);
}

// Walks down from the root one name at a time: "/data/a" looks for "data" under "/", then for "a"
// under that. For "/" there are no names, and the root itself becomes current.
void TFolderBrowser::SetFolder(const QString& folder)
{
    if (!DirectoryExists(folder))
        return;
    const QString full = folder.startsWith(u'/') ? TPath(folder).Text() : ExpandFileName(folder);
    QTreeWidgetItem* branch = FTree->topLevelItem(0);
    for (const QString& name : full.split(u'/', Qt::SkipEmptyParts)) {
        FillBranch(*branch);
        branch->setExpanded(true);
        int index = 0;
        while (index < branch->childCount() && branch->child(index)->text(0) != name)
            ++index;
        // A hidden folder shows while the way leads through it.
        if (index == branch->childCount())
            branch->addChild(NewBranch(name, (TPath::Literal(PathOf(*branch)) / name).Text(),
                                       style()->standardIcon(QStyle::SP_DirIcon)));
        branch = branch->child(index);
    }
    // Setting the current branch emits the signal for a move by the user. The flag suppresses it,
    // so OnFolder is not called for a folder set by code, and TFinally lowers it again even if
    // filling the list throws.
    FNavigating = true;
    const TFinally arrived([this] { FNavigating = false; });
    FFolder = PathOf(*branch);
    FTree->setCurrentItem(branch);
    FillList();
}

void TFolderBrowser::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    // The constructor picks a folder before the tree has its final size, so the current branch is
    // brought into view once more.
    FTree->scrollToItem(FTree->currentItem());
}

// Folders come first, each group keeping the order in which the entries were read. The masks apply
// to files alone, so folders stay reachable whatever the file spec is. Entries whose status cannot
// be read are left out.
void TFolderBrowser::FillList()
{
    FIcons->clearSelection();
    FItems->setRowCount(0);
    const auto folder = TFolder::Open(TPath::Literal(FFolder));
    if (!folder)
        return;
    std::vector<TFolderEntry> entries = folder->Entries();
    std::ranges::stable_partition(entries, &TFolderEntry::IsFolder);
    const QIcon icons[] = {style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon)};
    for (const TFolderEntry& entry : entries) {
        const auto matches = [&](const QString& mask) { return MatchesWildcard(entry.Name, mask); };
        const bool isWanted = entry.IsFolder() || (entry.IsFile() && std::ranges::any_of(FMasks, matches));
        const auto status = isWanted ? folder->StatusOf(entry) : std::nullopt;
        if (!status || (!FShowHidden && IsHiddenOrSystem(folder->PathOf(entry))))
            continue;
        auto* name = new QStandardItem(icons[entry.IsFolder()], entry.Name);
        name->setData(folder->PathOf(entry).Text(), PathRole);
        name->setData(entry.IsFolder(), IsFolderRole);
        FItems->appendRow({name, new QStandardItem(entry.IsFolder() ? QString() : SizeInKilobytes(status->Size)),
                           new QStandardItem(DateTimeToStr(FileTimeToDateTime(status->Modified)))});
    }
}

void TFolderBrowser::SetShowHidden(bool show)
{
    FShowHidden = show;
    // Branches are read only once, so the tree has to be built anew for the setting to show in it.
    Reload();
}

void TFolderBrowser::SetFileSpec(const QString& masks)
{
    FMasks = NamePatterns(masks);
    FillList();
}

// Icon, SmallIcon and List are one widget with different flow and sizes; only Report uses the
// other.
void TFolderBrowser::SetView(TView view)
{
    const bool isLarge = view == TView::Icon;
    // Noted before the switch, since FileList means a different widget afterwards and the one with
    // the focus may be hidden.
    const bool hadFocus = window()->focusWidget() == FileList();
    FViews->setCurrentIndex(view == TView::Report ? 1 : 0);
    FIcons->setViewMode(isLarge ? QListView::IconMode : QListView::ListMode);
    FIcons->setFlow(view == TView::List ? QListView::TopToBottom : QListView::LeftToRight);
    FIcons->setIconSize(isLarge ? QSize(32, 32) : QSize(16, 16));
    FIcons->setGridSize(isLarge ? QSize(90, 64) : view == TView::SmallIcon ? QSize(150, 20) : QSize());
    FIcons->setMovement(QListView::Static);
    FIcons->setResizeMode(QListView::Adjust);
    FIcons->setWrapping(true);
    // Setting the movement turns dragging off.
    FileList()->setDragDropMode(QAbstractItemView::DragOnly);
    if (hadFocus)
        FileList()->setFocus();
}

void TFolderBrowser::AllowSeveral()
{
    // The selection is shared, but the mode belongs to each view, so both need it.
    FIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// An invalid row, such as -1, gives an item with an empty path that is no folder.
TFolderBrowser::TItem TFolderBrowser::ItemAt(int row) const
{
    const QModelIndex name = FItems->index(row, 0);
    return {name.data(PathRole).toString(), name.data(IsFolderRole).toBool(), FItems->index(row, 1).data().toString()};
}

std::vector<TFolderBrowser::TItem> TFolderBrowser::SelectedItems() const
{
    QModelIndexList selected = FIcons->selectionModel()->selectedIndexes();
    // The selection model promises no order, so the indexes are sorted by row. A row can appear
    // once for each of its columns, and only the name column is counted below.
    std::sort(selected.begin(), selected.end());
    std::vector<TItem> items;
    for (const QModelIndex& index : selected)
        if (index.column() == 0)
            items.push_back(ItemAt(index.row()));
    return items;
}

// Reports the topmost selected item, not the one last clicked: with rows 2 and 5 selected it is
// row 2. An emptied selection is not reported.
void TFolderBrowser::ReportItem()
{
    if (const auto items = SelectedItems(); !items.empty())
        OnItem(items.front());
}

QWidget* TFolderBrowser::Tree() const
{
    return FTree;
}

QAbstractItemView* TFolderBrowser::FileList() const
{
    // The cast holds because SetUpList puts only item views into the stack.
    return static_cast<QAbstractItemView*>(FViews->currentWidget());
}

} // namespace Quillax
