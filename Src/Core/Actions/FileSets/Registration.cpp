#include "Core/Actions/FileSets/Registration.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/FileSets/FileSetDefineAction.h"
#include "Core/Actions/FileSets/FileSetDeleteAction.h"
#include "Core/Actions/FileSets/FileSetLogFilesAction.h"
#include "Core/Actions/FileSets/FileSetRefreshAction.h"
#include "Core/Actions/FileSets/FileSetToVariableAction.h"

namespace Quillax {

void RegisterFileSetActions()
{
    const auto service = ActionService();
    const QString category = "File Sets";
    service->RegisterAction<TJQFileSetDefineAction>(category, "FILESET");
    service->RegisterAction<TJQFileSetToVariableAction>(category, "FILESETTOVAR");
    service->RegisterAction<TJQFileSetLogFilesAction>(category, "FILESETLOG");
    service->RegisterAction<TJQFileSetRefreshAction>(category, "FILESETREFRESH");
    service->RegisterAction<TJQFileSetDeleteAction>(category, "FILESETDELETE");
}

} // namespace Quillax
