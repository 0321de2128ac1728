/*
 * Writes a log export as plain text: the project and start time, a title line for each row with
 * its messages indented below, and the elapsed time at the end. Whatever is written passes through
 * `WriteLine`, which ends it with CRLF and hands it to the output function.
 */
#include "Core/Logging/ExportFormat.h"

#include "Core/Utils/Strings.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// Lines stand two further in than the title after "[hh:nn:ss]".
constexpr int MessageIndent = 12;

class TTextFormat final : public IExportFormat {
public:
    // The request is held by reference and must outlive this object.
    TTextFormat(const TLogExport& request, TExportOutput output) : FRequest(request), FOutput(std::move(output)) {}

    void WriteHeader(const TJQBuildHistoryItem& run) override
    {
        WriteLine("Orvanta Project : " + ShownEscaped(FRequest.ProjectFileName));
        WriteLine("Start Time : " + FormatDateTime(u"ddddd t", run.GetStartTime()));
    }

    void StartRow(const TExportRow& row, int indent) override
    {
        const QString start = '[' + FormatDateTime(u"hh:nn:ss", row.StartTime) + ']' + Blanks(indent);
        if (row.IsActionList())
            WriteLine(start + "Action List : " + row.LogTitle);
        else
            WriteLine(start + "Action : " + row.LogTitle + " [" + row.StatusText() + ']');
    }

    void WriteMessages(TSqlCursor& lines, int indent) override
    {
        // With an indent of 4 the title's text begins after 10 + 4 characters, and its messages
        // after 16.
        const QString margin = Blanks(indent + MessageIndent);
        const std::function<void(const QString&)> writeIndented = [&](const QString& line) {
            WriteLine(margin + line);
        };
        // End markers are dropped, and a start marker is replaced by its group's name. The text is
        // split so that every line within it gets the margin, not just the first.
        while (lines.Next())
            if (QString text = lines.Text(0); text != EndGroupMarker) // A null character would end the splitting.
                SplitStr(GroupNameOf(text).value_or(text).replace(u'\0', u' '), writeIndented);
    }

    void EndRow(const TExportRow&, int) override {}

    void WriteFooter(const TJQBuildHistoryItem& run) override
    {
        const TDateTimeParts span = DecodeDateTime(run.GetRunTime());
        WriteLine({});
        WriteLine(Format("Elapsed Time : %d hrs, %d min, %d sec.", span.Hour, span.Minute, span.Second));
    }

private:
    void WriteLine(const QString& line) { FOutput(line + CRLF); }

    const TLogExport& FRequest;
    const TExportOutput FOutput;
};

} // namespace

std::unique_ptr<IExportFormat> CreateTextFormat(const TLogExport& request, TExportOutput output)
{
    return std::make_unique<TTextFormat>(request, std::move(output));
}

} // namespace Quillax
