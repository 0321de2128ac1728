#pragma once

// Perl-compatible regular expressions. Positions count from 1, every Unicode line break ends a line, and an empty
// text is never a match. Every failure is an `ERegularExpressionError`.

#include "Core/Utils/RegEx/Match.h"
#include "Platform/Base/Enum.h"

#include <functional>

namespace Quillax {

/// `Compiled` compiles at once, so that a bad pattern raises there and not at the first search.
QUILLAX_ENUM(RegExOption, None, IgnoreCase, MultiLine, ExplicitCapture, Compiled, SingleLine, IgnorePatternSpace);
using RegExOptions = TSet<RegExOption>;

/// Answers the text that replaces a match.
using MatchEvaluator = std::function<QString(const TMatch&)>;

/// A pattern with its options. It is a value; give each thread its own copy.
class TRegularExpression {
public:
    explicit TRegularExpression(QString pattern, RegExOptions options = {});

    bool IsMatch(const QString& input, int startAt = 1) const;
    TMatch Match(const QString& input, int startAt = 1) const;
    /// The text counts as ending where the window ends.
    TMatch Match(const QString& input, int beginning, int length) const;
    std::vector<TMatch> Matches(const QString& input, int startAt = 1) const;

    /// Replaces `count` matches, or all for a count below 1; `TMatch::Expand` explains the template. Each search runs
    /// in the text as changed so far, just after the last replacement, so ^ and look-behinds see that replacement.
    QString Replace(const QString& input, const QString& replacement, int count = -1) const;
    QString Replace(const QString& input, const MatchEvaluator& evaluator, int count = -1) const;
    /// At most `count` pieces, or any number for a count below 1. The highest group of each separator is put between
    /// them.
    QStringList Split(const QString& input, int count = 100, int startAt = 1) const;

private:
    const std::shared_ptr<const TPattern>& Compiled() const;

    QString FPattern;
    RegExOptions FOptions;
    mutable std::shared_ptr<const TPattern> FCompiled;
};

using IRegularExpression = TRegularExpression;

/// The same in one call, from any thread. Compiled patterns are cached.
struct RegEx {
    static TRegularExpression NewRegularExpression(const QString& pattern, RegExOptions options = {});
    static bool IsMatch(const QString& input, const QString& pattern, RegExOptions options = {});
    static TMatch Match(const QString& input, const QString& pattern, RegExOptions options = {});
    static std::vector<TMatch> Matches(const QString& input, const QString& pattern, RegExOptions options = {});
    static QString Replace(const QString& input, const QString& pattern, const QString& replacement,
                           RegExOptions options = {});
    static QString Replace(const QString& input, const QString& pattern, const MatchEvaluator& evaluator,
                           RegExOptions options = {});
    static QStringList Split(const QString& input, const QString& pattern, RegExOptions options = {});
    /// A pattern that matches the text. With wildcards, * and ? become the groups (.*) and (.).
    static QString Escape(const QString& text, bool useWildCards = false);
};

} // namespace Quillax
