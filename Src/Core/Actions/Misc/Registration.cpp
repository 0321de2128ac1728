/*
 * Registers five actions with the action service, one under "Misc" and four under the category of
 * the host. The export action also gets an editor for its output file, a save dialog that starts
 * from HTML.
 */
#include "Core/Actions/Misc/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Misc/CommentAction.h"
#include "Core/Actions/Misc/ExportLogAction.h"
#include "Core/Actions/Misc/SaveProjectAction.h"
#include "Core/Actions/Misc/StatusActions.h"

namespace Quillax {

namespace {

class TJQLogFileEdit : public TSaveAsEdit {
protected:
    QString GetDefaultExtension() const override { return ".html"; }
    QString GetTitle() const override { return "Select Output File"; }
    QString GetFilter() const override
    {
        // Labels and patterns alternate between the bars, so this gives three choices.
        return "HTMLFile (*.html;*.htm)|*.html;*.htm|XML Files (*.xml)|*.xml|Text Files(*.txt)|*.txt";
    }
};

} // namespace

void RegisterMiscActions()
{
    const auto service = ActionService();
    service->RegisterAction<TCommentAction>("Misc", "HCOMMENT");

    const QString category = "Orvanta IDE";
    service->RegisterAction<TExportLogAction>(category, "EXPORTLOG");
    // Ties the dialog to this one property of this one action, so other file properties are not
    // affected.
    service->RegisterPropertyEditor<TExportLogAction, TJQLogFileEdit>("OutputFile");
    service->RegisterAction<TJQSaveProjectAction>(category, "SAVEPROJECT");
    service->RegisterAction<TJQSetEstimatedProgressTotalAction>(category, "TOTALPROGRESSACTION");
    service->RegisterAction<TJQSetBuildStatusMessage>(category, "BUILDMESSAGEACTION");
}

} // namespace Quillax
