/*
 * Gathers the tallies and the last failures in one pass over the export, then writes them as the
 * document of the page's frame. A stack of open elements tells which row a message belongs to and
 * which rows stand above a failure. Rows are numbered from 0 in the order they start, as the
 * second reading numbers them, so an ordinal means the same row in both. The frame is complete
 * only once the whole file has been read.
 */
#include "Core/Logging/PageSurvey.h"

namespace Quillax::PagePieces {

namespace {

/// As many as the page lists.
constexpr qsizetype FailuresListed = 20;
/// Of each of a failure's last lines: more than the 500 characters of the excerpt that the page shows, which is all
/// that the page takes from a longer text.
constexpr qsizetype ExcerptKept = 2048;

// The cut may fall inside a surrogate pair; the half left in front is dropped, so 2047 characters
// can remain.
QString Tail(const QString& text)
{
    if (text.size() <= ExcerptKept)
        return text;
    QString tail = text.right(ExcerptKept);
    if (tail.front().isLowSurrogate())
        tail.remove(0, 1);
    return tail;
}

} // namespace

void TSurvey::Start(const QString& element, const TAttributes& attributes)
{
    if (FOpen.empty()) {
        RootAttributes = attributes;
    } else if (IsRow(element)) {
        // Must come before the push below: the row's ordinal is taken from the count that this
        // raises, and a failure takes the rows still open as those above it.
        StartRow(element, attributes);
    } else if (OwningRow().HasRowBelow) {
        // The lines of a row come before the rows below it, as the rows' pieces expect.
        throw TNotAnExport();
    }
    FOpen.push_back({.Element = element,
                     .Name = ValueOf(attributes, u"name"),
                     .Ordinal = IsRow(element) ? FRowCount - 1 : -1,
                     .IsFailure = IsFailure(element, attributes)});
}

void TSurvey::Text(const QString& text)
{
    QString& line = FOpen.back().Text;
    line += text;
    // Cut only past twice the length kept, so that a text told in many small parts is not copied
    // for each: 4000 characters and 200 more make 4200, cut to the last 2048.
    if (line.size() > 2 * ExcerptKept)
        line = Tail(line);
}

void TSurvey::End(const QString& element)
{
    // Taken off first, so that the search for the owning row starts at what encloses the message.
    TOpen closed = std::move(FOpen.back());
    FOpen.pop_back();
    if (element == u"message") {
        QStringList& lines = OwningRow().LastLines;
        lines.append(Tail(closed.Text));
        if (lines.size() > 2)
            lines.removeFirst();
    } else if (closed.IsFailure) {
        // Finds nothing if 20 later failures below this one have already pushed it off the list.
        for (auto& failure : Listed)
            if (failure.Ordinal == closed.Ordinal)
                failure.LastLines = closed.LastLines;
    }
}

// The innermost open row, past any message groups. A message or group directly under the root has
// none, and the file is refused.
TSurvey::TOpen& TSurvey::OwningRow()
{
    for (auto open = FOpen.rbegin(); open != FOpen.rend(); ++open)
        if (open->Ordinal >= 0)
            return *open;
    throw TNotAnExport();
}

void TSurvey::StartRow(const QString& element, const TAttributes& attributes)
{
    // Looking at the direct parent is enough, as a row stands only in the root or in another row.
    if (FOpen.back().Ordinal >= 0)
        FOpen.back().HasRowBelow = true;
    ++FRowCount;
    // One entry for every row, action lists too, since the ordinal is the index.
    HasFailureBelow.push_back(false);
    if (element != u"action")
        return;
    ++Actions;
    const QString statusText = ValueOf(attributes, u"statusText").value_or(QString());
    Completed += statusText == u"Completed";
    Skipped += statusText == u"Skipped";
    Ignored += HasStatus(attributes, 7);
    Running += HasStatus(attributes, 3);
    if (IsFailure(element, attributes))
        AddFailure(attributes);
}

void TSurvey::AddFailure(const TAttributes& attributes)
{
    ++Failures;
    TFailure failure{.Name = ValueOf(attributes, u"name"), .Ordinal = FRowCount - 1};
    for (const TOpen& open : FOpen) {
        if (open.Ordinal < 0)
            continue;
        failure.Above.push_back({open.Element, open.Name, open.Ordinal});
        // Also done for failures that later drop off the list, as the rows' slots depend on it.
        HasFailureBelow[open.Ordinal] = true;
    }
    Listed.push_back(std::move(failure));
    if (Listed.size() > FailuresListed)
        Listed.pop_front();
}

QString FrameDocument(const TSurvey& survey)
{
    QString text =
        StartTag("jq6log", survey.RootAttributes) + "<tally" + Attribute("actions", QString::number(survey.Actions)) +
        Attribute("completed", QString::number(survey.Completed)) +
        Attribute("skipped", QString::number(survey.Skipped)) + Attribute("ignored", QString::number(survey.Ignored)) +
        Attribute("failures", QString::number(survey.Failures)) +
        Attribute("running", QString::number(survey.Running)) + '>';
    std::vector<std::pair<qsizetype, QString>> open; // Ordinal and element.
    qsizetype number = 0;
    for (const auto& failure : survey.Listed) {
        std::vector<TSurvey::TLink> path = failure.Above;
        path.push_back({"action", failure.Name, failure.Ordinal});
        qsizetype shared = 0;
        // Rows shared with the previous failure stay open. After row 1 with failure 3 in it,
        // failure 5 in row 1 closes only 3. The last link, the failure itself, is never compared.
        while (shared < qsizetype(open.size()) && shared < qsizetype(path.size()) - 1 &&
               open[shared].first == path[shared].Ordinal)
            ++shared;
        while (qsizetype(open.size()) > shared) {
            text += "</" + open.back().second + '>';
            open.pop_back();
        }
        for (qsizetype index = shared; index < qsizetype(path.size()) - 1; ++index) {
            const auto& link = path[index];
            text += '<' + link.Element + (link.Name ? Attribute("name", *link.Name) : QString()) + '>';
            open.emplace_back(link.Ordinal, link.Element);
        }
        text += "<action" + (failure.Name ? Attribute("name", *failure.Name) : QString()) + Attribute("status", "6") +
                Attribute("anchor", Anchor(++number)) + '>';
        for (const QString& line : failure.LastLines)
            text += "<message>" + TextPiece(line) + "</message>";
        // Left open, since the next failure may stand below this one and then goes inside it.
        open.emplace_back(failure.Ordinal, "action");
    }
    while (!open.empty()) {
        text += "</" + open.back().second + '>';
        open.pop_back();
    }
    // The frame is used only if the style sheet makes exactly one slot mark of it.
    return text + "</tally><action slot=\"1\"/></jq6log>";
}

} // namespace Quillax::PagePieces
