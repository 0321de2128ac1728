#include "Core/Actions/Misc/SaveProjectAction.h"

#include "Core/Actions/Failure.h"
#include "Core/Interfaces/Project.h"
#include "Core/Project/Files/ProjectWriter.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

void TJQSaveProjectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.saveproject").ActionName("Save Orvanta Project").Help(5200, "SaveProject.html");
    type.Property("SaveAs", &Self::SaveAs);
    type.Property("TargetPath", &Self::TargetPath);
}

bool TJQSaveProjectAction::Execute()
{
    auto project = GetProject();
    while (const auto proxy = Supports<IJQProjectProxy>(project))
        project = proxy->RootProject();

    const auto path = SaveAs ? ExpandRequired("Project Save Path", TargetPath)
                             : TExpandedText{project->GetFileName(), project->GetFileName()};
    if (const QString extension = ExtractFileExt(path.Value); SaveAs && extension != u".ovp5" && extension != u".ovz5")
        return Fail("Error : The project file extension must be either .ovp5 or .ovz5");

    try {
        TProjectWriterFactory::CreateWriter(path.Value)->WriteToFile(*project, path.Value, GetDefaultFileEncoding());
        if (!SaveAs)
            project->SaveProjectInfo();
    } catch (const std::exception& error) {
        return FailWith(*this, "An error occured saving the project file to " + path.Masked + ':', error);
    }
    return Succeed("Saved project file to " + path.Masked);
}

} // namespace Quillax
