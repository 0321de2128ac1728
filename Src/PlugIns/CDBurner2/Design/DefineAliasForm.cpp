/*
 * Asks for an alias and one of the drives found by a scan, which runs once, while the form is
 * being built. The checks keep the form from being accepted until both are given, and the caller
 * then reads `Alias` and `Burner`.
 */
#include "PlugIns/CDBurner2/Design/DefineAliasForm.h"

#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/System/HostDialogs.h"

#include <QApplication>

namespace Quillax {

namespace {

QStringList ScanDrives()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList lines;
    try {
        // This text is also what `Burner` returns and `Initialise` looks up, so a change of its
        // format would stop stored burners from matching.
        for (const TDriveInfo& drive : DiscKit().ScanDrives())
            lines << drive.Address + ' ' + drive.ProductId.trimmed();
    } catch (const Exception& error) {
        // Each override needs its own restore, and this one comes before the message so that it
        // does not appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        ShowMessage("Error getting drive list : " + error.Message() + "\r\nCheck that IMAPI2 is installed!");
        return {};
    }
    QApplication::restoreOverrideCursor();
    return lines;
}

} // namespace

TDefineAliasForm::TDefineAliasForm(QWidget* owner) : TFormDialog("Define Alias for CD Burner", owner)
{
    FDrives = ScanDrives();
    FBurners = &DropDown("cbCDBurners", {}, FDrives).LabelAbove("Available CD/DVD Burners");
    FAlias = &Edit("edtAlias").LabelAbove("Alias");
    FBurners->SetIndex(-1);
    Check([this] { return FDrives.isEmpty() ? "No CD Burners were found on this computer." : ""; },
          TMessageIcon::Error);
    // An alias without a burner would end the list of aliases when the options are loaded.
    Check([this] { return FBurners->Index() < 0 ? "Please select a CD/DVD burner." : ""; }, TMessageIcon::Error);
    Check([this] { return FAlias->Text().isEmpty() ? "Please define an alias for the selected drive." : ""; },
          TMessageIcon::Error);
    // The options page keeps each pair as "alias [burner]" and splits it at the first "[".
    Check(
        [this] {
            const QString alias = FAlias->Text();
            return alias.contains(u'[') || alias.contains(u']') ? "Please don't use the characters [ or ]" : "";
        },
        TMessageIcon::Error);
}

void TDefineAliasForm::Initialise(const QString& alias, const QString& burner)
{
    // A burner that the scan did not find gives -1, which leaves nothing selected.
    FBurners->SetIndex(int(FDrives.indexOf(burner)));
    FAlias->SetText(alias);
}

QString TDefineAliasForm::Alias() const
{
    return FAlias->Text();
}

QString TDefineAliasForm::Burner() const
{
    return FBurners->Index() < 0 ? QString() : FBurners->Text();
}

} // namespace Quillax
