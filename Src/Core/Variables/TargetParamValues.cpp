#include "Core/Variables/TargetParamValues.h"

#include "Platform/Text/LibraryErrors.h"

#include <algorithm>

namespace Quillax {

void TTargetParamValue::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.argvalue");
    type.Property("VariableName", &Self::VariableName);
    type.Property("Value", &Self::Value);
    type.Property("OutVariableName", &Self::OutVariableName);
}

void TTargetParamValueList::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.argvalues").Children(&Self::FList);
}

TRef<ITargetParamValue> TTargetParamValueList::GetParameterValueItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EArgumentOutOfRangeException(LibraryErrors::ArgumentOutOfRange);
    return FList[index];
}

int TTargetParamValueList::IndexOfName(const QString& name) const
{
    const auto found = std::ranges::find(FList, name, &TTargetParamValue::VariableName);
    return found != FList.end() ? int(found - FList.begin()) : -1;
}

TRef<ITargetParamValue> TTargetParamValueList::AddParamValue(const QString& name, const QString& value)
{
    const auto item = Create<TTargetParamValue>();
    item->VariableName = name;
    item->Value = value;
    Add(item);
    return item;
}

void TTargetParamValueList::Remove(const TRef<ITargetParamValue>& item)
{
    if (const auto found = std::ranges::find(FList, item); found != FList.end())
        FList.erase(found);
}

} // namespace Quillax
