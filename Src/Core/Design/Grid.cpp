#include "Core/Design/Lists.h"
#include "Core/Design/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace Quillax {

namespace {

/// Gives cells their drop-down lists and buttons.
class TCellDelegate : public QStyledItemDelegate {
public:
    TCellDelegate(QObject* parent, std::vector<TGridColumn> columns)
        : QStyledItemDelegate(parent), FColumns(std::move(columns))
    {}

    void Commit()
    {
        if (QWidget* editor = FEditor) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor);
        }
        FEditor = nullptr;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TGridColumn& column = ColumnOf(index);
        if (column.Kind != TGridColumn::DropDown && column.Kind != TGridColumn::Combo)
            return FEditor = QStyledItemDelegate::createEditor(parent, option, index);

        auto* combo = new QComboBox(parent);
        combo->setEditable(column.Kind == TGridColumn::Combo);
        if (combo->isEditable())
            combo->setCompleter(nullptr);
        if (column.Items)
            RunGuarded([&] { combo->addItems(column.Items()); });
        if (combo->findText(index.data().toString()) < 0)
            combo->addItem(index.data().toString());
        return FEditor = combo;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (FEditor == editor)
            FEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        editor->setGeometry(WithoutButton(option, index).rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, WithoutButton(option, index), index);
        if (!ColumnOf(index).Button)
            return;
        QStyleOptionButton button;
        button.rect = ButtonRect(option);
        button.text = "...";
        button.state = option.state & QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!ColumnOf(index).Button || !mouse || !ButtonRect(option).contains(mouse->position().toPoint()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The prompt may ask which row it is for.
        static_cast<QAbstractItemView*>(parent())->setCurrentIndex(index);
        if (event->type() == QEvent::MouseButtonRelease)
            RunGuarded([&] {
                if (const auto text = ColumnOf(index).Button(index.data().toString()))
                    model->setData(index, *text);
            });
        return true;
    }

private:
    const TGridColumn& ColumnOf(const QModelIndex& index) const { return FColumns.at(std::size_t(index.column())); }

    static QRect ButtonRect(const QStyleOptionViewItem& cell)
    {
        return cell.rect.adjusted(cell.rect.width() - cell.rect.height(), 0, 0, 0);
    }

    QStyleOptionViewItem WithoutButton(QStyleOptionViewItem cell, const QModelIndex& index) const
    {
        if (ColumnOf(index).Button)
            cell.rect.setRight(ButtonRect(cell).left() - 1);
        return cell;
    }

    std::vector<TGridColumn> FColumns;
    mutable QPointer<QWidget> FEditor;
};

QTableWidgetItem* NewCell(TGridColumn::TKind kind, const QString& text)
{
    auto* cell = new QTableWidgetItem;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == TGridColumn::Check) {
        cell->setCheckState(text.isEmpty() ? Qt::Unchecked : Qt::Checked);
        flags |= Qt::ItemIsUserCheckable;
    } else {
        cell->setText(text);
        flags.setFlag(Qt::ItemIsEditable, kind != TGridColumn::ReadOnly);
    }
    cell->setFlags(flags);
    return cell;
}

} // namespace

TGridControl::TGridControl(TFormBuilder& form, const QString& name, const TRowsBinding& binding,
                           std::vector<TGridColumn> columns)
    : TRowsControlOf(form, name, new QTableWidget(0, int(columns.size())), binding), FColumns(std::move(columns))
{
    QTableWidget* table = Table();
    table->setItemDelegate(new TCellDelegate(table, FColumns));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(table->editTriggers() | QAbstractItemView::SelectedClicked);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setHighlightSections(false);
    for (int index = 0; const TGridColumn& column : FColumns) {
        table->setHorizontalHeaderItem(index, new QTableWidgetItem(column.Caption));
        table->horizontalHeader()->setSectionResizeMode(
            index++, column.Kind == TGridColumn::Check ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    }
    OnSignal(table, &QTableWidget::itemChanged, [this] { Changed(); });
}

QTableWidget* TGridControl::Table() const
{
    return static_cast<QTableWidget*>(Widget());
}

QStringList TGridControl::Row(int row) const
{
    QStringList cells;
    for (int column = 0; column < Table()->columnCount(); ++column) {
        const QTableWidgetItem* cell = Table()->item(row, column);
        cells << (!cell ? QString() : cell->checkState() == Qt::Checked ? u"1"_s : cell->text());
    }
    return cells;
}

TGridRows TGridControl::Rows() const
{
    TGridRows rows;
    for (int row = 0; row < Count(); ++row)
        rows << Row(row);
    return rows;
}

void TGridControl::Put(int row, const QStringList& cells)
{
    const QSignalBlocker quiet(Table());
    for (int column = 0; column < Table()->columnCount(); ++column)
        Table()->setItem(row, column, NewCell(FColumns[std::size_t(column)].Kind, cells.value(column)));
}

void TGridControl::SetRow(int row, const QStringList& cells)
{
    if (row < 0 || row >= Count())
        return;
    Put(row, cells);
    Changed();
}

void TGridControl::SetRows(const TGridRows& rows)
{
    Table()->clearSelection();
    Table()->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        Put(row, rows[row]);
    Changed();
}

int TGridControl::AddRow(const QStringList& cells)
{
    const int row = Count();
    Table()->insertRow(row);
    SetRow(row, cells);
    return row;
}

TGridControl& TGridControl::AddButton(const QString& name, const QString& caption, QStringList cells)
{
    return Button(name, caption, [this, cells] {
        SetIndex(AddRow(cells));
        SetFocus();
    });
}

TGridControl& TGridControl::ColumnVisibleWhen(int column, TWhen condition)
{
    AddRule([=, this] { Table()->setColumnHidden(column, !condition()); });
    return *this;
}

void TGridControl::Commit()
{
    static_cast<TCellDelegate*>(Table()->itemDelegate())->Commit();
}

void TGridControl::Exchange(int first, int second)
{
    const QStringList cells = Row(first);
    Put(first, Row(second));
    SetRow(second, cells);
}

} // namespace Quillax
