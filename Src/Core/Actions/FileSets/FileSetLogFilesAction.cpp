#include "Core/Actions/FileSets/FileSetLogFilesAction.h"

#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQFileSetLogFilesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.fileset.logfiles").ActionName("FileSet log files").Help(6250, "FileSets.html");
}

bool TJQFileSetLogFilesAction::DoFileSetOperation(IJQFileSet& fileSet)
{
    const auto files = fileSet.GetFileList();
    QString text;
    for (const TFileRec& file : *files)
        text += ShownEscaped(file.Path) + CRLF;
    LogInfo(text);
    return Succeed(Format("Logged %d files", files->size()));
}

} // namespace Quillax
