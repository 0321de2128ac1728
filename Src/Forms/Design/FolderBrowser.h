#pragma once

#include "Core/Design/Control.h"

#include <QSplitter>

class QAbstractItemView;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace Quillax {

/// A tree of folders ("tvFolders") beside the entries of the chosen one ("lvFiles"; in the report view "lvReport").
class TFolderBrowser : public QSplitter {
public:
    enum class TView { Icon, SmallIcon, List, Report };

    struct TItem {
        QString Path;
        bool IsFolder = false;
        QString Size; ///< As the list shows it.
    };

    /// The type of the data of a drag out of the list, which stands for the selected items.
    static constexpr const char* DragFormat = "application/x-quillax-browser-items";

    /// It starts in the user's home.
    TFolderBrowser();
    ~TFolderBrowser() override;

    const QString& Folder() const { return FFolder; }
    /// Does nothing for a folder that does not exist.
    void SetFolder(const QString& folder);
    void SetShowHidden(bool show);
    /// Masks for the files, separated by ";".
    void SetFileSpec(const QString& masks);
    void SetView(TView view);
    void AllowSeveral();

    /// In the order of the list.
    std::vector<TItem> SelectedItems() const;
    QWidget* Tree() const;
    /// The one that shows.
    QAbstractItemView* FileList() const;

    /// A folder of the tree was clicked, or reached with the keys.
    TFormHandler OnFolder = [] {};
    /// An item of the list was clicked or selected.
    std::function<void(const TItem&)> OnItem = [](const TItem&) {};

private:
    void showEvent(QShowEvent* event) override;
    void SetUpTree();
    void SetUpList();
    void Reload();
    void FillBranch(QTreeWidgetItem& branch);
    void FillList();
    void ReportItem();
    TItem ItemAt(int row) const;

    QTreeWidget* FTree;
    QStandardItemModel* FItems;
    QStackedWidget* FViews;
    QListView* FIcons;
    QTreeView* FReport;
    QString FFolder;
    QStringList FMasks{"*"};
    bool FShowHidden = false;
    bool FNavigating = false;
};

/// Whole kilobytes: "12KB".
QString SizeInKilobytes(std::int64_t bytes);

} // namespace Quillax
