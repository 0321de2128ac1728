#pragma once

#include "Core/Application/Application.h"
#include "Core/Process/ReturnCodes.h"
#include "Runner/Arguments.h"
#include "Runner/CoreSession.h"

namespace Quillax {

/// The project that the arguments name, loaded and with its variables set. Failures raise `EHostError`.
class TOpenProject {
public:
    TOpenProject(const TArguments& arguments, const TCoreSession& core);

    /// Does what the arguments ask: validates, saves or runs.
    TReturnCode Process();

private:
    void Load();
    void PrepareVariables();
    void Assign(const TArguments::TAssignment& assignment);
    QStringList ChosenTargetIDs() const;
    void Validate() const;
    void SaveAs();
    TReturnCode Run(const QStringList& targetIDs);
    void ExportLog();
    void StoreProjectInfo();
    [[noreturn]] void Fail(TReturnCode code, const QString& message) const;

    const TArguments& FArguments;
    const TCoreSession& FCore;
    const TRef<TJQApplication> FApplication = Create<TJQApplication>(true);
};

} // namespace Quillax
