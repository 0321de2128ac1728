#pragma once

#include "Core/ActionBase/CommandLine.h"
#include "Core/ActionBase/MultiExecAction.h"

namespace Quillax {

/// The base of the actions that run one program and judge it by its exit code. A descendant names the program and fills
/// the command line. Password variables that it has expanded into either are masked in the log.
class TJQExecuteAbstractAction : public TJQMultiExecAction, public IStdIOCallback {
    QUILLAX_CLASS(TJQExecuteAbstractAction, TJQMultiExecAction);

public:
    /// The codes that `OnFailure` gets when the program could not be set up, and when running it raised.
    static constexpr int SetUpFailed = -998;
    static constexpr int RunFailed = -999;

    QString ExtraCmdLineParamsAtStart;
    QString ExtraCmdLineParamsAtEnd;
    TStrings EnvironmentVariables; ///< "Name=Value" lines.
    virtual bool GetLogProcessParameters() const { return FLogProcessParameters; }
    virtual void SetLogProcessParameters(bool log) { FLogProcessParameters = log; }

    /// For descendants to publish.
    bool WaitForCompletion = true;
    bool HideWindow = true;
    bool CaptureOutput = true;
    bool RedirectStdErr = false;
    QString InputFile;
    /// Of a program that was started without waiting.
    unsigned GetProcessID() const { return FProcessID; }

    /// The parameters of the last start, passwords and all.
    const QString& LastCommandLine() const { return FLastCommandLine; }

protected:
    /// Without it the output is logged when the program has ended.
    bool LiveCapture = true;
    void SetOutputEncoding(TEncoding encoding) { FOutputEncoding = encoding; }

    bool Execute() override;
    void AddActionScripts() override;

    // The steps, in their order. One that returns false has logged why.
    virtual bool BeforeGetCommandLine() { return true; }
    virtual bool GetCommandLine(TCommandLine& /*commandLine*/) { return true; }
    virtual bool AfterGetCommandLine() { return true; }
    /// Not expanded. A bare name is sought in the starting folder, then on PATH.
    virtual QString GetExecutable() = 0;
    virtual QString GetStartingDir(const QString& executable);
    virtual void OnExeNotFound(const QString& executable);
    virtual void BeforeExecute(TCommandLine& commandLine);
    virtual bool LogWithGroups() const { return true; }
    virtual QString GetParametersStrToLog(const TCommandLine& commandLine) { return commandLine.GetAsLogString(); }
    /// Name=value lines of the action's own for this start, which reach the program as they stand, unexpanded, over
    /// the user's `EnvironmentVariables` of the same names; an empty value removes the name.
    virtual TStringList GetOwnEnvironment() { return {}; }
    /// A program may print a password that it was given; the log never shows one.
    void OnStdOutData(IProcess& /*process*/, const QString& text) override { LogProgramOutput(text); }
    void OnStdErrData(IProcess& /*process*/, const QString& text) override
    {
        LogProgramOutput(text, TStatusTag::Error);
    }
    /// Only without `LiveCapture`.
    virtual void OnProcessOutput(TStringList& /*output*/) {}
    virtual bool InterpretResult(int exitCode) { return exitCode == 0; }
    virtual void OnSuccess(int /*exitCode*/) {}
    virtual void OnFailure(int exitCode);

    /// The verdict of `CheckProcessCleanExit`, `InterpretResult` and the OnInterpretResult script.
    bool InterpretProcessResult(const IProcess& process, QString& message);
    bool OnInterpretResultScript(bool result);

private:
    struct TStart;

    bool BuildCommandLine(TCommandLine& commandLine);
    bool Locate(TStart& start);
    bool FindStartingDir(TStart& start);
    bool SetUpProcess(TStart& start);
    bool SetEnvironment(IProcess& process);
    void LogParameters(const TStart& start);
    bool Run(const TStart& start);
    bool RunCapturing(const TStart& start, QString& message);
    bool Judge(const IProcess& process, QString& message);
    bool ReportOutcome(bool succeeded, int exitCode);
    bool FailWithCode(const QString& message, int code);

    bool FLogProcessParameters = true;
    TEncoding FOutputEncoding = TEncoding::Ansi;
    unsigned FProcessID = 0;
    QString FLastCommandLine;
};

} // namespace Quillax
