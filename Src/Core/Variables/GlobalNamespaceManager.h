#pragma once

#include "Core/Interfaces/Forward.h"

#include <QStringList>

#include <mutex>

namespace Quillax {

/// Owns the two process-wide namespaces, "Application" and "Environment". A project runs below clones of them.
class IGlobalVariableNameSpaceManager : public virtual IInterface {
public:
    virtual TRef<IVariableNameSpace> GetSystemVariableNamespace() const = 0;
    virtual TRef<IVariableNameSpace> GetEnvironmentVariableNamespace() const = 0;
    /// Fills the namespace with the environment as it was at the start, and restores those values in the environment.
    virtual void ReloadEnvironmentVariables(IVariableNameSpace& variableNameSpace) = 0;
    /// Fills the namespace with clones of the system variables.
    virtual void ReloadSystemVariables(IVariableNameSpace& variableNameSpace) = 0;
    /// For callers that change the global namespaces while others may read them. Re-entrant.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

class TGlobalVariablesNamespaceManager : public TObject, public IGlobalVariableNameSpaceManager {
public:
    TGlobalVariablesNamespaceManager();

    TRef<IVariableNameSpace> GetSystemVariableNamespace() const override { return FSystemVariables; }
    TRef<IVariableNameSpace> GetEnvironmentVariableNamespace() const override { return FEnvironmentVariables; }
    void ReloadEnvironmentVariables(IVariableNameSpace& variableNameSpace) override;
    void ReloadSystemVariables(IVariableNameSpace& variableNameSpace) override;
    void Lock() override { FLock.lock(); }
    void Unlock() override { FLock.unlock(); }

private:
    void FillEnvironmentNamespace();
    void CreateSystemVariables();

    const std::vector<std::pair<QString, QString>> FEnvironmentStartValues;
    const TRef<IVariableNameSpace> FEnvironmentVariables;
    const TRef<IVariableNameSpace> FSystemVariables;
    std::recursive_mutex FLock;
};

struct TCoreGlobalVariableNamespaceManager {
    /// The one manager. The first call takes the start values from the environment.
    static TRef<IGlobalVariableNameSpaceManager> Service();
};

/// Whether the name is that of a system variable that users may not redefine.
bool IsProtectedVariable(const QString& name);
/// Whether expressions use the name for a namespace.
bool IsReservedWord(const QString& name);

} // namespace Quillax
