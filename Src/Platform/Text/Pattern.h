#pragma once

// The one wrapper of PCRE2. Core/Utils/RegEx/RegEx.h is what callers use.

#include "Platform/Base/Exception.h"

#include <memory>
#include <vector>

struct pcre2_real_code_16;

namespace Quillax {

QUILLAX_EXCEPTION(ERegularExpressionError, Exception);

struct TPatternFlags {
    bool IgnoreCase = false;
    bool MultiLine = false;
    bool ExplicitCapture = false;
    bool DotAll = false;
    bool Extended = false;
    /// As scripting languages have it: the pattern and a match may be empty, \uHHHH is a character, and $ is the very
    /// end.
    bool ForScript = false;

    auto operator<=>(const TPatternFlags&) const = default;
};

/// Where a group lies, from 0. `Start` is -1 for a group that took no part.
struct TTextSpan {
    qsizetype Start = -1;
    qsizetype Length = 0;

    qsizetype End() const { return Start + Length; }
};

/// The text with U+FFFD for each lone surrogate, so with every position unchanged. Only such text can be searched.
QString WellFormed(QString text);

/// A compiled regular expression, which any number of threads may use at once.
class TPattern {
public:
    /// From a cache of those used lately. Raises `ERegularExpressionError`.
    static std::shared_ptr<const TPattern> Compile(const QString& pattern, TPatternFlags flags);

    /// The first match at or after `from` that is not empty: the whole match, then the groups up to the highest that
    /// took part. Empty when there is none. A search that PCRE2 gives up raises `ERegularExpressionError`.
    std::vector<TTextSpan> Search(QStringView wellFormed, qsizetype from) const;
    int GroupCount() const;
    /// -1 for an unknown name.
    int GroupNumber(const QString& name) const;
    /// No search looks further back from its start than this many code units.
    qsizetype ReachBack() const { return FReachBack; }

private:
    TPattern(const QString& pattern, TPatternFlags flags);

    std::unique_ptr<pcre2_real_code_16, void (*)(pcre2_real_code_16*)> FCode;
    qsizetype FReachBack = 0;
    bool FMatchesEmpty;
};

} // namespace Quillax
