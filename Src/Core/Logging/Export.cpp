#include "Core/Logging/Export.h"

#include "Core/Logging/ExportFormat.h"
#include "Core/Logging/ItemQueries.h"
#include "Core/Logging/LogErrors.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/LibraryErrors.h"

namespace Quillax {

namespace {

using enum TJQActionStatus;
using enum TJQLogExportOption;

constexpr qsizetype BufferSize = 131072;
constexpr int IndentStep = 2;

const std::string SelectRows =
    "SELECT " + LogItemColumns + ", ActionName, OriginalActionID, Hidden, HasChildErrors FROM JQLogItems WHERE ";
const std::string SelectChildren = SelectRows + "ParentID = ? ORDER BY LogID";
const std::string SelectInstances = SelectRows + "BuildID = ? AND ActionID = ? AND LogType = ? ORDER BY +LogID";

TExportRow ReadExportRow(const TSqlCursor& row)
{
    constexpr int next = LogItemColumnCount;
    return {ReadLogItem(row), row.Text(next), row.Text(next + 1), row.Boolean(next + 2), row.Boolean(next + 3)};
}

/// Chooses the rows of an export and hands them to its format, in order.
class TExportWalk {
public:
    TExportWalk(TSqlDatabase& database, const TLogExport& request, IExportFormat& format)
        : FDatabase(database), FRequest(request), FFormat(format)
    {}

    void WriteRun(const TJQBuildHistoryItem& run)
    {
        if (Has(eoIncludeXMLRoot))
            FFormat.WriteHeader(run);
        if (FRequest.ID.isEmpty())
            WriteChildren(run.GetLogID(), IndentStep);
        else
            WriteInstances(run.GetBuildID());
        if (Has(eoIncludeXMLRoot))
            FFormat.WriteFooter(run);
    }

private:
    bool Has(TJQLogExportOption option) const { return FRequest.Options.Contains(option); }

    void WriteInstances(const QString& buildID)
    {
        std::unordered_set<int> written;
        for (auto row = FDatabase.Query(SelectInstances, buildID, StoredID(FRequest.ID), FRequest.Scope); row.Next();) {
            const TExportRow instance = ReadExportRow(row);
            if (!instance.IsActionList())
                WriteRow(instance, IndentStep);
            else if (FRequest.Format == TExportFormat::efText)
                WriteChildren(instance.LogID, IndentStep);
            else if (written.insert(instance.ParentLogID).second) // XML shows the list itself, among its siblings.
                WriteChildren(instance.ParentLogID, IndentStep);
        }
    }

    void WriteChildren(int parentLogID, int indent)
    {
        for (auto row = FDatabase.Query(SelectChildren, parentLogID); row.Next();)
            WriteRow(ReadExportRow(row), indent);
    }

    bool IsShown(const TExportRow& action) const
    {
        const bool failed = action.Status == bsError || action.Status == bsErrorIgnored;
        if (Has(eoErrorActionsOnly))
            return failed;
        return Has(eoIncludeHiddedActions) || !action.Hidden || failed || action.HasChildErrors;
    }

    void WriteRow(const TExportRow& row, int indent)
    {
        if (row.IsActionList() && !FRequest.Recurse)
            return;
        if (!row.IsActionList() && !IsShown(row)) {
            if (Has(eoErrorActionsOnly))
                WriteChildren(row.LogID, indent);
            return;
        }
        FFormat.StartRow(row, indent);
        if (!row.IsActionList() && Has(eoIncludeActionOutput)) {
            auto lines = QueryMessages(FDatabase, row.LogID);
            FFormat.WriteMessages(lines, indent);
        }
        if (FRequest.Recurse)
            WriteChildren(row.LogID, indent + IndentStep);
        FFormat.EndRow(row, indent);
    }

    TSqlDatabase& FDatabase;
    const TLogExport& FRequest;
    IExportFormat& FFormat;
};

void WriteFile(TSqlDatabase& database, const TJQBuildHistoryItem& run, const TLogExport& request,
               const QString& fileName)
{
    if (const auto old = FindStatus(fileName); old && (old->IsReadOnly() || old->Kind == TFileKind::Folder))
        RaiseCannotReplaceExport(fileName);
    TFileReplacement file(fileName);
    QByteArray buffer = ByteOrderMark(TEncoding::Utf8);
    const auto output = [&](const QString& text) {
        buffer += ToUtf8(text);
        if (buffer.size() >= BufferSize) {
            file.Stream().WriteBytes(buffer);
            buffer.resize(0);
        }
    };
    const auto format =
        request.Format == TExportFormat::efXML ? CreateXmlFormat(request, output) : CreateTextFormat(request, output);
    TExportWalk(database, request, *format).WriteRun(run);
    file.Stream().WriteBytes(buffer);
    file.Commit();
}

} // namespace

QString TExportRow::StatusText() const
{
    switch (Status) {
    case bsRunning:
        return u"Running"_s;
    case bsSkipped:
    case bsCompletedSkipped:
        return u"Skipped"_s;
    case bsError:
        return u"Error"_s;
    case bsErrorIgnored:
        return u"Error Ignored"_s;
    default:
        return u"Completed"_s;
    }
}

void RaiseCannotReplaceExport(const QString& fileName)
{
    throw EJQLogErrorException("Unable to delete existing build history file: " + fileName);
}

void ExportRun(TSqlDatabase& database, const TJQBuildHistoryItem& run, const TLogExport& request,
               QString& outputFileName)
{
    if (request.Format == TExportFormat::efHTML)
        throw EArgumentOutOfRangeException("HTML not supported at this level!");
    if (request.Format != TExportFormat::efXML && request.Format != TExportFormat::efText)
        throw EJQLogErrorException("Unexpected export format at this level!");
    if (request.Format == TExportFormat::efText || !outputFileName.isEmpty())
        return WriteFile(database, run, request, outputFileName);

    const QString temporary = CreateTemporaryFile("JQ");
    try {
        WriteFile(database, run, request, temporary);
    } catch (const std::exception&) {
        TryDeleteFile(temporary);
        throw;
    }
    outputFileName = temporary;
}

} // namespace Quillax
