#include "Core/Application/Application.h"

namespace Quillax {

void TJQApplication::CreateLog() {}
void TJQApplication::OpenNewTemporaryLogFile() {}
void TJQApplication::CloseLog() {}
void TJQApplication::OpenProjectLog(TProjectFileVersion, TProjectLogMode, const TDBProgressCallback&) {}
void TJQApplication::MoveLogBeside(const QString&) {}
void TJQApplication::NoteLatestRun() {}

QString TJQApplication::GetCurrentBuildID() const
{
    throw Exception("Unable to open current log.");
}

bool TJQApplication::ExportCurrentLog(const TLogExportRequest&, bool)
{
    return GetCurrentBuildID().isEmpty();
}
bool TJQApplication::ExportTargetLog(const TLogExportRequest&, const QString&)
{
    return GetCurrentBuildID().isEmpty();
}
bool TJQApplication::ExportActionLog(const TLogExportRequest&, const QString&, bool)
{
    return GetCurrentBuildID().isEmpty();
}

} // namespace Quillax
