/*
 * Writes a log export as XML, handing the text piece by piece to an output function. A header
 * opens the root element, each row then opens, receives its messages and closes, and the footer
 * ends the root. No stack of rows is kept, so the caller has to balance the row calls and pass the
 * same row to both. Values reach the attributes through one escaping helper. The messages of a row
 * go through a short-lived writer, which remembers the open groups and the open message between
 * lines.
 */
#include "Core/Logging/ExportFormat.h"

#include "Core/Utils/SystemUtils.h"
#include "Core/Utils/Xml.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

namespace {

using enum TJQLogExportOption;

/// Half a surrogate pair, which stands for a byte that was no UTF-8, would make the file unreadable.
QString Escape(QString text, bool forCData)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isSurrogate())
            continue;
        // A whole pair is stepped over at once. Otherwise its low half would be met on the next
        // turn and replaced as if it stood alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else
            text[i] = QChar::ReplacementCharacter;
    }
    return EscapeForXML(text, true, forCData);
}

/// With the blank that follows it.
QString Attribute(const char* name, const QString& value)
{
    return name + u"=\""_s + Escape(value, false) + u"\" "_s;
}

QString Attribute(const char* name, int value)
{
    return Attribute(name, QString::number(value));
}

QString Attribute(const char* name, TDateTime value)
{
    // Minutes are nn, since mm is already the month. Half past two in the afternoon therefore ends
    // in 143000.
    return Attribute(name, FormatDateTime(u"yyyymmddhhnnss", value));
}

QString TimeAttributes(TDateTime start, TDateTime end)
{
    return Attribute("starttime", start) + Attribute("endtime", EndOrNow(end)) +
           Attribute("runtime", RunTimeOf(start, end));
}

QString TagAttributes(int tag)
{
    // A tag without a name keeps its number in the output and gets Unknown as its text, so its
    // line is still exported.
    const QString name = EnumName(TStatusTag(tag));
    return Attribute("status", tag) + Attribute("statusText", name.isEmpty() ? u"Unknown"_s : name);
}

/// Nests the lines of one action in their groups. Plain lines that follow each other share an element.
class TMessageWriter {
public:
    TMessageWriter(const TExportOutput& output, int rowIndent) : FOutput(output), FRowIndent(rowIndent) {}

    // Two lines with tag 1 and then one with tag 2 give two messages: the first holds both lines,
    // separated by a line break, and the second starts when the tag changes.
    void Add(const QString& line, int tag)
    {
        if (const auto name = GroupNameOf(line))
            OpenGroup(*name, tag);
        else if (line == EndGroupMarker)
            CloseGroup();
        else
            AddPlainLine(line, tag);
    }

    // Call this after the last line, because a message is ended by what follows it and otherwise
    // stays open. The first call matters for a message outside the groups, where the loop does not
    // run.
    void Finish()
    {
        CloseMessage();
        while (FOpenGroups > 0)
            CloseGroup();
    }

private:
    // One step of two blanks per open group, plus one for being inside the row: a row at 4 with
    // one open group gives 8.
    QString Margin() const { return Blanks(FRowIndent + 2 * (FOpenGroups + 1)); }

    /// Lines of one kind make one message; a line of another kind, such as an action's error after the warnings of
    /// the library it called, starts a message of its own.
    void AddPlainLine(const QString& line, int tag)
    {
        if (FLinesInMessage > 0 && tag != FMessageTag)
            CloseMessage();
        FMessageTag = tag;
        // The old count decides: 0 opens the element, a higher one just breaks the line. Later
        // lines get no margin, since blanks inside CDATA would become part of the message.
        FOutput(FLinesInMessage++ > 0 ? CRLF : Margin() + "<message " + TagAttributes(tag) + " ><![CDATA[");
        FOutput(Escape(line, true));
    }

    void CloseMessage()
    {
        // Setting the count to zero marks the message as closed, so a second call writes nothing.
        // After several lines the end tag goes on a line of its own; that break comes after the
        // CDATA and leaves the text unchanged.
        if (const auto lines = std::exchange(FLinesInMessage, 0); lines > 0)
            FOutput("]]>" + (lines > 1 ? CRLF + Margin() : QString()) + "</message>" + CRLF);
    }

    void OpenGroup(const QString& name, int tag)
    {
        // The open message has to end first, or the group would land inside its CDATA. The margin
        // is taken before the depth grows here and after it shrinks in CloseGroup, so both tags
        // line up: in a row at 2, the outermost group has its tags at 4 and its messages at 6.
        CloseMessage();
        FOutput(Margin() + "<messagegroup " + Attribute("title", name) + TagAttributes(tag) + ' ' +
                Attribute("id", NewGuidText()) + " >" + CRLF);
        ++FOpenGroups;
    }

    void CloseGroup()
    {
        CloseMessage();
        // An end marker without an open group still ends the message, but writes no tag, which
        // keeps the elements balanced.
        if (FOpenGroups == 0)
            return;
        --FOpenGroups;
        FOutput(Margin() + "</messagegroup>" + CRLF);
    }

    const TExportOutput& FOutput;
    const int FRowIndent;
    int FOpenGroups = 0;
    // Zero means that no message is open; FMessageTag counts for something only above that.
    std::int64_t FLinesInMessage = 0;
    int FMessageTag = 0;
};

class TXmlFormat final : public IExportFormat {
public:
    TXmlFormat(const TLogExport& request, TExportOutput output) : FRequest(request), FOutput(std::move(output)) {}

    void WriteHeader(const TJQBuildHistoryItem& run) override
    {
        // The parts are padded to two digits, so one hour, two minutes and three seconds read
        // 01h02m03s.
        const TDateTimeParts span = DecodeDateTime(run.GetRunTime());
        const QString attributes =
            Attribute("computerName", TWindowsUtils::MachineName()) +
            Attribute("ipAddress", TSystemUtils::GetIPAddress()) + Attribute("datetime", DateOf(run.GetStartTime())) +
            TimeAttributes(run.GetStartTime(), run.GetEndTime()) +
            Attribute("elapsedtime", Format("%.2dh%.2dm%.2ds", span.Hour, span.Minute, span.Second)) +
            Attribute("result", run.GetResult()) + Attribute("filename", FRequest.ProjectFileName) +
            Attribute("projectname", FRequest.LogTitle.isEmpty() ? run.GetBuildTitle() : FRequest.LogTitle);
        // The last attribute brings a trailing blank, which is cut off before the bracket.
        FOutput(R"(<?xml version = "1.0" encoding="UTF-8"?>)" + CRLF + "<jq6log " + attributes.chopped(1) + '>' + CRLF);
    }

    void StartRow(const TExportRow& row, int indent) override
    {
        FOutput(Blanks(indent) + '<' + ElementName(row) + ' ' + Attribute("name", row.LogTitle) +
                (row.IsActionList() ? ActionListAttributes(row) : ActionAttributes(row)) +
                Attribute("instanceid", row.ActionID + QString::number(row.Instance)) +
                Attribute("result", row.Result) + Attribute("childerrors", row.HasChildErrors) + " >" + CRLF);
    }

    void WriteMessages(TSqlCursor& lines, int indent) override
    {
        // A new writer for each call, so a group left open by one action is closed here and cannot
        // swallow the rows after it.
        TMessageWriter writer(FOutput, indent);
        while (lines.Next())
            writer.Add(lines.Text(0), lines.Integer(1));
        writer.Finish();
    }

    void EndRow(const TExportRow& row, int indent) override
    {
        FOutput(Blanks(indent) + "</" + ElementName(row) + '>' + CRLF);
    }

    void WriteFooter(const TJQBuildHistoryItem&) override { FOutput("</jq6log>" + CRLF); }

private:
    static const char* ElementName(const TExportRow& row) { return row.IsActionList() ? "actionlist" : "action"; }

    static QString ActionListAttributes(const TExportRow& row)
    {
        return Attribute("datetime", DateOf(row.StartTime)) + TimeAttributes(row.StartTime, row.EndTime);
    }

    // The options add the type and the start, end and run time. The date, status and ids are
    // written regardless.
    QString ActionAttributes(const TExportRow& row) const
    {
        QString text = Attribute("actionname", row.ActionName);
        if (FRequest.Options.Contains(eoIncludeActionType))
            text += Attribute("actiontype", row.ActionType);
        text += Attribute("datetime", DateOf(row.StartTime));
        if (FRequest.Options.Contains(eoIncludeActionStartTime))
            text += TimeAttributes(row.StartTime, row.EndTime);
        return text + Attribute("status", int(row.Status)) + Attribute("statusText", row.StatusText()) +
               Attribute("actionid", row.ActionID) + Attribute("originalactionid", row.OriginalActionID);
    }

    // A reference, so the request must outlive the format; the output function is a copy of its
    // own.
    const TLogExport& FRequest;
    const TExportOutput FOutput;
};

} // namespace

std::unique_ptr<IExportFormat> CreateXmlFormat(const TLogExport& request, TExportOutput output)
{
    return std::make_unique<TXmlFormat>(request, std::move(output));
}

} // namespace Quillax
