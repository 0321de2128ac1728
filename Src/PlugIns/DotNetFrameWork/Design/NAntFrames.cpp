// The page of the NAnt action.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "PlugIns/DotNetFrameWork/BuildTools/NAntAction.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"

namespace Quillax {
namespace {

using T = TNAntAction;

class TNAntFrame : public TActionPage {
public:
    TNAntFrame() : TActionPage("NAnt")
    {
        Group("Build");
        FileEdit("txtBuildFile", &T::BuildFile, "Select File",
                 "Build Files (*.build)|*.build|XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*")
            .Label("Build file:");
        Edit("txtFramework", &T::Framework).Label("Target framework:");
        Group("Properties");
        auto& rows = Grid("vleProperties", NameValueRows(NamedLines(&T::Properties)), {{"Property"}, {"Value"}});
        AddListGridButtons(rows);
        AfterRead([&rows] { rows.AddRow({"", ""}); });
        Group("Logging");
        DropDown("cbLogLevel", &T::LogLevel, {"Quiet", "Normal", "Verbose", "Debug"}).Label("Logging level:");
        DropDown("cbIndent", &T::IndentLevel, {"<default>", "0", "1", "2", "3", "4", "5", "6"})
            .Label("Indentation level:");
        CheckBox("chkNoLogo", "Suppress display of logo banner", &T::NoLogo);
        auto& toLog = CheckBox("chkOutputToLog", "Output to log file", &T::OutputToLog);
        Edit("txtLogFile", &T::LogFile).Save("Select File").Label("Log file:").EnabledBy(toLog);
        Group("Targets");
        Edit("txtTargets", &T::Targets).Hint("separate multiple targets with spaces");
        Note("separate multiple targets with spaces");
    }
};

} // namespace

void RegisterNAntPages()
{
    RegisterPages<TNAntAction, TNAntFrame>();
}

} // namespace Quillax
