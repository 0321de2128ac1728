/*
 * Lets a property inspector show and change one property of a component as text, through a host
 * dialog or from a list of choices. The editors differ in how they obtain a value; the base
 * `SetValue` is what writes it.
 */
#include "Core/ActionBase/DesignSupport/PropertyEditor.h"

#include "Core/Interfaces/StringExpand.h"
#include "Core/Object/PropertyText.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/HostDialogs.h"

namespace Quillax {

TJQShowActionPropertiesMethod JQShowActionPropertiesMethod;

void TPropertyEditor::Attach(TRef<TObject> component, const TPropertyInfo& property)
{
    // `property` is kept by address, so it must outlive the editor's use of it.
    FComponent = std::move(component);
    FProperty = &property;
}

QString TPropertyEditor::GetValue() const
{
    const QString value = GetPropAsString(*FComponent, *FProperty);
    // Eight stars whatever the length; an empty value stays visibly empty.
    return FProperty->IsMasked && !value.isEmpty() ? QString(8, u'*') : value;
}

void TPropertyEditor::SetValue(const QString& value)
{
    SetPropAsString(*FComponent, *FProperty, value);
}

void TFileNameEdit::Edit()
{
    TFileRequest request;
    request.Title = GetTitle();
    request.FileName = GetValue();
    request.Folder = ExtractFilePath(request.FileName);
    request.Filter = GetFilter();
    request.DefaultExtension = GetDefaultExtension();
    request.ForSaving = IsForSaving();
    // Without a choice the property is left alone.
    if (const auto choice = HostDialogs()->ChooseFile(request))
        SetValue(choice->Files.value(0));
}

void TSelectDirectoryEditor::Edit()
{
    if (const auto folder = HostDialogs()->ChooseFolder(GetTitle(), GetValue()))
        SetValue(*folder);
}

void TShowActionPropertiesEditor::Edit()
{
    // Calling an empty `std::function` would throw.
    if (JQShowActionPropertiesMethod)
        JQShowActionPropertiesMethod(GetPage());
}

QStringList TVariablesListPropertyEditor::GetValues() const
{
    const auto expander = Supports<IStringExpand>(GetComponent());
    return expander ? expander->GetVariablesList(true) : QStringList();
}

void TVariablesListPropertyEditor::SetValue(const QString& value)
{
    const QStringList names = GetValues();
    // A match keeps the casing that was typed. With `Count` and `Path` on offer, `count` is stored
    // as typed and `Foo` becomes `Count`; with no names, the property is set to an empty text.
    TPropertyEditor::SetValue(names.contains(value, Qt::CaseInsensitive) ? value : names.value(0));
}

} // namespace Quillax
