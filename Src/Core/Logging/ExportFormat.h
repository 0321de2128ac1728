#pragma once

#include "Core/Logging/Export.h"

namespace Quillax {

/// An action list or action, with the columns that only exports read.
struct TExportRow : TJQLogItem {
    QString ActionName;
    QString OriginalActionID;
    bool Hidden = false;
    bool HasChildErrors = false;

    bool IsActionList() const { return LogItemType == TLogItemType::liActionList; }
    /// "Completed", "Error Ignored" and so on.
    QString StatusText() const;
};

/// Takes the text of an export, piece by piece.
using TExportOutput = std::function<void(const QString& text)>;

/// Spells the parts of an export. `indent` is the number of blanks before a row.
class IExportFormat {
public:
    virtual ~IExportFormat() = default;

    virtual void WriteHeader(const TJQBuildHistoryItem& run) = 0;
    virtual void StartRow(const TExportRow& row, int indent) = 0;
    /// The lines of the row that was just started, as `QueryMessages` gives them.
    virtual void WriteMessages(TSqlCursor& lines, int indent) = 0;
    virtual void EndRow(const TExportRow& row, int indent) = 0;
    virtual void WriteFooter(const TJQBuildHistoryItem& run) = 0;
};

std::unique_ptr<IExportFormat> CreateXmlFormat(const TLogExport& request, TExportOutput output);
std::unique_ptr<IExportFormat> CreateTextFormat(const TLogExport& request, TExportOutput output);

inline QString Blanks(int count)
{
    return QString(count, u' ');
}

} // namespace Quillax
