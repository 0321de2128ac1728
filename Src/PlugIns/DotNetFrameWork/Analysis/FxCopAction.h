#pragma once

#include "Core/ActionBase/MultiExecAction.h"

namespace Quillax {

/// Runs FxCopCmd on a project or on targets with rules, turns its exit bits into errors and sends the number of
/// messages it found.
class TJQFxCopAction : public TJQMultiExecAction {
    QUILLAX_CLASS(TJQFxCopAction, TJQMultiExecAction);

public:
    QString ProjectFile;
    QString Targets; ///< Comma text, like the other lists.
    QString Rules;
    QString Directories;
    QString OutputFilename;
    QString ImportReports;
    QString PlatformFolder;
    QString AnalyzeTypes;
    QString TransformationXSL;
    QString OutXSL;
    bool IgnoreGenerated = false;
    QString Culture;
    bool CaptureOutput = true;
    bool SummaryReport = false;
    bool VerboseReport = false;
    bool UpdateProjectFile = false;
    bool ApplyXSLToReport = false;
    QString AdditionalCommandLineArgs;
    QString ExludeRules;
    bool SearchGac = false;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ProjectFile + " ]"; }
    QStringList GetPropertyAlias() const override;
    QString GetCopyRight() const override;

    /// The parameters as one text; nothing, with the reason logged, when an expansion fails.
    std::optional<QString> GetParams();
    /// Without an error list the problems are logged.
    bool ExecuteValidate(TJQActionValidationError* errors);

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    std::optional<QString> Quoted(const QString& caption, const QString& path);
    bool AddList(QString& params, const QString& caption, const QString& list, const QString& prefix);
    void ReportOutput(const TStringList& output);

    QString FStartDir;
};

/// One line for each known bit of FxCop's exit code, in the order of the bits.
QStringList FxCopExitMessages(int exitCode);

} // namespace Quillax
