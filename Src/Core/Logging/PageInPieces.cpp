// The page of a long log, made a row at a time. The file is read twice. The first reading gives the style sheet the
// page around the log: the root, with a tally of the actions and the failures that the page lists in place of all
// the rows. The second gives it the rows, many to a document: each with its lines, and a slot in place of the rows
// below it. The pieces of the page are cut at the slots' comments.

#include "Core/Logging/PageInPieces.h"

#include "Core/Logging/PageLongText.h"
#include "Core/Logging/PageSurvey.h"
#include "Core/Logging/Transformer.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Text.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace Quillax {

using namespace PagePieces;

namespace {

constexpr qsizetype BufferSize = 131072;
const QByteArray SlotMark = "<!--slot-->";

class TPieceWriter {
public:
    TPieceWriter(const TXslTemplate& stylesheet, const TXslParameters& parameters)
        : FStylesheet(stylesheet), FParameters(parameters)
    {}

    /// The text goes before the page is made: a row of a long output is large.
    QByteArray Render(QString document) const
    {
        const TXmlDocument input = TXmlDocument::FromText(std::exchange(document, {}));
        return FStylesheet.Transform(input, FParameters);
    }

    /// A row's piece, without the document type and the line break that end a page.
    QByteArray RenderRow(QString document) const
    {
        QByteArray piece = Render(std::move(document));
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
    TRowPieces(const TPieceWriter& writer, const TSurvey& survey, TLongTexts& longTexts,
               const std::function<void(const QByteArray&)>& output)
        : FWriter(writer), FSurvey(survey), FLongTexts(longTexts), FOutput(output)
    {
        qsizetype number = 0;
        for (const auto& failure : survey.Listed)
            FListedAnchors.emplace(failure.Ordinal, Anchor(++number));
        FNextAnchor = number + 1;
    }

    void Start(const QString& element, const TAttributes& attributes)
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

    /// A long text is set aside as it comes, and its row's document has its mark.
    void Text(const QString& text)
    {
        if (FIsSetAside)
            return FLongTexts.Add(text);
        FMessageText += text;
        if (FMessageText.size() <= TLongTexts::Limit)
            return;
        FPending += FLongTexts.Begin();
        FLongTexts.Add(std::exchange(FMessageText, {}));
        FIsSetAside = true;
    }

    void End(const QString& element)
    {
        const qsizetype ordinal = FOpen.back();
        FOpen.pop_back();
        if (FOpen.empty())
            return Flush();
        if (ordinal < 0) {
            if (element == u"message") {
                if (!FIsSetAside)
                    FPending += TextPiece(std::exchange(FMessageText, {}));
                FIsSetAside = false;
            }
            FPending += "</" + element + '>';
        } else if (ordinal == FPendingRow)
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
            QString document = "<slice>" + FRequests.join(u"<action slot=\"1\"/>"_s) + "</slice>";
            FRequests.clear();
            pieces = SplitAtSlots(FWriter.RenderRow(std::move(document)));
        }
        const qsizetype expected = std::ranges::count_if(FSteps, [](const TStep& step) { return step.Request >= 0; }) +
                                   std::ranges::count_if(FSteps, [](const TStep& step) { return step.IsSplit; });
        if (pieces.size() != expected)
            throw Exception("The style sheet left out the rows of a row");
        qsizetype next = 0;
        for (const TStep& step : FSteps) {
            if (step.Request < 0) {
                FLongTexts.Write(FCloses.back(), FOutput);
                FCloses.pop_back();
                continue;
            }
            FLongTexts.Write(pieces[next++], FOutput);
            if (step.IsSplit)
                FCloses.push_back(pieces[next++]);
        }
        FSteps.clear();
        FRequests.clear();
        FBatchLength = 0;
        if (std::ranges::none_of(FCloses, [&](const QByteArray& close) { return FLongTexts.HasMark(close); }))
            FLongTexts.Clear();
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
    TLongTexts& FLongTexts;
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
    /// The text of the message being read, unless it is long and being set aside.
    QString FMessageText;
    bool FIsSetAside = false;
    QStringList FRequests;
    std::vector<TStep> FSteps;
    qsizetype FBatchLength = 0;
    /// What ends each row that has been split, innermost last.
    std::vector<QByteArray> FCloses;
};

} // namespace

bool WritePageInPieces(const TXslTemplate& stylesheet, const TXslParameters& parameters, const QString& xmlFileName,
                       const QString& outputFileName, const std::function<bool()>& isStopped)
{
    const auto checkStop = [&] {
        if (isStopped && isStopped())
            throw EExportStopped("The export was stopped, and its file left as it was");
    };
    TSurvey survey;
    try {
        ReadExport(xmlFileName, survey);
    } catch (const TNotAnExport&) {
        return false;
    } catch (const EXmlError&) {
        return false;
    }
    checkStop();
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
            checkStop();
            file.Stream().WriteBytes(buffer);
            buffer.resize(0);
        }
    };
    output(frame.left(slot));
    TLongTexts longTexts(QFileInfo(outputFileName).absolutePath(),
                         [&](QString document) { return writer.Render(std::move(document)); });
    TRowPieces rows(writer, survey, longTexts, output);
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
