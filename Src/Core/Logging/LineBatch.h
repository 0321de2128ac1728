#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Platform/Storage/Sqlite.h"

namespace Quillax {

/// Gathers lines of the log and inserts them with one statement, which costs a quarter of what single rows do.
class TLineBatch {
public:
    explicit TLineBatch(TSqlDatabase& database) : FDatabase(database) {}

    void Add(int owner, const QString& text, TStatusTag tag);
    /// Inserts what has gathered. A failure drops it.
    void Flush();
    void Discard() { FLines.clear(); }

private:
    struct TLine {
        int Owner;
        QString Text;
        TStatusTag Tag;
    };

    TSqlDatabase& FDatabase;
    std::vector<TLine> FLines;
};

} // namespace Quillax
