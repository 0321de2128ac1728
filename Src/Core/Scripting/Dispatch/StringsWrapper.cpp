#include "Core/Scripting/Dispatch/StringsWrapper.h"

#include "Core/Scripting/Dispatch/ScriptingService.h"

namespace Quillax {
namespace {

using TWrapper = TStrings_Wrapper&;
using TText = const QString&;

class TStringListClass : public TObject {
    QUILLAX_CLASS(TStringListClass, TObject);
};

void TStringListClass::Describe(TClassBuilder<Self>& type)
{
    type.Method("Create", [](Self&) { return TStrings(); });
}

template <class TGetter, class TSetter>
void ListProperty(TClassBuilder<TStrings_Wrapper>& type, const QString& name, TGetter get, TSetter set)
{
    type.Property(
        name, [get](TWrapper self) { return (self.List.*get)(); },
        [set](TWrapper self, TText text) { (self.List.*set)(text); });
}

template <class TValue>
void ListSetting(TClassBuilder<TStrings_Wrapper>& type, const QString& name, TValue TStrings::*setting)
{
    type.Property(
        name, [setting](TWrapper self) { return self.List.*setting; },
        [setting](TWrapper self, const TValue& value) { self.List.*setting = value; });
}

void DescribeIndexedProperties(TClassBuilder<TStrings_Wrapper>& type)
{
    TIndexedPropertyInfo& strings = type.Indexed(
        "Strings", [](TWrapper self, int index) { return self.List[index]; },
        [](TWrapper self, int index, TText line) { self.List.Set(index, line); });
    strings.IsDefault = true;
    type.Indexed(
        "Values", [](TWrapper self, TText name) { return self.List.Value(name); },
        [](TWrapper self, TText name, TText value) { self.List.SetValue(name, value); });
    type.Indexed(
        "Names", [](TWrapper self, int index) { return self.List.Name(index); }, [](TWrapper, int, TText) {});
    type.Indexed(
        "ValueFromIndex", [](TWrapper self, int index) { return self.List.ValueFromIndex(index); },
        [](TWrapper self, int index, TText value) { self.List.SetValueFromIndex(index, value); });
}

} // namespace

void TStrings_Wrapper::Describe(TClassBuilder<Self>& type)
{
    ListProperty(type, "Text", &TStrings::Text, &TStrings::SetText);
    ListProperty(type, "DelimitedText", &TStrings::DelimitedText, &TStrings::SetDelimitedText);
    ListProperty(type, "CommaText", &TStrings::CommaText, &TStrings::SetCommaText);
    ListSetting(type, "Delimiter", &TStrings::Delimiter);
    ListSetting(type, "LineBreak", &TStrings::LineBreak);
    ListSetting(type, "QuoteChar", &TStrings::QuoteChar);
    ListSetting(type, "NameValueSeparator", &TStrings::NameValueSeparator);
    type.Property("Count", [](TWrapper self) { return self.List.Count(); });

    type.Method("Add", [](TWrapper self, TText line) { return self.List.Add(line); }, {"S"});
    type.Method("IndexOf", [](TWrapper self, TText line) { return self.List.IndexOf(line); }, {"S"});
    type.Method("IndexOfName", [](TWrapper self, TText name) { return self.List.IndexOfName(name); }, {"Name"});
    type.Method("Clear", [](TWrapper self) { self.List.Clear(); });
    type.Method("Delete", [](TWrapper self, int index) { self.List.Delete(index); }, {"Index"});
    type.Method("Insert", [](TWrapper self, int index, TText line) { self.List.Insert(index, line); }, {"Index", "S"});
    DescribeIndexedProperties(type);
}

void RegisterStringsWrapper(TCoreScriptingService& service)
{
    service.RegisterWrapper<TStringsObject, TStrings_Wrapper>();
    for (const char* name : {"TStringList", "TStrings"})
        service.RegisterClass(name, Create<TStringListClass>());
}

} // namespace Quillax
