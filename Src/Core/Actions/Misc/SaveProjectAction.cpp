/*
 * Writes the running project through a writer that the factory picks from the path, either over
 * its own file or as a copy elsewhere. Execute goes from a proxy to the root project, settles the
 * path, checks the extension of a copy and then writes. An exception on the way to the file ends
 * as a failed action.
 */
#include "Core/Actions/Misc/SaveProjectAction.h"

#include "Core/ActionBase/Failure.h"
#include "Core/Interfaces/Project.h"
#include "Core/Project/Files/ProjectWriter.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Files/PathText.h"

#include <algorithm>

namespace Quillax {

namespace {

/// While it is included, a project may hold its caller's variables in place of its own.
bool HoldsSharedVariables(const IJQProject& project)
{
    return std::ranges::any_of(project.GetVariables()->Variables(),
                               [](const auto& variable) { return variable->GetIsProxy(); });
}

} // namespace

void TJQSaveProjectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.saveproject").ActionName("Save Orvanta Project").Help(5200, "SaveProject.html");
    type.Property("SaveAs", &Self::SaveAs);
    type.Property("TargetPath", &Self::TargetPath);
}

bool TJQSaveProjectAction::Execute()
{
    auto project = GetProject();
    // One proxy may lead to another, so the loop runs until the project is no longer a proxy.
    while (const auto proxy = Supports<IJQProjectProxy>(project))
        project = proxy->RootProject();

    const auto path = SaveAs ? ExpandRequired("Project Save Path", TargetPath)
                             : TExpandedText{project->GetFileName(), project->GetFileName()};
    if (const QString extension = ExtractFileExt(path.Value); SaveAs && extension != u".ovp5" && extension != u".ovz5")
        return Fail("Error : The project file extension must be either .ovp5 or .ovz5");

    try {
        // The test compares paths and does not look at SaveAs, so a copy aimed at the project's
        // own file is refused too.
        if (path.Value == project->GetFileName() && HoldsSharedVariables(*project))
            throw Exception("An included project cannot replace its own file while it shares its caller's variables.");
        TProjectWriterFactory::CreateWriter(path.Value)->WriteToFile(*project, path.Value, GetDefaultFileEncoding());
        // The project information goes with the project's own file, so a copy leaves it alone.
        if (!SaveAs)
            project->SaveProjectInfo();
    } catch (const std::exception& error) {
        return FailWith(*this, "An error occured saving the project file to " + path.Masked + ':', error);
    }
    return Succeed("Saved project file to " + path.Masked);
}

} // namespace Quillax
