#pragma once

// Lists and grids. `TFormBuilder` makes them.

#include "Core/Design/Controls.h"

class QBoxLayout;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace Quillax {

/// A list or a grid, with a column of buttons to its right.
class TRowsControl : public TFormControl {
public:
    int Count() const;
    /// The first selected row; -1 when there is none.
    int Index() const;
    void SetIndex(int index);
    /// Removes the selected rows and selects the one that takes the place of the first.
    void DeleteSelected();
    /// Holds while a row is selected.
    TWhen HasSelection() const;

protected:
    TRowsControl(TFormBuilder& form, const QString& name, QWidget* view, TFormAccess access);

    /// Changes places with a neighbour.
    virtual void Exchange(int first, int second) = 0;
    QPushButton* AddSideButton(const QString& name, const QString& caption, TFormHandler run,
                               std::optional<TWhen> when);
    void AddSideMenu(const QString& name, const QString& caption, std::vector<TFormMenuItem> items);
    void AddDeleteButton(const QString& name, const QString& caption);
    void AddOrderButtons();
    void SetButtonHint(const QString& hint);
    void SetOnDoubleClick(TFormHandler run);
    void SetOnSelect(TFormHandler run);

private:
    QBoxLayout* FSide = nullptr;
    QPushButton* FLastButton = nullptr;
};

template <class TSelf>
class TRowsControlOf : public TFormControlOf<TSelf, TRowsControl> {
public:
    TSelf& Button(const QString& name, const QString& caption, TFormHandler run, std::optional<TWhen> enabled = {})
    {
        return this->AddSideButton(name, caption, std::move(run), std::move(enabled)), Self();
    }
    TSelf& MenuButton(const QString& name, const QString& caption, std::vector<TFormMenuItem> items)
    {
        return this->AddSideMenu(name, caption, std::move(items)), Self();
    }
    TSelf& DeleteButton(const QString& name = "btnDelete", const QString& caption = "Delete")
    {
        return this->AddDeleteButton(name, caption), Self();
    }
    /// "btnUp" and "btnDown".
    TSelf& OrderButtons() { return this->AddOrderButtons(), Self(); }
    /// Of the button that was added last.
    TSelf& ButtonHint(const QString& hint) { return this->SetButtonHint(hint), Self(); }
    TSelf& OnDoubleClick(TFormHandler run) { return this->SetOnDoubleClick(std::move(run)), Self(); }
    /// When a row is clicked, or another becomes the selected one.
    TSelf& OnSelect(TFormHandler run) { return this->SetOnSelect(std::move(run)), Self(); }

protected:
    using TFormControlOf<TSelf, TRowsControl>::TFormControlOf;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
};

class TListControl : public TRowsControlOf<TListControl> {
public:
    TListControl(TFormBuilder& form, const QString& name, const TTextBinding& binding);

    QStringList Items() const;
    void SetItems(const QStringList& items);
    /// Appends, and answers the position.
    int Add(const QString& item);
    void SetItem(int index, const QString& item);
    void Delete(int index);

    TListControl& MultiSelect();
    /// Appends what the prompt gives for the empty text.
    TListControl& AddButton(const QString& name, const QString& caption, TTextPrompt prompt);
    /// Replaces the selected item by what the prompt gives for it; so does a double click.
    TListControl& EditButton(const QString& name, const QString& caption, TTextPrompt prompt);

private:
    QVariant Value() const override { return Items(); }
    void Show(const QVariant& value) override { SetItems(Detail::LinesOfValue(value)); }
    void Exchange(int first, int second) override;
    QListWidget* List() const;
};

/// Its value is the checked items. Stored ones that it lacks are shown as extra entries.
class TCheckListControl : public TRowsControlOf<TCheckListControl> {
public:
    TCheckListControl(TFormBuilder& form, const QString& name, const TTextBinding& binding, TItemSource items);

    /// None of them checked.
    void SetItems(const QStringList& items);
    QStringList CheckedItems() const;
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    void CheckAll(bool checked);

private:
    QVariant Value() const override { return CheckedItems(); }
    void Show(const QVariant& value) override;
    void Reload() override;
    void Exchange(int first, int second) override;
    QListWidget* List() const;

    TItemSource FSource;
};

struct TGridColumn {
    enum TKind { Text, ReadOnly, Check, DropDown, Combo };

    QString Caption;
    TKind Kind = Text;
    TItemSource Items = {};  ///< Of `DropDown` and of `Combo`, which also takes typing.
    TTextPrompt Button = {}; ///< Gives every cell a button.
};

class TGridControl : public TRowsControlOf<TGridControl> {
public:
    TGridControl(TFormBuilder& form, const QString& name, const TRowsBinding& binding,
                 std::vector<TGridColumn> columns);

    TGridRows Rows() const;
    void SetRows(const TGridRows& rows);
    QStringList Row(int row) const;
    void SetRow(int row, const QStringList& cells);
    /// Appends, and answers the position.
    int AddRow(const QStringList& cells = {});

    /// Appends a row and selects it.
    TGridControl& AddButton(const QString& name = "btnAdd", const QString& caption = "Add", QStringList cells = {});
    TGridControl& ColumnVisibleWhen(int column, TWhen condition);

private:
    QVariant Value() const override { return Detail::RowsToValue(Rows()); }
    void Show(const QVariant& value) override { SetRows(Detail::RowsOfValue(value)); }
    void Commit() override;
    void Exchange(int first, int second) override;
    QTableWidget* Table() const;
    void Put(int row, const QStringList& cells);

    std::vector<TGridColumn> FColumns;
};

} // namespace Quillax
