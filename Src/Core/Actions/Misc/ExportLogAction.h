#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"

namespace Quillax {

struct TLogExportRequest;

QUILLAX_ENUM(TExportFragment, expFull, expActionList, expAction);

/// Writes the log of the run so far, or a part of it, to a file. A new action takes its settings from the log options.
class TCustomExportLogAction : public TJQAction, public IActionListReference {
    QUILLAX_CLASS(TCustomExportLogAction, TJQAction);

public:
    QString OutputFile;
    TExportFormat ExportFormat;
    TLogExportHTMLStyle HTMLStyle;
    TLogExportHtmlTheme HTMLTheme;
    QString TemplateFile;
    TStrings OtherParameters;
    /// Each option is a Boolean property. Whether there is an XML root follows from `NoHeaderForFragment`.
    TJQLogExportOptions Options;

    TExportFragment ExportFragment = TExportFragment::expFull;
    QString ActionListID;
    QString FragmentActionID;
    bool RecursiveActions = true;
    bool NoHeaderForFragment = false;

    QString GetFormattedDescription() const override;
    void Loaded() override;
    void ReplaceActionListID(const QString& oldTargetID, const QString& newTargetID) override;

protected:
    TCustomExportLogAction();

    bool Execute() override;

private:
    bool Export(TLogExportRequest request);
    /// The list whose log stands for the whole log in an included project.
    QString ListOfIncludedRun(const IJQApplicationInstance& application) const;
};

class TExportLogAction : public TCustomExportLogAction {
    QUILLAX_CLASS(TExportLogAction, TCustomExportLogAction);
};

} // namespace Quillax
