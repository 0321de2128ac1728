/*
 * Exports the log of the current run, whole or in part, to a file. Execute expands the settings
 * into a request, and Export picks the application call that fits the chosen fragment and whether
 * the project is included by another. ListOfIncludedRun finds the action list that stands for an
 * included project's log. The constructor fills in the defaults from the log options, and Loaded
 * adapts the style to the template that was read from the project.
 */
#include "Core/Actions/Misc/ExportLogAction.h"

#include "Core/Interfaces/ActionContext.h"
#include "Core/Logging/LogOptions.h"
#include "Core/Logging/Transformer.h"
#include "Core/Options/OptionsService.h"
#include "Core/Project/TargetCollection.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TJQLogExportOption;
using enum TExportFragment;

void TCustomExportLogAction::Describe(TClassBuilder<Self>& type)
{
    // Presents one flag of Options as a Boolean property of its own. The flag is captured by value
    // because the accessors are called after Describe has returned. The result is the property's
    // builder, so captions and help can be chained onto it.
    const auto option = [&](const QString& name, TJQLogExportOption flag) {
        return type.Property(
            name, [flag](Self& action) { return action.Options.Contains(flag); },
            [flag](Self& action, bool isOn) { action.Options.Include(flag, isOn); });
    };
    const QString notForXML = " (doesn't apply to XML format)";

    type.Group("Export Log");
    type.Property("OutputFile", &Self::OutputFile)
        .Caption("Output File")
        .Help("The path/filename of the log file to create")
        .Required("Output File", "An output file has not been specified");
    type.Property("ExportFormat", &Self::ExportFormat)
        .Caption("Export Format")
        .Help("Choose the export format (either XML, HTML or Text)");
    option("IncludeOutput", eoIncludeActionOutput)
        .Caption("Include Output")
        .Help("Include action output messages in log");
    option("ErrorActionsOnly", eoErrorActionsOnly)
        .Caption("Error Actions Only")
        .Help("Only failed actions will be included in the log");
    option("IncludeActionType", eoIncludeActionType)
        .Caption("Include Action Name")
        .Help("Include action name column in log" + notForXML);
    option("IncludeActionStartTime", eoIncludeActionStartTime)
        .Caption("Include Action Start Time")
        .Help("Include action start time column in log" + notForXML);
    option("IncludeActionEndTime", eoIncludeActionEndTime)
        .Caption("Include Action End Time")
        .Help("Include action end time column in log" + notForXML);
    option("IncludeActionRunTime", eoIncludeActionRunTime)
        .Caption("Include Action Run Time")
        .Help("Include action run time column in log" + notForXML);
    option("IncludeSummary", eoIncludeSummary)
        .Caption("Include Summary")
        .Help("Include run summary information at top of log" + notForXML);
    option("IncludeHeading", eoIncludeHeading)
        .Caption("Include Heading")
        .Help("Include heading at top of log" + notForXML);
    option("IncludeHiddenActions", eoIncludeHiddedActions).Caption("Include Hidden Actions");
    option("IncludeSearch", eoIncludeSearch).Caption("Include Search");
    option("IncludeLineNumbers", eoIncludeLineNumbers);
    option("ExportFromRoot", eoExportFromRoot);
    option("ExportFromParentTarget", eoExportFromTarget);
    type.Property("OtherParameters", &Self::OtherParameters)
        .Caption("Other Parameters")
        .Help("XSL parameters to pass to custom XSLT stylesheet");
    type.Property("TemplateFile", &Self::TemplateFile).Caption("Template File").Help("Use a custom XSLT stylesheet");
    type.Property("HTMLStyle", &Self::HTMLStyle);
    type.Property("HTMLTheme", &Self::HTMLTheme);

    type.Property("ExportFragment", &Self::ExportFragment)
        .Caption("Export Log Fragment")
        .Help("Export either the entire log, or a portion (either an ActionList or Action)");
    type.Property("ActionListID", &Self::ActionListID).Hidden();
    type.Property("FragmentActionID", &Self::FragmentActionID);
    // A second name for the same field: setting either changes both, and only FragmentActionID is
    // stored.
    type.Property("ActionID", &Self::FragmentActionID).NotStored().Hidden();
    type.Property("RecursiveActions", &Self::RecursiveActions)
        .Caption("Actions Recursive")
        .Help("Recursively export Actions if Export Fragment is set to export an Action");
    type.Property("NoHeaderForFragment", &Self::NoHeaderForFragment)
        .Caption("No header for fragments")
        .Help("Don't output the top XML element for exported log fragments (other Output Options don't take effect)");

    type.List(TInspectorList::Alias,
              {"IncludeIncludeLineNumbers=Include Line Numbers", "RecursiveActionLists=Targets Recursive"});
    type.List(
        TInspectorList::Help,
        {"RecursiveActionLists=Recursively export ActionLists if Export Fragment is set to export an ActionList"});
}

void TExportLogAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.log.export").ActionName("Export Log to File").Keywords("Report");
    type.Help(1340, "ExportLog.html");
}

TCustomExportLogAction::TCustomExportLogAction()
{
    // Only a starting point, which the user or a loaded project can override. Options that have no
    // line below, such as eoExportFromRoot, take nothing from the log options.
    const auto defaults = OptionsOrDefaults<TJQLogOptions>();
    ExportFormat = defaults->DefExportFormat;
    HTMLStyle = defaults->DefExportHtmlStyle;
    HTMLTheme = defaults->DefExportHtmlTheme;
    Options.Include(eoIncludeActionOutput, defaults->IncludeActionOutput);
    Options.Include(eoErrorActionsOnly, defaults->OnlyIncludeErrorAction);
    Options.Include(eoIncludeActionType, defaults->IncludeActionType);
    Options.Include(eoIncludeActionStartTime, defaults->IncludeActionStartTime);
    Options.Include(eoIncludeActionEndTime, defaults->IncludeActionEndTime);
    Options.Include(eoIncludeActionRunTime, defaults->IncludeActionRunTime);
    Options.Include(eoIncludeSummary, defaults->IncludeSummary);
    Options.Include(eoIncludeHeading, defaults->IncludeHeading);
    Options.Include(eoIncludeLineNumbers, defaults->IncludeLineNumbers);
    Options.Include(eoIncludeSearch, defaults->IncludeSearch);
}

bool TCustomExportLogAction::Execute()
{
    const auto file = ExpandRequired("Output File", OutputFile);
    LogInfo("Exporting log to file: " + file.Masked);
    const auto templateFile = Expand("Template File", TemplateFile);
    if (!templateFile.Value.isEmpty())
        LogInfo("Using alternative template file: " + templateFile.Masked);
    // Only XML can go without its top element. Clearing the flag for HTML and Text makes Export
    // ask for the XML root whatever the fragment is.
    if (ExportFormat != TExportFormat::efXML)
        NoHeaderForFragment = false;

    try {
        // The output and template file names are already expanded here, while the XSL parameters
        // go as they were typed, together with this action as the expander. IsStopped lets a long
        // export notice that the run was interrupted.
        const bool isExported = Export({.Expander = RefTo(this),
                                        .FileName = file.Value,
                                        .Format = ExportFormat,
                                        .HTMLStyle = HTMLStyle,
                                        .HTMLTheme = HTMLTheme,
                                        .Options = Options,
                                        .OtherXMLParameters = OtherParameters.Lines(),
                                        .TemplateFile = templateFile.Value,
                                        .SourceID = GetObjectID(),
                                        .IsStopped = [this] { return IsInterrupted(); }});
        return isExported ? Succeed("Success") : Fail("Failed");
    } catch (const std::exception& error) {
        LogError("Error Exporting Log : " + MessageOf(error));
        // Trouble with the file is an ordinary failure of the action, so it is logged and reported
        // as false. Any other exception is logged too, but passed on to the caller.
        if (!dynamic_cast<const ExportIOException*>(&error))
            throw;
        return false;
    }
}

bool TCustomExportLogAction::Export(TLogExportRequest request)
{
    const auto application = GetActionContext()->GetApplicationInstance();
    if (!application)
        throw Exception("Error: Call to GetApplicationInstance failed!");
    GetActionContext()->SendExportLogMessage();
    // The root is left out only for a fragment with NoHeaderForFragment set. For an XML export of
    // a single action with the flag on, this is false || false, so there is no root; a full export
    // has one regardless of the flag.
    request.Options.Include(eoIncludeXMLRoot, ExportFragment == expFull || !NoHeaderForFragment);

    const auto project = GetProject();
    if (ExportFragment == expActionList) {
        // The setting holds a target ID, but the log is looked up by object ID, so the list has to
        // be found first. If the project no longer has it, the export returns false and Execute
        // reports "Failed".
        const auto list = project->GetActionLists()->GetListByTargetID(ActionListID);
        return list && application->ExportTargetLog(request, list->GetObjectID());
    }
    if (ExportFragment == expAction) {
        const auto action = project->FindActionByOriginalID(FragmentActionID);
        // An action that isn't found in the project doesn't stop the export; the stored ID is then
        // passed on as it is.
        return application->ExportActionLog(request, action ? action->GetObjectID() : FragmentActionID,
                                            RecursiveActions);
    }
    // From here on the fragment is the full log. A project that runs by itself exports everything,
    // and so does an included one with eoExportFromRoot, which therefore wins over
    // eoExportFromTarget. Without that option an included project is limited to one list's part of
    // the log.
    if (!project->GetIsIncluded() || Options.Contains(eoExportFromRoot))
        return application->ExportCurrentLog(request, true);
    return application->ExportTargetLog(request, ListOfIncludedRun(*application));
}

QString TCustomExportLogAction::ListOfIncludedRun(const IJQApplicationInstance& application) const
{
    // Turns a target ID into the object ID of its list. Without a project, or without such a list
    // in it, the target ID itself is returned, so the caller gets something to export by in either
    // case.
    const auto objectID = [](const TRef<IJQProject>& project, const QString& targetID) {
        const auto list = project ? project->GetActionLists()->GetListByTargetID(targetID) : nullptr;
        return list ? list->GetObjectID() : targetID;
    };
    if (Options.Contains(eoExportFromTarget)) {
        const auto parent = application.GetParent();
        // The calling target belongs to the parent's project, not to this one, so its list must be
        // looked up there.
        return objectID(parent ? parent->GetProject() : nullptr, ExpandExpression("%OVCALLINGTARGETID%"));
    }
    const auto start = GetProject()->GetActionLists()->GetStartActionList();
    // A start list is preferred; the entry list that the application names is used only when the
    // project has none.
    return start ? start->GetObjectID() : objectID(GetProject(), application.GetEntryActionListID());
}

void TCustomExportLogAction::Loaded()
{
    // Goes first, as the lines below adjust what has been loaded.
    Inherited::Loaded();
    // Older projects have no style, and name even the standard style sheet as their template.
    if (TemplateFile == FlatStylesheetName) {
        TemplateFile.clear();
        HTMLStyle = TLogExportHTMLStyle::Flat;
    } else if (!TemplateFile.isEmpty()) {
        // Any other template implies the custom style, whatever style was stored. With an empty
        // template the stored or default style stands.
        HTMLStyle = TLogExportHTMLStyle::Custom;
    }
}

void TCustomExportLogAction::ReplaceActionListID(const QString& oldTargetID, const QString& newTargetID)
{
    // The ID counts only while a single action list is exported, so for the other fragments it is
    // left alone. IDs are compared without regard to case.
    if (ExportFragment == expActionList && SameText(ActionListID, oldTargetID))
        ActionListID = newTargetID;
}

QString TCustomExportLogAction::GetFormattedDescription() const
{
    // Drops the two-letter prefix of the enum name, so efXML is shown as XML. The file name
    // appears as typed, with its variables unexpanded.
    return Format("Export log as %s to file: %s", EnumName(ExportFormat).mid(2), OutputFile);
}

} // namespace Quillax
