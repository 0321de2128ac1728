// The controls of `TFrmFileSelections`, and when they are enabled. FileSelectionsForm.cpp has what they do.

#include "Core/Design/Widgets.h"
#include "Forms/Design/FileSelectionsForm.h"
#include "Forms/Design/SelectionView.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace Quillax {

namespace {

// The button takes caption, icon, enabled and checked state from the action, so later changes are
// made to the action alone. The layout hands the button to the widget it is installed on, which
// then owns it.
void AddToolButton(QLayout& bar, const QString& name, QAction* action)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setDefaultAction(action);
    bar.addWidget(button);
}

// The owner is also the parent of the action and deletes it, and its style supplies the icon.
QAction* NewAction(QWidget* owner, const QString& caption, QStyle::StandardPixmap icon, TFormHandler run)
{
    auto* action = new QAction(owner->style()->standardIcon(icon), caption, owner);
    OnSignal(action, &QAction::triggered, std::move(run));
    return action;
}

} // namespace

// Creates the controls and then ties browser, fields and selection list together. The browser's
// handlers are set only here, so the navigation in its own constructor does not reach the form.
TFrmFileSelections::TFrmFileSelections(QWidget* owner)
    : TFormDialog("File Selection", owner), FBrowser(new TFolderBrowser), FView(new TSelectionView)
{
    resize(780, 660);
    Custom("toolBar", NewToolBar());
    FShowHidden = &CheckBox("chkShowHidden", "Show Hidden Files and Directories").Beside();
    // Checked before the handler is attached. The browser itself starts without hidden entries, so
    // the AfterRead step below passes the state of the box on.
    FShowHidden->SetChecked();
    FShowHidden->OnChange([this] { FBrowser->SetShowHidden(FShowHidden->IsChecked()); });
    FBrowser->AllowSeveral();
    Custom("browser", FBrowser);
    AddFields();
    AddCommands();
    Custom("lvSelections", FView);

    FBrowser->OnFolder = [this] { ShowTreeFolder(); };
    FBrowser->OnItem = [this](const TFolderBrowser::TItem& item) { ShowFields(SelectionOf(item)); };
    FView->OnDrop = [this](Qt::KeyboardModifiers held) { AddBrowserItems(held); };
    // Both signals are needed: a click on a row that is already selected changes no selection, yet
    // has to bring its values back into the fields after the user looked at something else.
    OnSignal(FView, &QTreeWidget::itemClicked, [this] { ShowSelectedRow(); });
    OnSignal(FView, &QTreeWidget::itemSelectionChanged, [this] { ShowSelectedRow(); });
    // What the Add, Remove and Update buttons may do depends on which control has the focus, so
    // their rules have to run again when it moves.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this] { Refresh(); });
    AfterRead([this] {
        FBrowser->SetShowHidden(FShowHidden->IsChecked());
        FillView();
    });
}

// The application outlives the form, and focus can still move while the child widgets are being
// destroyed. Without the disconnect, Refresh could then run on a form whose own members are
// already gone.
TFrmFileSelections::~TFrmFileSelections()
{
    disconnect(FFocusWatch);
}

QWidget* TFrmFileSelections::NewToolBar()
{
    auto* widget = new QWidget;
    auto* bar = new QHBoxLayout(widget);
    bar->setContentsMargins({});
    bar->setSpacing(2);
    AddViewButtons(*bar);
    bar->addSpacing(12);
    AddToolButton(*bar, "btnLoad",
                  NewAction(this, "Load Selection from File", QStyle::SP_DialogOpenButton, [this] { Load(); }));
    QAction* save = NewAction(this, "Save Selection to File", QStyle::SP_DialogSaveButton, [this] { Save(); });
    AddToolButton(*bar, "btnSave", save);
    // An empty list cannot be saved; the rule follows the list as selections come and go.
    Rule([this, save] { save->setEnabled(FSelections.GetSelectionCount() > 0); });
    bar->addStretch();
    return widget;
}

// The same four actions serve the tool bar and the context menu, so a view chosen in one is also
// checked in the other. The group is exclusive, which keeps one view checked at a time.
void TFrmFileSelections::AddViewButtons(QLayout& bar)
{
    using enum TFolderBrowser::TView;
    const std::tuple<TFolderBrowser::TView, QString, QStyle::StandardPixmap> views[] = {
        {Icon, "Icon View", QStyle::SP_FileIcon},
        {SmallIcon, "Small Icon View", QStyle::SP_FileDialogContentsView},
        {List, "List View", QStyle::SP_FileDialogListView},
        {Report, "Report View", QStyle::SP_FileDialogDetailedView}};

    auto* group = new QActionGroup(this);
    for (const auto& [view, caption, icon] : views) {
        QAction* action = group->addAction(NewAction(this, caption, icon, [this, view] { FBrowser->SetView(view); }));
        action->setCheckable(true);
        // Has to agree with the view that the browser's constructor sets. Checking an action does
        // not trigger it, so SetView is not called here.
        action->setChecked(view == List);
        // "Small Icon View" gives the name "btnSmallIconView".
        AddToolButton(bar, "btn" + QString(caption).remove(u' '), action);
    }
    auto* menu = new QMenu("View", this);
    menu->addActions(group->actions());
    // This is the stack that holds both list widgets, so the menu is there whichever of them
    // shows.
    QWidget* lists = FBrowser->FileList()->parentWidget();
    lists->addAction(menu->menuAction());
    lists->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TFrmFileSelections::AddFields()
{
    // Read again at each refresh, so whoever changes FIsFolder must call Refresh afterwards, as
    // ShowFields and ShowTreeFolder do.
    const TWhen isFolder = [this] { return FIsFolder; };
    FPath = &Edit("txtPath").Label("File/folder:");
    FSpec = &Edit("txtSpec").Label("File spec:").EnabledBy(isFolder);
    FRecurse = &CheckBox("chkRecurse", "Recurse").Beside().EnabledBy(isFolder);
    FIsRegExpr = &CheckBox("chkRegExpr", "Regular Expression").Beside().EnabledBy(isFolder);
    FDestination = &Edit("txtDestination").Label("Destination:");
}

void TFrmFileSelections::AddCommands()
{
    const auto command = [this](const QString& caption, const QString& hint, QStyle::StandardPixmap icon,
                                TFormHandler run) -> auto&
    {
        auto& control = Button("btn" + caption, '&' + caption, std::move(run)).Hint(hint);
        static_cast<QPushButton*>(control.Widget())->setIcon(style()->standardIcon(icon));
        // A click leaves the focus where it is, since that decides what the commands work on.
        control.Widget()->setFocusPolicy(Qt::NoFocus);
        return control;
    };
    // From the file list, all the selected items are added, with the keys held at the click
    // deciding how folders are treated. From anywhere else it is the one selection that the fields
    // describe.
    const auto add = [this] {
        FileListHasFocus() ? AddBrowserItems(QApplication::keyboardModifiers()) : AddFromFields();
    };
    command("Add", "Add Selected File(s)", QStyle::SP_ArrowDown, add).EnabledBy([this] { return CanAdd(); });
    command("Remove", "Remove Selected File(s)", QStyle::SP_TrashIcon, [this] { RemoveSelected(); })
        .Beside()
        .EnabledBy([this] { return CanRemove(); });
    command("Update", "Update File/Folder", QStyle::SP_BrowserReload, [this] { UpdateSelected(); })
        .Beside()
        .EnabledBy([this] { return CanUpdate(); });
}

// Only the list that shows counts, so SetView has to carry the focus over when it swaps the two.
bool TFrmFileSelections::FileListHasFocus() const
{
    return focusWidget() == FBrowser->FileList();
}

// Refuses a selection whose text and destination are already in the list; the same text with
// another destination may be added.
bool TFrmFileSelections::CanAdd() const
{
    return !FPath->Text().isEmpty() && focusWidget() != FView &&
           !FSelections.DoesSelectionExist(Fields().GetSelection(), FDestination->Text());
}

// A changed selection text or destination is enough for an update. If both are as filled, a
// changed box counts too, but only while the fields still describe the selected row: after a click
// on some other item in the browser, FFilled holds that item and its text differs from the row's.
bool TFrmFileSelections::CanUpdate() const
{
    const std::vector<int> rows = FView->SelectedRows();
    if (FileListHasFocus() || rows.size() != 1 || FPath->Text().isEmpty())
        return false;
    const TFileSelection fields = Fields();
    if (fields.GetSelection() != FFilled.GetSelection() || fields.Destination != FFilled.Destination)
        return true;
    return fields.GetSelection() == FView->KeyAt(rows.front()).first &&
           (fields.Recurse != FFilled.Recurse || fields.IsRegExpr != FFilled.IsRegExpr);
}

// The fields must still show the first selected row, so that Remove does not act on a row while
// the user is looking at something else. The destination is not compared, so editing it leaves the
// button enabled.
bool TFrmFileSelections::CanRemove() const
{
    const std::vector<int> rows = FView->SelectedRows();
    return !FileListHasFocus() && !rows.empty() && Fields().GetSelection() == FView->KeyAt(rows.front()).first;
}

} // namespace Quillax
