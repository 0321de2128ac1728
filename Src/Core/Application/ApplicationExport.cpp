/*
 * Exports the log of the latest run, whole or for one target or action. Each public method wraps
 * its archive call in a lambda, and Export supplies the archive, format, build ID and file name.
 * HTML is the special case: the archive writes XML, which a transformer then turns into the
 * requested file.
 */
#include "Core/Application/Application.h"

#include "Core/Logging/Archive.h"
#include "Core/Logging/Receiver.h"
#include "Core/Logging/Transformer.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

QString TJQApplication::GetCurrentBuildID() const
{
    // A missing receiver, archive or run all end in the same exception.
    const auto archive = FLogReceiver ? FLogReceiver->GetArchive() : nullptr;
    const auto run = archive ? archive->GetLatestBuildHistoryItem() : nullptr;
    if (!run)
        throw Exception("Unable to open current log.");
    return run->GetBuildID();
}

bool TJQApplication::ExportCurrentLog(const TLogExportRequest& request, bool waitForCompletion)
{
    // Applies only to an included project: the direct parent's file name is then used, with an
    // empty title.
    const bool fromRoot = FParentAppInstance && request.Options.Contains(TJQLogExportOption::eoExportFromRoot);
    const QString projectFile = fromRoot ? FParentAppInstance->GetProjectFileName() : FFileName;
    const QString title = fromRoot ? QString() : ExtractFileName(FFileName);
    if (waitForCompletion)
        WaitForLog(request.SourceID);
    return Export(request, [&](IJQLogArchive& archive, TExportFormat format, const QString& buildID, QString& file) {
        return archive.ExportBuildLog(format, buildID, title, projectFile, file, request.Options);
    });
}

bool TJQApplication::ExportTargetLog(const TLogExportRequest& request, const QString& targetID)
{
    WaitForLog(request.SourceID);
    return Export(request, [&](IJQLogArchive& archive, TExportFormat format, const QString& buildID, QString& file) {
        return archive.ExportBuildLogTarget(format, buildID, ExtractFileName(FFileName), FFileName, targetID, file,
                                            request.Options);
    });
}

bool TJQApplication::ExportActionLog(const TLogExportRequest& request, const QString& actionID, bool recursive)
{
    WaitForLog(request.SourceID);
    return Export(request, [&](IJQLogArchive& archive, TExportFormat format, const QString& buildID, QString& file) {
        return archive.ExportBuildLogAction(format, buildID, {}, FFileName, actionID, recursive, file, request.Options);
    });
}

bool TJQApplication::Export(const TLogExportRequest& request, const TLogWriter& write)
{
    // Has to come first: it raises when there is no receiver or archive, which the next line
    // relies on.
    const QString buildID = GetCurrentBuildID();
    const auto archive = FLogReceiver->GetArchive();
    if (request.Format != TExportFormat::efHTML) {
        // A copy, because the request is const and the writer may fill in the name.
        QString fileName = request.FileName;
        return write(*archive, request.Format, buildID, fileName);
    }

    QString xmlFile;
    // Set up before the writing starts, so the intermediate file is also deleted when the export
    // or the transformation fails or throws.
    const TFinally tidy([&] { TryDeleteFile(xmlFile); });
    return write(*archive, TExportFormat::efXML, buildID, xmlFile) &&
           CreateLogTransformer()->Transform(request, xmlFile);
}

} // namespace Quillax
