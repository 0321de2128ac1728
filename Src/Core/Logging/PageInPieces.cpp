// The page of a long log, made a row at a time. The file is read twice. The first reading gives the style sheet the
// page around the log: the root, with a tally of the actions and the failures that the page lists in place of all
// the rows. The second gives it the rows, many to a document: each with its lines, and a slot in place of the rows
// below it. The pieces of the page are cut at the slots' comments.

#include "Core/Logging/PageInPieces.h"

#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Text.h"
#include "Platform/Xml/XmlReader.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

namespace Quillax {

namespace {

/// As many as the page lists.
constexpr qsizetype FailuresListed = 20;
/// Of each of a failure's last lines: more than the 500 characters of the excerpt that the page shows, which is all
/// that the page takes from a longer text.
constexpr qsizetype ExcerptKept = 2048;
constexpr qsizetype BufferSize = 131072;
const QByteArray SlotMark = "<!--slot-->";

/// The file is not laid out as an export.
struct TNotAnExport {};

bool IsRow(const QString& element)
{
    return element == u"action" || element == u"actionlist";
}

std::optional<QString> ValueOf(const std::vector<TXmlAttribute>& attributes, QStringView name)
{
    for (const auto& attribute : attributes)
        if (attribute.Name == name)
            return attribute.Value;
    return std::nullopt;
}

/// As a comparison with a number reads it.
bool HasStatus(const std::vector<TXmlAttribute>& attributes, int status)
{
    bool isNumber = false;
    const double value = ValueOf(attributes, u"status").value_or(QString()).trimmed().toDouble(&isNumber);
    return isNumber && value == status;
}

bool IsFailure(const QString& element, const std::vector<TXmlAttribute>& attributes)
{
    return element == u"action" && HasStatus(attributes, 6);
}

QString Escaped(const QString& text, bool isAttribute)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '&':
            escaped += u"&amp;";
            break;
        case '<':
            escaped += u"&lt;";
            break;
        case '>':
            escaped += u"&gt;";
            break;
        case '\r':
            escaped += u"&#13;";
            break;
        case '"':
        case '\t':
        case '\n':
            if (isAttribute) {
                escaped += "&#" + QString::number(character.unicode()) + ';';
                break;
            }
            [[fallthrough]];
        default:
            escaped += character;
        }
    }
    return escaped;
}

QString Attribute(const QString& name, const QString& value)
{
    return ' ' + name + "=\"" + Escaped(value, true) + '"';
}

QString StartTag(const QString& element, const std::vector<TXmlAttribute>& attributes, const QString& more = {})
{
    QString tag = u'<' + element;
    for (const auto& [name, value] : attributes)
        tag += Attribute(name, value);
    return tag + more + u'>';
}

/// A CDATA section, as the export writes, unless a carriage return must be kept, which a parser takes out of one.
QString TextPiece(const QString& text)
{
    if (text.contains(u'\r'))
        return Escaped(text, false);
    return "<![CDATA[" + QString(text).replace(u"]]>"_s, u"]]]]><![CDATA[>"_s) + "]]>";
}

QString Anchor(qsizetype number)
{
    return "id" + QString::number(number);
}

QString Tail(const QString& text)
{
    if (text.size() <= ExcerptKept)
        return text;
    QString tail = text.right(ExcerptKept);
    if (tail.front().isLowSurrogate())
        tail.remove(0, 1);
    return tail;
}

/// Reads the file's elements in order, and refuses one that an export does not have where it stands.
template <class THandler>
void ReadExport(const QString& fileName, THandler& handler)
{
    TXmlReader reader(fileName);
    std::vector<QString> open;
    for (;;) {
        switch (reader.Next()) {
        case TXmlReader::TNode::ElementStart: {
            const QString element = reader.Name();
            const QString parent = open.empty() ? QString() : open.back();
            const bool fits = open.empty()           ? element == u"jq6log"
                              : parent == u"message" ? false
                              : parent == u"messagegroup"
                                  ? element == u"message" || element == u"messagegroup"
                                  : IsRow(element) || element == u"message" || element == u"messagegroup";
            auto attributes = reader.Attributes();
            // What the pieces add must not come from the file.
            if (!fits || (IsRow(element) && (ValueOf(attributes, u"slot") || ValueOf(attributes, u"anchor"))))
                throw TNotAnExport();
            open.push_back(element);
            handler.Start(element, attributes);
            break;
        }
        case TXmlReader::TNode::ElementEnd:
            handler.End(open.back());
            open.pop_back();
            break;
        case TXmlReader::TNode::Text:
            if (open.empty() || open.back() != u"message")
                throw TNotAnExport();
            handler.Text(reader.Text());
            break;
        case TXmlReader::TNode::End:
            return;
        }
    }
}

/// What the page around the rows needs of them, and which rows have a failure below them.
class TSurvey {
public:
    void Start(const QString& element, const std::vector<TXmlAttribute>& attributes)
    {
        if (FOpen.empty()) {
            RootAttributes = attributes;
        } else if (IsRow(element)) {
            StartRow(element, attributes);
        } else {
            // The lines of a row come before the rows below it, as the rows' pieces expect.
            if (OwningRow().HasRowBelow)
                throw TNotAnExport();
        }
        FOpen.push_back({.Element = element,
                         .Name = ValueOf(attributes, u"name"),
                         .Ordinal = IsRow(element) ? FRowCount - 1 : -1,
                         .IsFailure = IsFailure(element, attributes)});
    }

    void Text(const QString& text)
    {
        QString& line = FOpen.back().Text;
        line += text;
        if (line.size() > 2 * ExcerptKept)
            line = Tail(line);
    }

    void End(const QString& element)
    {
        TOpen closed = std::move(FOpen.back());
        FOpen.pop_back();
        if (element == u"message") {
            QStringList& lines = OwningRow().LastLines;
            lines.append(Tail(closed.Text));
            if (lines.size() > 2)
                lines.removeFirst();
        } else if (closed.IsFailure) {
            for (auto& failure : Listed)
                if (failure.Ordinal == closed.Ordinal)
                    failure.LastLines = closed.LastLines;
        }
    }

    struct TLink {
        QString Element;
        std::optional<QString> Name;
        qsizetype Ordinal;
    };
    struct TFailure {
        std::vector<TLink> Above;
        std::optional<QString> Name;
        qsizetype Ordinal;
        QStringList LastLines;
    };

    std::vector<TXmlAttribute> RootAttributes;
    qsizetype Actions = 0, Completed = 0, Skipped = 0, Ignored = 0, Failures = 0, Running = 0;
    /// By the rows' order.
    std::vector<bool> HasFailureBelow;
    /// The last ones, in their order.
    std::deque<TFailure> Listed;

private:
    struct TOpen {
        QString Element;
        std::optional<QString> Name;
        qsizetype Ordinal;
        bool IsFailure = false;
        bool HasRowBelow = false;
        QStringList LastLines;
        QString Text;
    };

    TOpen& OwningRow()
    {
        for (auto open = FOpen.rbegin(); open != FOpen.rend(); ++open)
            if (open->Ordinal >= 0)
                return *open;
        throw TNotAnExport();
    }

    void StartRow(const QString& element, const std::vector<TXmlAttribute>& attributes)
    {
        if (FOpen.back().Ordinal >= 0)
            FOpen.back().HasRowBelow = true;
        ++FRowCount;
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

    void AddFailure(const std::vector<TXmlAttribute>& attributes)
    {
        ++Failures;
        TFailure failure{.Name = ValueOf(attributes, u"name"), .Ordinal = FRowCount - 1};
        for (const TOpen& open : FOpen) {
            if (open.Ordinal < 0)
                continue;
            failure.Above.push_back({open.Element, open.Name, open.Ordinal});
            HasFailureBelow[open.Ordinal] = true;
        }
        Listed.push_back(std::move(failure));
        if (Listed.size() > FailuresListed)
            Listed.pop_front();
    }

    std::vector<TOpen> FOpen;
    qsizetype FRowCount = 0;
};

/// The document of the page around the rows: the root as it was, with the tally and the listed failures, each below
/// the rows above it, and a slot for the rows.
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
        open.emplace_back(failure.Ordinal, "action");
    }
    while (!open.empty()) {
        text += "</" + open.back().second + '>';
        open.pop_back();
    }
    return text + "</tally><action slot=\"1\"/></jq6log>";
}

class TPieceWriter {
public:
    TPieceWriter(const TXslTemplate& stylesheet, const TXslParameters& parameters)
        : FStylesheet(stylesheet), FParameters(parameters)
    {}

    QByteArray Render(const QString& document) const
    {
        return FStylesheet.Transform(TXmlDocument::FromText(document), FParameters);
    }

    /// A row's piece, without the document type and the line break that end a page.
    QByteArray RenderRow(const QString& document) const
    {
        QByteArray piece = Render(document);
        if (piece.startsWith("<!DOCTYPE"))
            piece.remove(0, piece.indexOf('\n') + 1);
        if (piece.endsWith('\n'))
            piece.chop(1);
        return piece;
    }

private:
    const TXslTemplate& FStylesheet;
    const TXslParameters& FParameters;
};

/// Gives each row its piece, in order: a row with rows below it in two, around theirs. The rows go to the style
/// sheet many at a time, side by side with a slot between each two, as one document costs the style sheet much more
/// than a row does.
class TRowPieces {
public:
    TRowPieces(const TPieceWriter& writer, const TSurvey& survey, const std::function<void(const QByteArray&)>& output)
        : FWriter(writer), FSurvey(survey), FOutput(output)
    {
        qsizetype number = 0;
        for (const auto& failure : survey.Listed)
            FListedAnchors.emplace(failure.Ordinal, Anchor(++number));
        FNextAnchor = number + 1;
    }

    void Start(const QString& element, const std::vector<TXmlAttribute>& attributes)
    {
        if (FOpen.empty()) {
            FOpen.push_back(-1);
            return;
        }
        if (!IsRow(element)) {
            FPending += StartTag(element, attributes);
            FOpen.push_back(-1);
            return;
        }
        if (FPendingRow >= 0)
            QueuePending(true);
        const qsizetype ordinal = FRows++;
        QString anchor;
        if (IsFailure(element, attributes)) {
            const auto listed = FListedAnchors.find(ordinal);
            anchor = Attribute("anchor", listed != FListedAnchors.end() ? listed->second : Anchor(FNextAnchor++));
        }
        FPending = StartTag(element, attributes, anchor);
        FPendingRow = ordinal;
        FPendingElement = element;
        FOpen.push_back(ordinal);
    }

    void Text(const QString& text) { FPending += TextPiece(text); }

    void End(const QString& element)
    {
        const qsizetype ordinal = FOpen.back();
        FOpen.pop_back();
        if (FOpen.empty())
            return Flush();
        if (ordinal < 0)
            FPending += "</" + element + '>';
        else if (ordinal == FPendingRow)
            QueuePending(false);
        else
            FSteps.push_back({.Request = -1});
    }

private:
    /// Rendering one of the documents, or writing the end of the last row that was split.
    struct TStep {
        qsizetype Request;
        bool IsSplit = false;
    };

    static constexpr qsizetype BatchLength = 65536;

    void QueuePending(bool isSplit)
    {
        if (isSplit)
            FPending +=
                FSurvey.HasFailureBelow[FPendingRow] ? R"(<action slot="1" status="6"/>)" : R"(<action slot="1"/>)";
        FPending += "</" + FPendingElement + '>';
        FSteps.push_back({qsizetype(FRequests.size()), isSplit});
        FBatchLength += FPending.size();
        FRequests.append(std::exchange(FPending, {}));
        FPendingRow = -1;
        if (FBatchLength >= BatchLength)
            Flush();
    }

    void Flush()
    {
        QList<QByteArray> pieces;
        if (!FRequests.empty()) {
            const QByteArray output =
                FWriter.RenderRow("<slice>" + FRequests.join(u"<action slot=\"1\"/>"_s) + "</slice>");
            pieces = SplitAtSlots(output);
        }
        const qsizetype expected = std::ranges::count_if(FSteps, [](const TStep& step) { return step.Request >= 0; }) +
                                   std::ranges::count_if(FSteps, [](const TStep& step) { return step.IsSplit; });
        if (pieces.size() != expected)
            throw Exception("The style sheet left out the rows of a row");
        qsizetype next = 0;
        for (const TStep& step : FSteps) {
            if (step.Request < 0) {
                FOutput(FCloses.back());
                FCloses.pop_back();
                continue;
            }
            FOutput(pieces[next++]);
            if (step.IsSplit)
                FCloses.push_back(pieces[next++]);
        }
        FSteps.clear();
        FRequests.clear();
        FBatchLength = 0;
    }

    static QList<QByteArray> SplitAtSlots(const QByteArray& output)
    {
        QList<QByteArray> pieces;
        qsizetype from = 0;
        for (qsizetype at; (at = output.indexOf(SlotMark, from)) >= 0; from = at + SlotMark.size())
            pieces.append(output.mid(from, at - from));
        pieces.append(output.mid(from));
        return pieces;
    }

    const TPieceWriter& FWriter;
    const TSurvey& FSurvey;
    const std::function<void(const QByteArray&)>& FOutput;
    std::unordered_map<qsizetype, QString> FListedAnchors;
    qsizetype FNextAnchor = 1;
    qsizetype FRows = 0;
    /// For each element open, its row's ordinal, or -1.
    std::vector<qsizetype> FOpen;
    /// The row whose lines are being read, until a row below it starts or it ends.
    QString FPending;
    qsizetype FPendingRow = -1;
    QString FPendingElement;
    QStringList FRequests;
    std::vector<TStep> FSteps;
    qsizetype FBatchLength = 0;
    /// What ends each row that has been split, innermost last.
    std::vector<QByteArray> FCloses;
};

} // namespace

bool WritePageInPieces(const TXslTemplate& stylesheet, const TXslParameters& parameters, const QString& xmlFileName,
                       const QString& outputFileName)
{
    TSurvey survey;
    try {
        ReadExport(xmlFileName, survey);
    } catch (const TNotAnExport&) {
        return false;
    } catch (const EXmlError&) {
        return false;
    }
    const TPieceWriter writer(stylesheet, parameters);
    const QByteArray frame = writer.Render(FrameDocument(survey));
    const qsizetype slot = frame.indexOf(SlotMark);
    if (slot < 0 || frame.indexOf(SlotMark, slot + 1) >= 0)
        return false;

    TFileReplacement file(outputFileName);
    QByteArray buffer;
    const std::function<void(const QByteArray&)> output = [&](const QByteArray& piece) {
        buffer += piece;
        if (buffer.size() >= BufferSize) {
            file.Stream().WriteBytes(buffer);
            buffer.resize(0);
        }
    };
    output(frame.left(slot));
    TRowPieces rows(writer, survey, output);
    try {
        ReadExport(xmlFileName, rows);
    } catch (const TNotAnExport&) {
        throw Exception("The XML file changed while it was read: " + xmlFileName);
    }
    output(frame.mid(slot + SlotMark.size()));
    file.Stream().WriteBytes(buffer);
    file.Commit();
    return true;
}

} // namespace Quillax
