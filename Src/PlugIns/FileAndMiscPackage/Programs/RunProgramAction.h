#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Platform/Text/CodePage.h"

namespace Quillax {

QUILLAX_ENUM(TJQRunReturnCodeComparator, rcLessThan, rcLessThanEqualTo, rcEqualTo, rcNotEqual, rcGreaterThanEqualTo,
             rcGreaterThan);

/// Starts a program with a free parameter text, and compares its exit code with a number.
class TCustomRunProgramAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TCustomRunProgramAction, TJQExecuteAbstractAction);

public:
    static constexpr int OemCodePage = 1;

    QString ProgramName;
    QString Params;
    QString StartInDir;
    bool EnableLiveCapture = true;
    int OutputCodePage = OemCodePage;
    bool EnableReturnCodeCheck = true;
    unsigned ReturnCodeToCheck = 0;
    TJQRunReturnCodeComparator ReturnCodeComparator = TJQRunReturnCodeComparator::rcEqualTo;

protected:
    TCustomRunProgramAction();

    /// The parameters, expanded. Raises the expression's error.
    virtual QString GetCommandLineParams();

    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    void BeforeExecute(TCommandLine& commandLine) override;
    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;
    void OnProcessOutput(TStringList& output) override;
    bool InterpretResult(int exitCode) override;
    void OnFailure(int) override {}

private:
    /// Older projects have only the highest code that counts as success.
    void SetSuccessRC(unsigned highest);
    bool Accepts(unsigned exitCode) const;
    QString InOutputCodePage(const QString& text);

    unsigned FReturnCode = 0;
    /// Only for a code page that the runner cannot decode by itself.
    std::optional<TCodePage> FCodePage;
};

class TRunProgramAction : public TCustomRunProgramAction {
    QUILLAX_CLASS(TRunProgramAction, TCustomRunProgramAction);

public:
    QString GetFormattedDescription() const override;
};

} // namespace Quillax
