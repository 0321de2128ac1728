#include "Core/Scripting/Dispatch/ClassInfoCache.h"

#include "Core/Object/IoC.h"
#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

TScriptTypeInfo TypeOf(const TTypeInfo& type)
{
    switch (type.Kind) {
        using enum TTypeKind;
    case Boolean:
    case Integer:
    case Enumeration:
        return {"Int32"};
    case Char:
        return {"Char"};
    case Float:
    case DateTime:
        return {"Double"};
    case Set:
        return {"Byte"};
    case String:
        return {"String"};
    case Strings:
    case Object:
        // Only the name tells an interface from a class.
        return type.Name.startsWith(u'I') ? TScriptTypeInfo{"Object"} : TScriptTypeInfo{type.Name, true};
    default:
        return {"Object"};
    }
}

TScriptMethodInfo MethodOf(const TMethodInfo& method)
{
    TScriptMethodInfo info{method.Name};
    if (method.IsVariadic)
        info.Parameters.push_back({"Args", {"Object"}});
    else
        for (const TParameterInfo& parameter : method.Parameters)
            info.Parameters.push_back({parameter.Name, TypeOf(parameter.Type)});
    if (method.Result.Kind != TTypeKind::Void)
        info.ReturnType = TypeOf(method.Result);
    return info;
}

TScriptClassInfo ClassOf(const TClassInfo& type)
{
    TScriptClassInfo info{&type};
    for (const TMethodInfo* method : type.Methods)
        info.Methods.push_back(MethodOf(*method));
    for (const TPropertyInfo* property : type.Properties)
        if (property->IsScriptable)
            info.Properties.push_back(
                {property->Name, TypeOf(property->Type), property->CanRead(), property->CanWrite()});
    for (const TIndexedPropertyInfo* indexed : type.IndexedProperties)
        if (indexed->IsDefault)
            info.DefaultPropertyName = indexed->Name;
    return info;
}

} // namespace

QString TScriptPropertyInfo::ToString() const
{
    return "Property " + Name + " : " + Type.Name + ';';
}

QString TScriptParameterInfo::ToString() const
{
    return "const " + Name + " : " + Type.Name;
}

QString TScriptMethodInfo::ToString() const
{
    QStringList parameters;
    for (const TScriptParameterInfo& parameter : Parameters)
        parameters.append(parameter.ToString());
    const QString signature = parameters.isEmpty() ? Name : Name + '(' + parameters.join(", ") + ')';
    return ReturnType ? "function " + signature + " : " + ReturnType->Name + ';' : "procedure " + signature + ';';
}

QString TScriptClassInfo::ToString() const
{
    QStringList lines{"type", ' ' + Class->Name + " = class", " public"};
    for (const TScriptMethodInfo& method : Methods)
        lines.append("  " + method.ToString());
    lines.append(" published");
    for (const TScriptPropertyInfo& property : Properties)
        lines.append("  " + property.ToString());
    lines.append(" end;");
    return lines.join(CRLF) + CRLF;
}

TRef<const TScriptClassInfo> TClassInfoCache::GetClassInfo(const TClassInfo* type)
{
    if (!type)
        return nullptr;
    const std::lock_guard lock(FMutex);
    auto& entry = FEntries[type];
    if (!entry)
        entry = std::make_shared<TScriptClassInfo>(ClassOf(*type));
    return entry;
}

void TClassInfoCache::RemoveClassInfo(const TClassInfo* type)
{
    const std::lock_guard lock(FMutex);
    FEntries.erase(type);
}

TRef<IClassInfoCache> ClassInfoCache()
{
    return TCoreIoC::Resolve<IClassInfoCache>();
}

} // namespace Quillax
