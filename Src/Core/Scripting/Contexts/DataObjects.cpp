#include "Core/Scripting/Contexts/DataObjects.h"

#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Scripting/Dispatch/Conversions.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Platform/Files/TextFile.h"

namespace Quillax {
namespace {

/// A string list is taken for its text.
void SetFromScript(TProperty& property, const TVariant& value)
{
    property.SetValue(value.IsObject() ? FromScriptValue(value, TypeInfoOf<TStrings>()) : value);
}

class TPropertyWrapper : public TBaseWrapper {
    QUILLAX_CLASS(TPropertyWrapper, TObject);

public:
    explicit TPropertyWrapper(const TRef<TProperty>& property) : TBaseWrapper(property), FProperty(*property) {}

private:
    TProperty& FProperty;
};

void TPropertyWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", [](Self& self) { return self.FProperty.Name; });
    type.Property("PropertyType", [](Self& self) { return self.FProperty.Type; });
    type.Property(
        "Value", [](Self& self) { return self.FProperty.GetValue(); },
        [](Self& self, const TVariant& value) { SetFromScript(self.FProperty, value); });
    type.Property(
        "AsString", [](Self& self) { return self.FProperty.Text; },
        [](Self& self, const QString& text) { self.FProperty.Text = text; });
}

class TPropertyStoreWrapper : public TBaseWrapper {
    QUILLAX_CLASS(TPropertyStoreWrapper, TObject);

public:
    explicit TPropertyStoreWrapper(const TRef<TPropertyStore>& store) : TBaseWrapper(store), FStore(*store) {}

    /// A value named like an operation, such as "Count", hides it.
    TDispID GetIDOfName(const QString& name) override
    {
        const int index = FStore.IndexOf(name);
        return index < 0 ? TBaseWrapper::GetIDOfName(name) : IDOfDynamicMember(index);
    }

protected:
    TVariant GetDynamicMember(int index) override { return At(index)->GetValue(); }
    bool SetDynamicMember(int index, const TVariant& value) override
    {
        SetFromScript(*At(index), value);
        return true;
    }

private:
    TRef<TProperty> At(int index) const
    {
        CheckListIndex(index, FStore.GetCount());
        return FStore.Items()[index];
    }
    TRef<TProperty> Named(const QString& name) const
    {
        if (!FStore.Find(name))
            throw Exception("Property :" + name + " not found");
        return FStore.Find(name);
    }

    TPropertyStore& FStore;
};

void TPropertyStoreWrapper::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", [](Self& self) { return self.FStore.GetCount(); });
    type.Method("Item", &Self::At, {"Index"});
    type.Method("IndexOf", [](Self& self, const QString& name) { return self.FStore.IndexOf(name); }, {"Name"});
    TIndexedPropertyInfo& values = type.Indexed(
        "Values", [](Self& self, const QString& name) { return self.Named(name)->GetValue(); },
        [](Self& self, const QString& name, const TVariant& value) { SetFromScript(*self.Named(name), value); });
    values.IsDefault = true;
}

} // namespace

void RegisterPropertyStoreWrappers(TCoreScriptingService& service)
{
    service.RegisterWrapper<TProperty, TPropertyWrapper>();
    service.RegisterWrapper<TPropertyStore, TPropertyStoreWrapper>();
}

TStringsImpl::TStringsImpl(const TStrings& lines)
    : TStrings_Wrapper(Create<TStringsObject>(std::make_shared<TStrings>(lines)))
{}

void TStringsImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("LoadFromFile", &Self::LoadFromFile, {"FileName"});
}

void TStringsImpl::LoadFromFile(const QString& fileName)
{
    List.SetText(ReadAllText(fileName));
}

void TVariablesList::Describe(TClassBuilder<Self>& type)
{
    type.Property("Count", [](Self& self) { return self.FNames.Count(); });
    type.Indexed("Item", [](Self& self, int index) { return self.FNames[index]; }).IsDefault = true;
}

void TFileReaderImpl::Describe(TClassBuilder<Self>& type)
{
    type.Method("Open", &Self::Open, {"FileName"});
    type.Method("ReadLine", &Self::ReadLine);
    type.Property("EOF", &Self::GetEOF);
    type.Method("Close", &Self::Close);
}

void TFileReaderImpl::Open(const QString& fileName)
{
    Close();
    FText = ReadAllText(fileName);
    FPosition = 0;
}

QString TFileReaderImpl::ReadLine()
{
    if (GetEOF())
        throw Exception(FText ? "Read beyond the end of the file" : "No file is open");
    const QStringView rest = QStringView(*FText).mid(FPosition);
    const qsizetype length =
        std::ranges::find_if(rest, [](QChar c) { return c == u'\r' || c == u'\n'; }) - rest.begin();
    FPosition += length + (rest.mid(length).startsWith(CRLF) ? 2 : 1);
    return rest.left(length).toString();
}

} // namespace Quillax
