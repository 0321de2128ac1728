#pragma once

#include "Platform/Text/Pattern.h"

namespace Quillax {

/// A stretch of the searched text. `Index` counts from 1; it is 0 for a group that took no part.
struct TGroup {
    bool Success = false;
    int Index = 0;
    int Length = 0;
    QString Value;
};

/// The outcome of one search. It is a value that later searches do not change.
class TMatch : public TGroup {
public:
    /// The whole match, then the groups up to the highest that took part. Empty for a failed match.
    const std::vector<TGroup>& Groups() const { return FGroups; }
    /// Null when `Groups` has no such group.
    const TGroup* Group(int number) const;
    const TGroup* Group(const QString& name) const;
    /// Empty when `Groups` has no such group.
    QString GroupValue(int number) const;
    QString GroupValue(const QString& name) const;

    /// Searches on from the end of this match.
    TMatch NextMatch() const;
    /// The same match as if nothing stood before or after it, which is what `Expand` then sees.
    TMatch Isolated() const;
    /// Fills in a replacement template:
    ///   $n \n ${n} ${name} \g<name>   a group            $& \&   the match        $+ \+   the highest group
    ///   $` \` and $' \'               the text before and after the match         $_      the whole text
    ///   \Ln \Un \Fn \In               a group in lower case, upper case, with one capital, with a capital to each word
    ///   $$ \$ \\                      the character itself
    QString Expand(const QString& replacement) const;

private:
    friend class TRegularExpression;
    friend class TTemplateExpander;

    /// The text that is searched: `Head`, then `Input` from `Tail` on. Only replacing makes a head.
    struct TSubject {
        QString Mid(qsizetype start, qsizetype length) const;
        QString Text() const { return Mid(0, Head.size() + Input.size() - Tail); }

        QString Input;
        QString Head;
        qsizetype Tail = 0;
    };

    /// `shift` turns the positions of the spans into those of the subject.
    static TMatch Found(std::shared_ptr<const TPattern> pattern, TSubject subject, const std::vector<TTextSpan>& spans,
                        qsizetype shift = 0);
    static TMatch Search(std::shared_ptr<const TPattern> pattern, const QString& input, QString wellFormed,
                         qsizetype from);

    std::vector<TGroup> FGroups;
    std::shared_ptr<const TPattern> FPattern;
    TSubject FSubject;
    /// Kept so that walking the matches checks the text once. Empty during a replace.
    QString FWellFormed;
};

using ICapture = TGroup;
using IGroup = TGroup;
using IMatch = TMatch;
using IGroupCollection = std::vector<TGroup>;
using IMatchCollection = std::vector<TMatch>;

} // namespace Quillax
