/*
 * Declares the common base of the Robocopy actions and the action that runs job files. The base
 * fixes the frame of the command line, and derived classes fill it through two hooks, one for the
 * verb in the description and one for the files.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/CopyTools/CopyToolAction.h"

namespace Quillax {

/// What every call of Robocopy has: the two folders, retries and logging.
class TJQRobocopyAction : public TCopyToolAction {
    // The macro is given TJQExecuteAbstractAction, not the direct base, so `GetCommandLine` calls
    // the version in TCopyToolAction by its name.
    QUILLAX_CLASS(TJQRobocopyAction, TJQExecuteAbstractAction);

public:
    QString SourceDir;
    QString DestDir;
    int Retries = 10;
    int RetryWaitSec = 30;
    // One argument per line, added after the retry switches and before those for logging.
    TStrings ExtraCmdLine;
    bool ReportExtraFiles = false;
    bool VerboseOutput = false;
    bool DisplayFileTimestamps = false;
    bool DisplayFullPathnames = false;
    bool SuppressFileClasses = false;
    bool SuppressFileDirSizes = false;
    bool DisableLoggingDirNames = false;
    bool DisableLoggingFileNames = false;
    bool DisableLoggingJobHeader = false;
    bool DisableLoggingJobSummary = false;
    QString LogFile;
    // Has an effect only when `LogFile` expands to something.
    bool AppendToLogFile = false;

    QString GetFormattedDescription() const override;

protected:
    // Protected, so that only a derived action can be created.
    TJQRobocopyAction() { RedirectStdErr = true; }

    // Serves the description alone; the command line does not depend on it.
    virtual const char* GetVerb() const { return "Copy"; }
    /// What follows the destination.
    virtual void AddFilesParameter(TCommandLine& /*commandLine*/) {}

    bool Validate(TJQActionValidationError& errors) override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString&) override { return {}; }
    void BeforeExecute(TCommandLine& commandLine) override;
    bool InterpretResult(int exitCode) override;

private:
    void AddFolder(TCommandLine& commandLine, const QString& caption, const QString& text) const;
    void AddLogging(TCommandLine& commandLine) const;
};

/// Takes its further settings from job files.
class TJQRobocopyJobAction : public TJQRobocopyAction {
    QUILLAX_CLASS(TJQRobocopyJobAction, TJQRobocopyAction);

public:
    // Must have at least one line, or `GetCommandLine` fails.
    TStrings JobFiles;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
};

} // namespace Quillax
