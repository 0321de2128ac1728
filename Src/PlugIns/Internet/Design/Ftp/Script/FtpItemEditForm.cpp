#include "PlugIns/Internet/Design/Ftp/Script/FtpItemEditForm.h"

#include "Platform/Files/Path.h"

#include <QToolButton>

namespace Quillax {

TFTPItemEditForm::TFTPItemEditForm(QWidget* owner, TRef<const IStringExpand> expander, const TFtpScriptItemKind& kind)
    : TFormDialog(kind.DialogCaption, owner), FKind(kind)
{
    SetExpander(std::move(expander));
    const bool hasLocal = !kind.LocalLabel.isEmpty();
    FRemote = &Edit("txtRemote").Label(kind.RemoteLabel).ExpansionHint();
    FLocal = &Edit("txtLocal").Label(hasLocal ? kind.LocalLabel : u"Local file :"_s);
    FLocal->Button([this](const QString& current) { return BrowseLocal(current); }).ButtonHint("Select File");
    FLocal->ExpansionHint();
    if (!hasLocal)
        FLocal->Hidden();
    FIgnoreError = &CheckBox("chkIgnoreError", "Ignore errors");
    FEnabled = &CheckBox("chkEnabled", "Enabled");
    FCompare = &CheckBox("chkCompare", "Compare file size");
    if (!kind.CompareFileSize)
        FCompare->Hidden();
    SetButtonCaptions("Ok", "Cancel");
    HelpContext = 810;
    AddHelpButton();
    if (auto* browse = findChild<QToolButton*>("txtLocalButton"); browse && !kind.LocalBrowse)
        browse->hide();
}

bool TFTPItemEditForm::EditItem(TFTPScriptItem& item)
{
    FRemote->SetText(FKind.Remote(item));
    if (FKind.Local)
        FLocal->SetText(FKind.Local(item));
    FIgnoreError->SetChecked(item.IgnoreError);
    FEnabled->SetChecked(item.Enabled);
    auto* upload = dynamic_cast<TFTPScriptUploadFile*>(&item);
    if (upload)
        FCompare->SetChecked(upload->CompareFileSize);
    if (!ShowModal())
        return false;
    FKind.Remote(item) = FRemote->Text();
    if (FKind.Local)
        FKind.Local(item) = FLocal->Text();
    item.IgnoreError = FIgnoreError->IsChecked();
    item.Enabled = FEnabled->IsChecked();
    if (upload && FKind.CompareFileSize)
        upload->CompareFileSize = FCompare->IsChecked();
    return true;
}

std::optional<QString> TFTPItemEditForm::BrowseLocal(const QString& current)
{
    std::optional<QString> chosen = FilePrompt("Select File", "All Files (*.*)|*.*")(current);
    // A new item is named on the server after its local file.
    if (chosen && FRemote->Text().isEmpty())
        FRemote->SetText(TPath(*chosen).Name());
    return chosen;
}

} // namespace Quillax
