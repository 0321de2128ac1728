/*
 * Edits an address list as rows of text, either on a page that also offers a file or a variable as
 * the source, or in a dialog with the grid alone. Both build the grid with AddressGrid and convert
 * through AddressRows and WriteAddressRows. The page leaves reading and writing to its bindings,
 * while the dialog copies the rows in and out itself.
 */
#include "PlugIns/Internet/Design/Mail/AddressListFrame.h"

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Dialog.h"

#include <QTableWidget>

namespace Quillax {

namespace {

using T = TCustomEmailAction;

/// What one page edits.
struct TListMembers {
    TEmailAddressSource T::*Source;
    QString T::*Path;
    TVariableName T::*Variable;
    const TRef<TJQAddressList>& (T::*List)() const;
};

// Names are compared exactly, case included, and any other name gets the members of the
// recipients.
TListMembers MembersOf(const QString& pageName)
{
    if (pageName == u"Copy To")
        return {&T::CopyToSource, &T::PathOfCopyToFile, &T::CopyToVariable, &T::CopyTo};
    if (pageName == u"BCC")
        return {&T::BccSource, &T::PathOfBccFile, &T::BccVariable, &T::BlindCopyTo};
    if (pageName == u"Reply To")
        return {&T::ReplyToSource, &T::PathOfReplyToFile, &T::ReplyToVariable, &T::ReplyTo};
    return {&T::RecipientsSource, &T::PathOfRecipientFile, &T::RecipientVariable, &T::Recipients};
}

/// The grid and its buttons.
TGridControl& AddressGrid(TFormBuilder& form, const TRowsBinding& binding)
{
    auto& grid = form.Grid("NextGridAddresses", binding, {{"Email"}, {"Name"}, {"Enabled", TGridColumn::Check}})
                     .LabelAbove("Addresses");
    // A new row starts out enabled; if its address stays blank, WriteAddressRows drops it.
    grid.AddButton("cmdAdd", "Add", {"", "", "1"}).DeleteButton("cmdDelete", "Delete");
    grid.Button(
        "btnEditField", "Edit Field",
        [&form, &grid] {
            const auto* table = qobject_cast<QTableWidget*>(grid.Widget());
            const int row = grid.Index();
            const int column = table ? table->currentColumn() : 0;
            // Qt gives -1 as the current column when the table has no current cell. Column 2 is
            // the Enabled check box, which has no text to edit.
            if (row < 0 || column < 0 || column > 1)
                return;
            QStringList cells = grid.Row(row);
            QString text = cells.value(column);
            if (EditTextField(nullptr, text, true, false, form.Expander(), 0)) {
                cells[column] = text;
                grid.SetRow(row, cells);
            }
        },
        grid.HasSelection());
    return grid;
}

} // namespace

TGridRows AddressRows(const TJQAddressList& list)
{
    TGridRows rows;
    for (const auto& entry : list.Entries())
        rows.append({entry.Address->Address, entry.Address->Name, entry.Address->Enabled ? u"1"_s : QString()});
    return rows;
}

void WriteAddressRows(TJQAddressList& list, const TGridRows& rows)
{
    // Blank rows go first, so that kept rows and entries line up by index. Trimming serves the
    // test only; the address is stored as typed.
    TGridRows kept;
    for (const QStringList& row : rows)
        if (!row.value(0).trimmed().isEmpty())
            kept.append(row);
    // With 3 entries and 4 kept rows, 3 entries are updated and 1 is added. With 1 kept row the
    // loop stops at index 1, entries 2 and 1 are removed, and nothing is added.
    int index = 0;
    for (; index < kept.size() && index < list.GetCount(); ++index) {
        TJQEmailAddress& entry = *list.Item(index);
        entry.Address = kept[index].value(0);
        entry.Name = kept[index].value(1);
        entry.Enabled = !kept[index].value(2).isEmpty();
    }
    // Removing from the end leaves the indexes of the updated entries alone.
    while (list.GetCount() > kept.size())
        list.RemoveItem(list.GetCount() - 1);
    for (; index < kept.size(); ++index)
        list.Add(kept[index].value(1), kept[index].value(0), !kept[index].value(2).isEmpty());
}

TAddressListBaseFrame::TAddressListBaseFrame(const QString& pageName, const QString& componentName)
    : TActionPage(pageName)
{
    setObjectName(componentName);
    const TListMembers members = MembersOf(pageName);
    auto& source = RadioGroup(members.Source);
    auto& specify = source.Add("RadioButtonSpecify", "Specify", TEmailAddressSource::asSpecify);
    // The bindings outlive this constructor, so they capture members by value.
    auto& grid = AddressGrid(
        *this, {[members](T& action) { return AddressRows(*(action.*members.List)()); },
                [members](T& action, const TGridRows& rows) { WriteAddressRows(*(action.*members.List)(), rows); }});
    grid.EnabledBy(specify).WrittenWhen(specify);
    auto& fromFile = source.Add("RadioButtonFromFile", "Load from file", TEmailAddressSource::asFromFile);
    Edit("RzButtonEditFilePath", members.Path)
        .Button([this](const QString& current) -> std::optional<QString> {
            TBrowseOptions options;
            options.Title = "Select File";
            options.Filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
            QString start;
            // A path that can't be expanded must not keep the user from browsing: the error is
            // dropped and start stays empty.
            try {
                start = Action()->ExpandExpression(current);
            } catch (const std::exception&) {
            }
            return TUIFunctions::ActionBrowseForFile(Action(), start, options);
        })
        .EnabledBy(fromFile);
    auto& fromVariable =
        source.Add("RadioButtonFromVariable", "Load from variable", TEmailAddressSource::asFromVariable);
    // The member is a TVariableName and the picker works with a QString, hence the conversion in
    // each direction.
    VariablePicker("ComboBoxVariable",
                   {[members](T& action) { return QString(action.*members.Variable); },
                    [members](T& action, const QString& name) { action.*members.Variable = TVariableName(name); }})
        .EnabledBy(fromVariable);
    Note("Variable must contain comma delimited list of email addresses.", "LabelVariableHint");
}

bool EditAddressList(const QString& title, TJQAddressList& list, TRef<const IStringExpand> expander)
{
    TFormDialog dialog(title.isEmpty() ? u"Email Address List"_s : title);
    dialog.SetExpander(std::move(expander));
    dialog.AddHelpButton();
    // The empty binding leaves the grid without an action to read from, so the rows are set and
    // fetched by hand and a cancelled dialog doesn't touch the list.
    auto& grid = AddressGrid(dialog, {});
    grid.SetRows(AddressRows(list));
    if (!dialog.ShowModal())
        return false;
    WriteAddressRows(list, grid.Rows());
    return true;
}

} // namespace Quillax
