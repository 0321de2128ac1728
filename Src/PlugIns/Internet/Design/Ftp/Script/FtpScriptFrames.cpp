// The four pages of the scripted FTP action: server and login, options, proxy, and the script.

#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"
#include "PlugIns/Internet/Design/Ftp/Script/FtpItemEditForm.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptAction.h"

#include <QTableWidget>

namespace Quillax {

namespace {

using TScript = TFTPAction;

/// Host, port and login, which show the global options while the action uses them.
class TFTPOptionsFrame : public TActionPage {
public:
    TFTPOptionsFrame() : TActionPage("Server && Authentication")
    {
        ServerLoginControls(*this, {.UseGlobal = &TScript::UseGlobalOptions,
                                    .Host = {&TScript::GetHost, &TScript::SetHost},
                                    .Port = {&TScript::GetPort, &TScript::SetPort},
                                    .User = {&TScript::GetUserID, &TScript::SetUserID},
                                    .Password = {&TScript::GetPassword, &TScript::SetPassword}});
        // The action has no certificate: these stay hidden, and nothing reads or writes them.
        FileEdit("txtCertFile", {}, "Select File", "Certificate Files (*.pem)|*.pem")
            .Label("Certificate File :")
            .Hidden();
        Password("txtCertPassword").Label("Cert Password :").Hidden();
    }
};

class TFTPMoreOptionsFrame : public TActionPage {
public:
    TFTPMoreOptionsFrame() : TActionPage("Options")
    {
        Group("FTP options");
        CheckBox("chkPassive", "Passive", &TScript::Passive);
        CheckBox("chkDetailedLogging", "Detailed logging", &TScript::DetailedLogging);
        RadioGroup(&TScript::TransferType, {{"optBinary", "Binary transfer mode", TFtpTransferType::Binary},
                                            {"optAscii", "ASCII transfer mode", TFtpTransferType::Ascii}});
    }
};

class TFTPProxyFrame : public TInternetProxyFrame {
public:
    TFTPProxyFrame()
        : TInternetProxyFrame("FTP Proxy", {.UseProxy = &TScript::UseProxy,
                                            .Server = &TScript::ProxyServer,
                                            .Port = &TScript::ProxyPort,
                                            .User = &TScript::ProxyUsername,
                                            .Password = &TScript::ProxyCookie,
                                            .ProxyType = &TScript::ProxyType})
    {
        setObjectName("FTPProxy");
    }
};

/// One row an item, edited as a clone until the page is written. The grid keeps one row, empty, without items.
class TFTPScriptFrame : public TActionPage {
    enum TColumn { ItemColumn, DescriptionColumn, EnabledColumn };

public:
    TFTPScriptFrame() : TActionPage("Script")
    {
        FGrid = &Grid("grdItems", {},
                      {{"Item", TGridColumn::ReadOnly},
                       {"Description", TGridColumn::ReadOnly},
                       {"Enabled", TGridColumn::ReadOnly}});
        for (const TFtpScriptItemKind& kind : FtpScriptItemKinds())
            FGrid->Button(kind.ButtonName, kind.ButtonCaption, [this, &kind] { AddItem(kind); });
        const auto holdsItem = [this] { return HoldsItemAt(FGrid->Index()); };
        FGrid
            ->Button(
                "btnEdit", "&Edit", [this] { EditItem(); }, holdsItem)
            .Button(
                "btnDelete", "&Delete", [this] { DeleteItem(); }, holdsItem)
            .Button(
                "btnUp", "Up", [this] { MoveItem(-1); }, [this] { return FGrid->Index() > 0; })
            .Button(
                "btnDown", "Down", [this] { MoveItem(1); },
                [this] { return FGrid->Index() >= 0 && FGrid->Index() < FGrid->Count() - 1; })
            .OnDoubleClick([this] { EditItem(); });
        auto* table = static_cast<QTableWidget*>(FGrid->Widget());
        QObject::connect(table, &QTableWidget::cellClicked, table, [this](int row, int column) {
            if (column == EnabledColumn)
                ToggleEnabled(row);
        });
        AfterRead([this] { ReadItems(Subject<TScript>()); });
        AfterWrite([this] { WriteItems(Subject<TScript>()); });
    }

private:
    static QStringList CellsOf(TFTPScriptItem& item)
    {
        const TFtpScriptItemKind& kind = FtpScriptItemKindOf(item);
        return {kind.ItemCell, kind.Description(item), item.Enabled ? "Yes" : "No"};
    }

    void ReadItems(const TScript& action)
    {
        FItems.clear();
        TGridRows rows;
        for (int index = 0; index < action.GetItemCount(); ++index) {
            FItems.push_back(action.GetItems(index)->Clone());
            rows.append(CellsOf(*FItems.back()));
        }
        if (rows.isEmpty())
            rows.append(QStringList(3));
        FGrid->SetRows(rows);
    }

    void WriteItems(TScript& action) const
    {
        action.ClearItems();
        if (FGrid->Row(0).value(ItemColumn).isEmpty())
            return;
        for (const auto& item : FItems)
            action.AddItem(item->Clone());
    }

    bool HoldsItemAt(int row) const
    {
        return row >= 0 && row < int(FItems.size()) && !FGrid->Row(row).value(ItemColumn).isEmpty();
    }

    void AddItem(const TFtpScriptItemKind& kind)
    {
        const bool firstInUse = !FGrid->Row(0).value(ItemColumn).isEmpty();
        const int row = firstInUse ? FGrid->AddRow() : 0;
        FItems.resize(std::size_t(row));
        FItems.push_back(Supports<TFTPScriptItem>(kind.Type->CreateInstance()));
        FGrid->SetRow(row, {kind.NewItemCell, kind.NewDescription, "Yes"});
        FGrid->SetIndex(row);
        if (kind.DialogCaption.isEmpty())
            return;
        if (!EditItem())
            DeleteItem();
    }

    /// False when the dialog was cancelled.
    bool EditItem()
    {
        const int row = FGrid->Index();
        if (!HoldsItemAt(row))
            return false;
        TFTPScriptItem& item = *FItems[std::size_t(row)];
        const TFtpScriptItemKind& kind = FtpScriptItemKindOf(item);
        if (kind.DialogCaption.isEmpty())
            return true;
        TFTPItemEditForm dialog(this, Action() ? RefTo<const IStringExpand>(Action()) : nullptr, kind);
        if (!dialog.EditItem(item))
            return false;
        FGrid->SetRow(row, CellsOf(item));
        return true;
    }

    void DeleteItem()
    {
        const int row = FGrid->Index();
        if (!HoldsItemAt(row))
            return;
        FItems.erase(FItems.begin() + row);
        FGrid->DeleteSelected();
        if (FGrid->Count() == 0)
            FGrid->AddRow(QStringList(3));
    }

    void MoveItem(int step)
    {
        const int from = FGrid->Index();
        const int to = from + step;
        if (!HoldsItemAt(from) || !HoldsItemAt(to))
            return;
        std::swap(FItems[std::size_t(from)], FItems[std::size_t(to)]);
        const QStringList moving = FGrid->Row(from);
        FGrid->SetRow(from, FGrid->Row(to));
        FGrid->SetRow(to, moving);
        FGrid->SetIndex(to);
    }

    /// A click on the "Enabled" cell turns the item on or off at once.
    void ToggleEnabled(int row)
    {
        if (!HoldsItemAt(row))
            return;
        TFTPScriptItem& item = *FItems[std::size_t(row)];
        item.Enabled = !item.Enabled;
        QStringList cells = FGrid->Row(row);
        cells[EnabledColumn] = item.Enabled ? "Yes" : "No";
        FGrid->SetRow(row, cells);
    }

    TGridControl* FGrid = nullptr;
    std::vector<TRef<TFTPScriptItem>> FItems; ///< One for each row that holds an item, in row order.
};

} // namespace

void RegisterFtpScriptPages()
{
    RegisterPages<TFTPAction, TFTPOptionsFrame, TFTPMoreOptionsFrame, TFTPProxyFrame, TFTPScriptFrame>();
}

} // namespace Quillax
