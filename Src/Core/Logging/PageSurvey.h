#pragma once

#include "Core/Logging/LogXmlText.h"

#include <QStringList>

#include <deque>

namespace Quillax::PagePieces {

/// What the page around the rows needs of them, and which rows have a failure below them, read from the whole file
/// with little memory: a `ReadExport` handler.
class TSurvey {
public:
    void Start(const QString& element, const TAttributes& attributes);
    void Text(const QString& text);
    void End(const QString& element);

    struct TLink {
        QString Element;
        std::optional<QString> Name;
        qsizetype Ordinal;
    };
    struct TFailure {
        /// The rows that it stands in, outermost first.
        std::vector<TLink> Above;
        std::optional<QString> Name;
        qsizetype Ordinal;
        /// The ends of its last two messages, as much of them as the page shows.
        QStringList LastLines;
    };

    TAttributes RootAttributes;
    qsizetype Actions = 0, Completed = 0, Skipped = 0, Ignored = 0, Failures = 0, Running = 0;
    /// By the rows' order.
    std::vector<bool> HasFailureBelow;
    /// The last ones, as many as the page lists, in their order.
    std::deque<TFailure> Listed;

private:
    struct TOpen {
        QString Element;
        std::optional<QString> Name;
        qsizetype Ordinal; ///< -1 for what is no row.
        bool IsFailure = false;
        bool HasRowBelow = false;
        QStringList LastLines;
        QString Text;
    };

    TOpen& OwningRow();
    void StartRow(const QString& element, const TAttributes& attributes);
    void AddFailure(const TAttributes& attributes);

    std::vector<TOpen> FOpen;
    qsizetype FRowCount = 0;
};

/// The document of the page around the rows: the root as it was, with the tally and the listed failures, each below
/// the rows above it, and a slot for the rows.
QString FrameDocument(const TSurvey& survey);

} // namespace Quillax::PagePieces
