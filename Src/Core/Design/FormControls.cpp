// The functions of `TFormBuilder` that add a control.

#include "Core/Design/FormBuilder.h"

namespace Quillax {

TPanelControl& TFormBuilder::Group(const QString& caption, const QString& name)
{
    FOpenPanel = nullptr;
    auto& group = Add<TPanelControl>(name, caption);
    FOpenPanel = &group;
    return group;
}

TPanelControl& TFormBuilder::Panel(const QString& name)
{
    auto& panel = Add<TPanelControl>(name, std::nullopt);
    FOpenPanel = &panel;
    return panel;
}

void TFormBuilder::EndPanel()
{
    if (FOpenPanel)
        FOpenPanel = FOpenPanel->FParent;
}

TLabelControl& TFormBuilder::Note(const QString& text, const QString& name)
{
    return Add<TLabelControl>(name, text);
}

TLabelControl& TFormBuilder::LiveLabel(const QString& name, TTextSource text)
{
    return Note({}, name).CaptionFrom(std::move(text));
}

TButtonControl& TFormBuilder::Button(const QString& name, const QString& caption, TFormHandler run)
{
    return Add<TButtonControl>(name, caption, std::move(run));
}

TButtonControl& TFormBuilder::MenuButton(const QString& name, const QString& caption, std::vector<TFormMenuItem> items)
{
    return Add<TButtonControl>(name, caption, std::move(items));
}

TWidgetControl& TFormBuilder::Custom(const QString& name, QWidget* widget)
{
    return Add<TWidgetControl>(name, widget);
}

TEditControl& TFormBuilder::Edit(const QString& name, const TTextBinding& binding)
{
    return Add<TEditControl>(name, binding);
}

TEditControl& TFormBuilder::FileEdit(const QString& name, const TTextBinding& binding, const QString& title,
                                     const QString& filter, const QString& defaultExt)
{
    return Edit(name, binding).Open(title, filter, defaultExt);
}

TEditControl& TFormBuilder::FolderEdit(const QString& name, const TTextBinding& binding, const QString& title)
{
    return Edit(name, binding).Folder(title);
}

TEditControl& TFormBuilder::Password(const QString& name, const TTextBinding& binding)
{
    return Edit(name, binding).Masked();
}

TMemoControl& TFormBuilder::Memo(const QString& name, const TTextBinding& binding)
{
    return Add<TMemoControl>(name, binding);
}

TSpinControl& TFormBuilder::SpinEdit(const QString& name, const TNumberBinding& binding, std::int64_t least,
                                     std::int64_t most)
{
    return Add<TSpinControl>(name, binding, least, most);
}

TDateControl& TFormBuilder::DateEdit(const QString& name, const TDateBinding& binding)
{
    return Add<TDateControl>(name, binding, TDateControl::TStyle::Date);
}

TDateControl& TFormBuilder::Calendar(const QString& name, const TDateBinding& binding)
{
    return Add<TDateControl>(name, binding, TDateControl::TStyle::Calendar);
}

TDateControl& TFormBuilder::TimeEdit(const QString& name, const TDateBinding& binding)
{
    return Add<TDateControl>(name, binding, TDateControl::TStyle::Time);
}

TCheckControl& TFormBuilder::CheckBox(const QString& name, const QString& caption, const TFlagBinding& binding)
{
    return Add<TCheckControl>(name, caption, binding);
}

TCheckControl& TFormBuilder::ThreeStateBox(const QString& name, const QString& caption, const TFlagBinding& on,
                                           const TFlagBinding& off)
{
    return Add<TCheckControl>(name, caption, on, off);
}

TRadioGroup& TFormBuilder::RadioGroup(const TAnyBinding& binding, const std::vector<TRadioItem>& items)
{
    auto& group = Add<TRadioGroup>(binding);
    for (const TRadioItem& item : items)
        group.Add(item.Name, item.Caption, item.Value);
    return group;
}

TComboControl& TFormBuilder::DropDown(const QString& name, const TAnyBinding& binding, const QStringList& items)
{
    return Add<TComboControl>(name, binding, items, false);
}

TComboControl& TFormBuilder::ComboBox(const QString& name, const TTextBinding& binding, const QStringList& items)
{
    return Add<TComboControl>(name, binding, items, true);
}

TComboControl& TFormBuilder::VariablePicker(const QString& name, const TTextBinding& binding,
                                            const TVariableChoice& choice)
{
    return DropDown(name, binding).ItemsFrom([this, choice] {
        return QStringList(choice.EmptyEntry, QString()) + VariableNames(choice);
    });
}

TComboControl& TFormBuilder::FileSetPicker(const QString& name, const TTextBinding& binding, bool emptyEntry)
{
    return DropDown(name, binding).ItemsFrom([=] { return QStringList(emptyEntry, QString()) + FileSetNames(); });
}

TListControl& TFormBuilder::ListBox(const QString& name, const TTextBinding& binding)
{
    return Add<TListControl>(name, binding);
}

TCheckListControl& TFormBuilder::CheckList(const QString& name, const TTextBinding& binding, TItemSource items)
{
    return Add<TCheckListControl>(name, binding, std::move(items));
}

TGridControl& TFormBuilder::Grid(const QString& name, const TRowsBinding& binding, std::vector<TGridColumn> columns)
{
    return Add<TGridControl>(name, binding, std::move(columns));
}

} // namespace Quillax
