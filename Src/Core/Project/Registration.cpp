#include "Core/Project/Registration.h"

#include "Core/Object/IoC.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/GlobalScript.h"
#include "Core/Project/Project.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Project/TargetParameters.h"

namespace Quillax {

void RegisterProjectTypes()
{
    TSerializationRegistry::RegisterClasses<TRootAction, TTarget, TTargetCollection, TTargetParameter,
                                            TTargetParametersCollection, TTargetDependency, TTargetDependencies,
                                            TJQProject, TJQProjectGlobalScript>();
    TSerializationRegistry::RegisterTypeConversion("TJQActionListParamType", "TTargetParamType",
                                                   [](const QString& value) { return value; });
    TCoreIoCRegister::EnsureRegistered<ITargetCollection>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<ITarget>(TLifetime::Transient);
    TCoreIoCRegister::EnsureRegistered<IJQProject, TJQProject>(TLifetime::Transient);
}

} // namespace Quillax
