#include "Core/Scripting/Dispatch/ScriptingService.h"

#include "Core/Object/DeferredRegistrations.h"
#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {
namespace {

void AddUnlessPresent(TDispatchWrapperData::TNamedObjects& objects, const QString& name, TRef<IDispatch> object)
{
    if (std::ranges::none_of(objects, [&](const auto& each) { return each.first == name; }))
        objects.emplace_back(name, std::move(object));
}

} // namespace

int TNamedValues::IndexOf(const QString& name) const
{
    const auto found = FIndexes.find(name);
    return found == FIndexes.end() ? -1 : found->second;
}

void TNamedValues::Set(const QString& name, const TVariant& value)
{
    const auto [entry, isNew] = FIndexes.emplace(name, int(FEntries.size()));
    if (isNew)
        FEntries.emplace_back(name, value);
    else
        FEntries[entry->second].second = value;
}

TRef<TCoreScriptingService> TCoreScriptingService::Instance()
{
    return RefTo(&As<TCoreScriptingService>(*CoreScriptingService()));
}

TVariant TCoreScriptingService::GetDispatchWrapper(const TRef<TObject>& object)
{
    auto itself = Supports<IDispatch>(object);
    return itself ? TVariant(std::move(itself)) : GetDispatchWrapper2(object);
}

TVariant TCoreScriptingService::GetDispatchWrapper2(const TRef<TObject>& object)
{
    if (!object)
        return TVariant::Nothing();
    // The wrapper classes are those of the core: a package's object has its package loaded.
    const auto data = Snapshot();
    const TObject& wrapped = *object;
    const auto special = data->WrapperClasses.find(typeid(wrapped));
    return special == data->WrapperClasses.end() ? Create<TDispatchWrapper>(object) : special->second(object);
}

TRef<TObject> TCoreScriptingService::ObjectFromVar(const TVariant& value)
{
    const auto wrapper = value.IsObject() ? Supports<TDispatchWrapper>(value.ToObject()) : nullptr;
    return wrapper ? wrapper->GetObject() : nullptr;
}

void TCoreScriptingService::RegisterConstant(const QString& name, const TVariant& value)
{
    Change([&](TDispatchWrapperData& data) { data.Constants.Set(name, value); });
}

void TCoreScriptingService::RegisterEnumConstants(const TEnumInfo& type)
{
    for (int ordinal = 0; ordinal < type.Count(); ++ordinal)
        RegisterConstant(type.NameOf(ordinal), ordinal);
}

void TCoreScriptingService::RegisterSetConstants(const TEnumInfo& elementType)
{
    for (int ordinal = 0; ordinal < elementType.Count(); ++ordinal)
        RegisterConstant(elementType.NameOf(ordinal), int(1U << ordinal % 32));
}

void TCoreScriptingService::RegisterGlobalWrapper(const TClassInfo& type)
{
    const auto functions = GetDispatchWrapper(type.CreateInstance()).ToDispatch();
    Change([&](TDispatchWrapperData& data) { AddUnlessPresent(data.GlobalWrappers, type.Name, functions); });
}

void TCoreScriptingService::RegisterGlobalObject(const QString& name, const TVariant& object)
{
    const auto shown = ToScriptValue(object).ToDispatch();
    Change([&](TDispatchWrapperData& data) { AddUnlessPresent(data.GlobalObjects, name, shown); });
}

void TCoreScriptingService::RegisterClass(const QString& name, const TRef<TObject>& classMembers)
{
    const TVariant shown = GetDispatchWrapper(classMembers);
    Change([&](TDispatchWrapperData& data) {
        if (data.Classes.IndexOf(name) < 0)
            data.Classes.Set(name, shown);
    });
}

void TCoreScriptingService::RegisterWrapper(const std::type_info& type, TDispatchWrapperData::TWrapperFactory factory)
{
    Change([&](TDispatchWrapperData& data) { data.WrapperClasses.emplace(type, factory); });
}

TRef<const TDispatchWrapperData> TCoreScriptingService::Data() const
{
    // Scripts see the constants and classes of every package.
    CompleteDeferredRegistrations();
    return Snapshot();
}

TRef<const TDispatchWrapperData> TCoreScriptingService::Snapshot() const
{
    const std::lock_guard lock(FMutex);
    FIsShared = true;
    return FData;
}

void TCoreScriptingService::Cleanup()
{
    Change([](TDispatchWrapperData& data) { data = {}; });
}

void TCoreScriptingService::Change(const std::function<void(TDispatchWrapperData&)>& change)
{
    const std::lock_guard lock(FMutex);
    if (std::exchange(FIsShared, false))
        FData = std::make_shared<TDispatchWrapperData>(*FData);
    change(*FData);
}

TVariant ToScriptValue(const TVariant& value)
{
    if (value.Type() != VT_UNKNOWN)
        return value.Value();
    return CoreScriptingService()->GetDispatchWrapper(Supports<TObject>(value.ToObject()));
}

} // namespace Quillax
