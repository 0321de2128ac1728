#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "Platform/Files/FileStatus.h"
#include "PlugIns/DotNetFrameWork/NUnit/NUnitResults.h"

namespace Quillax {

QUILLAX_ENUM(TNUnitCategoryMaskType, None, Include, Exclude);

/// Runs the NUnit console runner of 2.6 or 3.0 on a project or on assemblies, and sends the results it wrote as the
/// run's unit-test metrics.
class TJQNUnitAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQNUnitAction, TJQExecuteAbstractAction);

public:
    TJQNUnitAction();

    bool UseProjectFile = true;
    QString ProjectFile;
    TStrings Assemblies;
    QString Fixture;
    QString XMLOutputFile;
    QString TransformFile;
    bool NoLogo = false;
    bool XMLToConsole = false;
    QString ProjectConfig;
    bool FailIfNoTests = false;
    bool NoThread = false;
    bool SetFrameworkVer = false;
    QString FrameworkVer;
    bool NoShadow = false;
    TNUnitVersion NUnitVersion = TNUnitVersion::Version26;
    QString WhereExpression;
    QString CategoryMask;
    TNUnitCategoryMaskType CategoryMaskType = TNUnitCategoryMaskType::None;
    bool VeltraneRegisterResults = false;
    bool VeltraneFailIfTestsFail = true;
    bool VeltraneFailIfTestsError = true;
    bool VeltraneQuiet = false;
    bool VeltraneVerbose = false;

    QString GetFormattedDescription() const override;
    /// `FrameworkVer` without its letters "v": "4.0".
    QString GetFrameworkVersion() const;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool InterpretResult(int exitCode) override;

private:
    bool GetCommandLineFor2_6(TCommandLine& commandLine);
    bool GetCommandLineFor3_0(TCommandLine& commandLine);
    bool AddTests(TCommandLine& commandLine);
    bool AddFramework(TCommandLine& commandLine, const QString& prefix);
    /// The named result file, or a new temporary one.
    bool ChooseResultFile();
    bool AddExpanded(TCommandLine& commandLine, const QString& caption, const QString& text, const QString& prefix);
    /// A named file that this run has not written holds an earlier run's results.
    bool WasWrittenByThisRun() const;
    void SendResults(const TJQArrayOfNUnitTestResult& results, int& passed, int& failed);

    QString FResultFile;
    bool FResultIsTemporary = false;
    std::optional<TFileStatus> FEarlierResult;
};

} // namespace Quillax
