#pragma once

#include "Core/Actions/Custom/BaseUserAction.h"
#include "Core/Process/Process.h"
#include "Platform/Text/CodePage.h"

namespace Quillax {

/// One execution of a user-defined action that runs a program: asks the code how, starts the program, hands its output
/// over and has the code judge the exit code.
class TProgramRun : private IStdIOCallback {
public:
    TProgramRun(TJQBaseUserAction& action, const TBackEndRules& rules, ICustomExecuteAction& code,
                ICustomActionExecuteContext& context);
    virtual ~TProgramRun() = default;

    /// Preset for the code, and afterwards as it has left them.
    TProgramFlags Flags;

    /// The code may change `environment` until the program starts. `timedOut` is set before the code judges.
    bool Execute(const TCustomEnvironmentBlock& environment, bool& timedOut);

private:
    bool Prepare(TCommandLine& commandLine);
    bool Locate();
    TRef<IProcess> NewProcess(const TCommandLine& commandLine, const TCustomEnvironmentBlock& environment);
    void ChooseEncoding(IProcess& process);
    QString Decoded(const QString& output);
    int Run(IProcess& process);
    bool RunAndJudge(IProcess& process, bool& timedOut);

    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;

    TJQBaseUserAction& FAction;
    const TBackEndRules& FRules;
    ICustomExecuteAction& FCode;
    ICustomActionExecuteContext& FContext;
    QString FExecutable;
    QString FStartDir;
    std::optional<TCodePage> FCodePage; ///< One that the runner cannot read itself.
};

} // namespace Quillax
