#include "Forms/Design/CheckListDialog.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

QString CaptionOf(const TStrings& list, int index)
{
    const QString value = list.ValueFromIndex(index);
    return value.left(std::max<qsizetype>(value.size() - 2, 0));
}

} // namespace

TJQCheckListDialog::TJQCheckListDialog(QWidget* owner, const QString& caption, int helpContext,
                                       const TStrings& defaults, const TStrings& changed)
    : TFormDialog(caption, owner), FDefaults(defaults), FSettings(CheckList("clSettings"))
{
    setMinimumSize(545, 300);
    HelpContext = helpContext;
    SetButtonCaptions("&OK", "&Cancel");
    AddHelpButton("&Help");
    AddDialogButton("btnDefaults", "&Defaults", [this] { LoadStrings(FDefaults); });
    LoadStrings(defaults);
    ApplyChanged(changed);
}

void TJQCheckListDialog::LoadStrings(const TStrings& list)
{
    QStringList captions;
    for (int index = 0; index < list.Count(); ++index)
        captions << CaptionOf(list, index);
    FSettings.SetItems(captions);
    for (int index = 0; index < list.Count(); ++index)
        FSettings.SetChecked(index, list.ValueFromIndex(index).endsWith(u"|1"));
}

void TJQCheckListDialog::ApplyChanged(const TStrings& changes)
{
    for (int line = 0; line < changes.Count(); ++line)
        if (const int index = FDefaults.IndexOfName(changes.Name(line)); index >= 0)
            FSettings.SetChecked(index,
                                 TryStrToBool(changes.ValueFromIndex(line)).value_or(!FSettings.IsChecked(index)));
}

TStrings TJQCheckListDialog::GetChanged() const
{
    TStrings changed;
    for (int index = 0; index < FDefaults.Count(); ++index)
        if (const bool isOn = FSettings.IsChecked(index); isOn != FDefaults[index].endsWith(u'1'))
            changed.AddPair(FDefaults.Name(index), isOn ? "1" : "0");
    return changed;
}

TStrings TJQCheckListDialog::GetList() const
{
    TStrings list;
    for (int index = 0; index < FDefaults.Count(); ++index)
        list.AddPair(FDefaults.Name(index), CaptionOf(FDefaults, index) + (FSettings.IsChecked(index) ? "|1" : "|0"));
    return list;
}

bool DisplayCheckListForm(QWidget* owner, const QString& caption, int helpContext, const TStrings& defaults,
                          TStrings& changed)
{
    TJQCheckListDialog dialog(owner, caption, helpContext, defaults, changed);
    if (!dialog.ShowModal())
        return false;
    changed = dialog.GetChanged();
    return true;
}

} // namespace Quillax
