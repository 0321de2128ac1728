#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Design/Telnet/TelnetScriptEditor.h"
#include "PlugIns/Internet/Telnet/TelnetClientAction.h"

namespace Quillax {

namespace {

using T = TTelnetClientAction;

class TJQTelnetOptFrame : public TActionPage {
public:
    TJQTelnetOptFrame() : TActionPage("Options")
    {
        Group("Telnet host");
        Edit("txtHost", &T::Host).Label("Host :").Hint("Host");
        SpinEdit("spPort", &T::Port, 0, 9999999).Label("Port :");
        Group("Authentication");
        Edit("txtUserName", &T::UserName).Label("User Name :");
        Password("txtPassword", &T::Password).Label("Password :");
    }
};

/// One row an item. The grid keeps a row even without items; the hidden last column tells a row that holds one.
class TJQTelnetScrptFrame : public TActionPage {
    enum TColumn { WaitFor, ScriptText, Timeout, Enabled, FailIfTimedOut, HoldsItem, ColumnCount };

public:
    TJQTelnetScrptFrame() : TActionPage("Script")
    {
        FGrid = &Grid("grdItems",
                      TRowsBinding([](T& action) { return RowsOf(action); },
                                   [](T& action, const TGridRows& rows) { StoreRows(action, rows); }),
                      {{"WaitFor", TGridColumn::ReadOnly},
                       {"Script Text", TGridColumn::ReadOnly},
                       {"Timeout", TGridColumn::ReadOnly},
                       {"Enabled", TGridColumn::ReadOnly},
                       {"", TGridColumn::ReadOnly},
                       {"", TGridColumn::ReadOnly}});
        FGrid->ColumnVisibleWhen(FailIfTimedOut, [] { return false; });
        FGrid->ColumnVisibleWhen(HoldsItem, [] { return false; });
        const auto holdsItem = [this] { return HoldsItemAt(FGrid->Index()); };
        FGrid->Button("btnNew", "&New", [this] { NewItem(); })
            .Button(
                "btnEdit", "&Edit", [this] { EditItem(); }, holdsItem)
            .Button(
                "btnDelete", "&Delete", [this] { DeleteItem(); }, holdsItem)
            .Button(
                "btnUp", "&Up", [this] { MoveItem(-1); }, [this] { return FGrid->Index() > 0; })
            .Button(
                "btnDown", "D&own", [this] { MoveItem(1); },
                [this] { return FGrid->Index() >= 0 && FGrid->Index() < FGrid->Count() - 1; })
            .OnDoubleClick([this] { EditItem(); });
    }

private:
    static QStringList CellsOf(const TTelnetScriptItem& item)
    {
        return {item.WaitFor,
                item.SendText,
                QString::number(item.WaitTimeout),
                item.Enabled ? "Yes" : "No",
                item.FailIfTimedOut ? "1" : "",
                "1"};
    }

    static TRef<TTelnetScriptItem> ItemOf(const QStringList& cells)
    {
        auto item = Create<TTelnetScriptItem>();
        item->WaitFor = cells.value(WaitFor);
        item->SendText = cells.value(ScriptText);
        item->WaitTimeout = cells.value(Timeout).toInt();
        item->Enabled = cells.value(Enabled) == u"Yes";
        item->FailIfTimedOut = !cells.value(FailIfTimedOut).isEmpty();
        return item;
    }

    static TGridRows RowsOf(T& action)
    {
        TGridRows rows;
        for (int i = 0; i < action.GetScriptItemCount(); ++i)
            rows.append(CellsOf(*action.GetScriptItem(i)));
        if (rows.isEmpty())
            rows.append(QStringList(ColumnCount));
        return rows;
    }

    static void StoreRows(T& action, const TGridRows& rows)
    {
        action.ClearItems();
        for (const QStringList& row : rows)
            if (!row.value(HoldsItem).isEmpty())
                action.AddScriptItem(ItemOf(row));
    }

    bool HoldsItemAt(int row) const { return row >= 0 && !FGrid->Row(row).value(HoldsItem).isEmpty(); }

    /// Shows the dialog on the item; true on OK.
    bool Edit(const TRef<TTelnetScriptItem>& item)
    {
        TTelnetScriptEditor editor(this, Action() ? RefTo<const IStringExpand>(Action()) : nullptr);
        return editor.ShowModal(item);
    }

    void NewItem()
    {
        const auto item = Create<TTelnetScriptItem>();
        if (!Edit(item))
            return;
        const QStringList first = FGrid->Row(0);
        const bool firstIsFree = FGrid->Count() == 1 && !HoldsItemAt(0) && first.value(WaitFor).isEmpty() &&
                                 first.value(ScriptText).isEmpty();
        const int row = firstIsFree ? 0 : FGrid->AddRow();
        FGrid->SetRow(row, CellsOf(*item));
        FGrid->SetIndex(row);
    }

    void EditItem()
    {
        const int row = FGrid->Index();
        if (!HoldsItemAt(row))
            return;
        const auto item = ItemOf(FGrid->Row(row));
        if (Edit(item))
            FGrid->SetRow(row, CellsOf(*item));
    }

    void DeleteItem()
    {
        FGrid->DeleteSelected();
        if (FGrid->Count() == 0)
            FGrid->AddRow(QStringList(ColumnCount));
    }

    void MoveItem(int step)
    {
        const int from = FGrid->Index();
        const int to = from + step;
        const QStringList moving = FGrid->Row(from);
        FGrid->SetRow(from, FGrid->Row(to));
        FGrid->SetRow(to, moving);
        FGrid->SetIndex(to);
    }

    TGridControl* FGrid = nullptr;
};

} // namespace

void RegisterTelnetDesign()
{
    RegisterPages<TTelnetClientAction, TJQTelnetOptFrame, TJQTelnetScrptFrame>();
}

} // namespace Quillax
