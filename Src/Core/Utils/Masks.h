#pragma once

#include "Platform/Base/Exception.h"

#include <vector>

namespace Quillax {

QUILLAX_EXCEPTION(EMaskException, Exception);

/// A wildcard mask for names: * is any run of characters, ? any one (but nothing more straight after a *), and [abc],
/// [a-c] and [!a-c] are sets. Unless told otherwise it ignores the case of A to Z.
class TMask {
public:
    /// Raises `EMaskException` for an empty or open set, a range without a start, or more than 30 runs of *.
    explicit TMask(const QString& mask, bool caseSensitive = false);

    bool Matches(QStringView name) const;

private:
    /// Matches one character. A literal is a set of one, and ? is the negation of the empty set.
    struct TState {
        bool AfterStar = false;
        bool Negated = false;
        std::vector<std::pair<char32_t, char32_t>> Ranges;
    };

    static void ReadSet(const QString& mask, qsizetype& position, TState& state);
    bool Accepts(const TState& state, char32_t c) const;

    std::vector<TState> FStates;
    bool FEndsWithStar = false;
    bool FCaseSensitive;
};

bool MatchesMask(const QString& name, const QString& mask, bool caseSensitive = false);

} // namespace Quillax
