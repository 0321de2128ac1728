#include "Core/Design/Lists.h"

#include "Core/Design/FormBuilder.h"
#include "Core/Design/Widgets.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <set>

namespace Quillax {

namespace {

QAbstractItemView* ViewOf(const TFormControl& control)
{
    return static_cast<QAbstractItemView*>(control.Widget());
}

/// In ascending order.
std::set<int> SelectedRows(const QAbstractItemView& view)
{
    std::set<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return rows;
}

} // namespace

TRowsControl::TRowsControl(TFormBuilder& form, const QString& name, QWidget* view, TFormAccess access)
    : TFormControl(form, name, view, std::move(access))
{
    FExtent = TExtent::Large;
    OnSignal(ViewOf(*this)->selectionModel(), &QItemSelectionModel::selectionChanged, [this] { FForm.Refresh(); });
}

int TRowsControl::Count() const
{
    return ViewOf(*this)->model()->rowCount();
}

int TRowsControl::Index() const
{
    const std::set<int> rows = SelectedRows(*ViewOf(*this));
    return rows.empty() ? -1 : *rows.begin();
}

void TRowsControl::SetIndex(int index)
{
    QAbstractItemView* view = ViewOf(*this);
    view->selectionModel()->setCurrentIndex(view->model()->index(index, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TRowsControl::DeleteSelected()
{
    const std::set<int> rows = SelectedRows(*ViewOf(*this));
    if (rows.empty())
        return;
    {
        // The view would otherwise select a neighbour of each row as it goes.
        const QSignalBlocker quiet(ViewOf(*this)->selectionModel());
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            ViewOf(*this)->model()->removeRow(*row);
        ViewOf(*this)->clearSelection();
    }
    SetIndex(std::min(*rows.begin(), Count() - 1));
    Changed();
}

TWhen TRowsControl::HasSelection() const
{
    return [this] { return Index() >= 0; };
}

QPushButton* TRowsControl::AddSideButton(const QString& name, const QString& caption, TFormHandler run,
                                         std::optional<TWhen> when)
{
    if (!FSide) {
        FSide = new QVBoxLayout;
        FSide->addStretch();
        static_cast<QBoxLayout*>(Box()->layout())->addLayout(FSide);
    }
    QPushButton* button = FLastButton = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    FSide->insertWidget(FSide->count() - 1, button);
    if (run)
        OnSignal(button, &QPushButton::clicked, [this, run] {
            Commit();
            run();
            FForm.Refresh();
        });
    if (when)
        AddRule([button, when] { button->setEnabled((*when)()); });
    return button;
}

void TRowsControl::AddSideMenu(const QString& name, const QString& caption, std::vector<TFormMenuItem> items)
{
    AttachMenu(AddSideButton(name, caption, {}, {}), [items] { return items; });
}

void TRowsControl::AddDeleteButton(const QString& name, const QString& caption)
{
    AddSideButton(
        name, caption, [this] { DeleteSelected(); }, HasSelection());
}

void TRowsControl::AddOrderButtons()
{
    const auto add = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int step) {
        const auto move = [this, step] {
            const int from = Index();
            Exchange(from, from + step);
            SetIndex(from + step);
        };
        const auto canMove = [this, step] { return Index() >= 0 && Index() + step >= 0 && Index() + step < Count(); };
        AddSideButton(name, caption, move, canMove)->setIcon(Widget()->style()->standardIcon(icon));
    };
    add("btnUp", "Up", QStyle::SP_ArrowUp, -1);
    add("btnDown", "Down", QStyle::SP_ArrowDown, 1);
}

void TRowsControl::SetButtonHint(const QString& hint)
{
    FLastButton->setToolTip(hint);
}

void TRowsControl::SetOnDoubleClick(TFormHandler run)
{
    OnSignal(ViewOf(*this), &QAbstractItemView::doubleClicked, std::move(run));
}

void TRowsControl::SetOnSelect(TFormHandler run)
{
    const auto selected = [this, run] {
        if (Index() >= 0)
            run();
    };
    OnSignal(ViewOf(*this), &QAbstractItemView::clicked, selected);
    OnSignal(ViewOf(*this)->selectionModel(), &QItemSelectionModel::selectionChanged, selected);
}

TListControl::TListControl(TFormBuilder& form, const QString& name, const TTextBinding& binding)
    : TRowsControlOf(form, name, new QListWidget, binding)
{}

QListWidget* TListControl::List() const
{
    return static_cast<QListWidget*>(Widget());
}

QStringList TListControl::Items() const
{
    QStringList items;
    for (int index = 0; index < Count(); ++index)
        items << List()->item(index)->text();
    return items;
}

void TListControl::SetItems(const QStringList& items)
{
    List()->clear();
    List()->addItems(items);
    Changed();
}

int TListControl::Add(const QString& item)
{
    List()->addItem(item);
    Changed();
    return Count() - 1;
}

void TListControl::SetItem(int index, const QString& item)
{
    if (QListWidgetItem* entry = List()->item(index))
        entry->setText(item);
    Changed();
}

void TListControl::Delete(int index)
{
    delete List()->takeItem(index);
    Changed();
}

void TListControl::Exchange(int first, int second)
{
    const QStringList items = Items();
    List()->item(first)->setText(items[second]);
    SetItem(second, items[first]);
}

TListControl& TListControl::MultiSelect()
{
    List()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return *this;
}

TListControl& TListControl::AddButton(const QString& name, const QString& caption, TTextPrompt prompt)
{
    return Button(name, caption, [this, prompt] {
        if (const auto item = prompt({}); item && !item->isEmpty())
            SetIndex(Add(*item));
    });
}

TListControl& TListControl::EditButton(const QString& name, const QString& caption, TTextPrompt prompt)
{
    const auto edit = [this, prompt] {
        const int index = Index();
        if (const auto item = index >= 0 ? prompt(Items()[index]) : std::nullopt)
            SetItem(index, *item);
    };
    return Button(name, caption, edit, HasSelection()).OnDoubleClick(edit);
}

TCheckListControl::TCheckListControl(TFormBuilder& form, const QString& name, const TTextBinding& binding,
                                     TItemSource items)
    : TRowsControlOf(form, name, new QListWidget, binding), FSource(std::move(items))
{
    OnSignal(List(), &QListWidget::itemChanged, [this] { Changed(); });
}

QListWidget* TCheckListControl::List() const
{
    return static_cast<QListWidget*>(Widget());
}

void TCheckListControl::SetItems(const QStringList& items)
{
    List()->clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text);
        item->setCheckState(Qt::Unchecked);
        List()->addItem(item);
    }
}

QStringList TCheckListControl::CheckedItems() const
{
    QStringList items;
    for (int index = 0; index < Count(); ++index)
        if (IsChecked(index))
            items << List()->item(index)->text();
    return items;
}

bool TCheckListControl::IsChecked(int index) const
{
    return List()->item(index) && List()->item(index)->checkState() == Qt::Checked;
}

void TCheckListControl::SetChecked(int index, bool checked)
{
    if (QListWidgetItem* item = List()->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckListControl::CheckAll(bool checked)
{
    for (int index = 0; index < Count(); ++index)
        SetChecked(index, checked);
}

void TCheckListControl::Reload()
{
    if (FSource)
        Show(Value());
}

void TCheckListControl::Show(const QVariant& value)
{
    const TStrings checked = Detail::LinesOfValue(value);
    TStrings items;
    if (FSource)
        items = FSource();
    for (int index = 0; !FSource && index < Count(); ++index)
        items.Add(List()->item(index)->text());
    for (const QString& name : checked)
        items.EnsureInList(name);

    const QSignalBlocker quiet(List());
    SetItems(items.Lines());
    for (const QString& name : checked)
        SetChecked(items.IndexOf(name), true);
}

void TCheckListControl::Exchange(int first, int second)
{
    List()->insertItem(second, List()->takeItem(first));
    Changed();
}

} // namespace Quillax
