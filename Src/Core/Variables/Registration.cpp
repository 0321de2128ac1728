#include "Core/Variables/Registration.h"

#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Variables/AntiRecursionStack.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/TargetParamValues.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

void RegisterVariableTypes()
{
    TCoreIoCRegister::EnsureRegistered<IVariable, TVariable>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IVariableNameSpace>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQAntiRecursionStack, TJQAntiRecursionStack>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IGlobalVariableNameSpaceManager, TGlobalVariablesNamespaceManager>(
        TLifetime::Singleton);

    TSerializationRegistry::RegisterClasses<TVariable, TTargetParamValue, TTargetParamValueList, TVariableNamespace>();
    const auto unchanged = [](const QString& value) { return value; };
    TSerializationRegistry::RegisterTypeConversion("TBasicType", "TVariableType", unchanged);
    TSerializationRegistry::RegisterTypeConversion("TJQVariableType", "TVariableType", unchanged);
    TSerializationRegistry::RegisterTypeConversion("TJQVariableScope", "TVariableScope", unchanged);
}

} // namespace Quillax
