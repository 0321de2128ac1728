#include "Core/Actions/FlowControl/ProjectParameters.h"

namespace Quillax {

void TProjectParameter::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("projectparameter");
    type.Property("Name", &Self::Name);
    type.Property("Value", &Self::FLines).NotStored();
    type.Property("StrValue", &Self::Value);
    type.Property("OutOutVariableName", &Self::OutVariableName);
}

void TProjectParameter::Assign(const TProjectParameter& source)
{
    Name = source.Name;
    Value = source.Value;
    OutVariableName = source.OutVariableName;
}

void TProjectParameter::Loaded()
{
    if (Value.isEmpty())
        Value = FLines.Join(CRLF);
}

void TProjectParameterCollection::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("projectparametercollection").Children(&Self::FItems);
}

TRef<IProjectParameter> TProjectParameterCollection::GetParamByIndex(int index) const
{
    return index >= 0 && index < Count() ? FItems[index] : nullptr;
}

void TProjectParameterCollection::SetParamByIndex(int index, const TRef<IProjectParameter>& parameter)
{
    CheckListIndex(index, Count());
    FItems[index] = parameter;
}

void TProjectParameterCollection::Add(const QString& name, const QString& value, const QString& outVariableName)
{
    const auto parameter = Create<TProjectParameter>();
    parameter->Name = name;
    parameter->Value = value;
    parameter->OutVariableName = outVariableName;
    Add(parameter);
}

void TProjectParameterCollection::Assign(const TProjectParameterCollection& source)
{
    const auto originals = source.FItems;
    Clear();
    for (const auto& original : originals)
        FItems.emplace_back(Create<TProjectParameter>())->Assign(*original);
}

TStrings TProjectParameterCollection::ToLines() const
{
    TStrings lines;
    for (const auto& parameter : FItems)
        lines.AddPair(parameter->Name, parameter->Value);
    return lines;
}

void TProjectParameterCollection::AddLines(const TStrings& lines)
{
    for (const QString& line : lines) {
        if (const auto equals = line.indexOf(u'='); equals >= 0)
            Add(line.left(equals), line.mid(equals + 1));
        else if (!FItems.empty())
            FItems.back()->Value = line;
    }
}

} // namespace Quillax
