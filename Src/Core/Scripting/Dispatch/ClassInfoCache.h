#pragma once

// What a host with types of its own, such as .NET, is told about the members of a class.

#include "Platform/Reflection/ClassInfo.h"

#include <mutex>

namespace Quillax {

struct TScriptTypeInfo {
    /// "Int32", "Char", "Double", "Byte", "String", "Object" or the name of a class.
    QString Name;
    bool IsClass = false;
};

struct TScriptPropertyInfo {
    QString Name;
    TScriptTypeInfo Type;
    bool CanGet = false;
    bool CanSet = false;

    QString ToString() const;
};

/// Every parameter of a described method is an in-parameter.
struct TScriptParameterInfo {
    QString Name;
    TScriptTypeInfo Type;

    QString ToString() const;
};

struct TScriptMethodInfo {
    QString Name;
    /// One "Object" for a method that takes any number of arguments.
    std::vector<TScriptParameterInfo> Parameters;
    std::optional<TScriptTypeInfo> ReturnType;

    QString ToString() const;
};

struct TScriptClassInfo {
    const TClassInfo* Class = nullptr;
    std::vector<TScriptMethodInfo> Methods;
    std::vector<TScriptPropertyInfo> Properties;
    QString DefaultPropertyName;

    QString ToString() const;
};

/// Safe on any thread.
class TClassInfoCache : public TObject {
public:
    /// Null for null. For an object that has a wrapper class, ask for the class of its wrapper.
    TRef<const TScriptClassInfo> GetClassInfo(const TClassInfo* type);
    void RemoveClassInfo(const TClassInfo* type);

private:
    std::mutex FMutex;
    std::unordered_map<const TClassInfo*, TRef<const TScriptClassInfo>> FEntries;
};

using IClassInfoCache = TClassInfoCache;

TRef<IClassInfoCache> ClassInfoCache();

} // namespace Quillax
