/*
 * Declares the settings and steps of an action that searches text, judges the number of matches
 * and may put the changed text somewhere. The public fields choose the source, the way of
 * matching, the target and the limits. The private methods read them during a run and hand the
 * text on by reference or as a `TTextFile`, while the match count is shared through the object.
 */
#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

// Names suffice here, even for types passed or returned by value, because the functions are only
// declared; code that defines or calls them needs the full types.
class TMatch;
class TPath;
struct TTextFile;

QUILLAX_ENUM(TTextFindBehaviour, tfDontFail, tfFailOnLess, tfFailOnMore, tfPutIntoVar);
QUILLAX_ENUM(TJQReplaceMode, trNone, trOriginalFile, trDestinationFile, trDestinationVariable);
QUILLAX_ENUM(TMatchType, mtAll, mtFirstOnly, mtLastOnly);

/// A failure whose message is logged by itself.
QUILLAX_EXCEPTION(EFindReplaceException, Exception);

/// Counts, and may replace, the matches in a file, a variable or the files of a file set. The search of one text is in
/// TextFindScan.cpp.
class TJQTextFindAction : public TJQAction {
    QUILLAX_CLASS(TJQTextFindAction, TJQAction);

public:
    TJQTextFindAction() { SetCanTerminate(true); }

    // Excludes `UseFileSet`: a run with both on fails. With neither on, `SourcePath` names the
    // file to search.
    bool UseVariable = false;
    TVariableName JQVariable;
    QString SourcePath;
    QString SearchString;
    bool MatchRegExpr = false;
    bool CaseSensitive = true;
    bool WholeWords = false;
    TTextFindBehaviour TextFindBehaviour = TTextFindBehaviour::tfDontFail;
    // The least number of matches that passes under `tfFailOnLess`; at 1, only a search without a
    // match fails.
    int FailMatchCount = 1;
    // The greatest number of matches that passes under `tfFailOnMore`.
    int FailOnMoreMatchCount = 1;
    QString PutCountIntoVar;
    bool MatchWildcards = false;
    TJQReplaceMode ReplacementMode = TJQReplaceMode::trNone;
    QString DestinationFile;
    TVariableName DestinationVariable;
    bool WholeLinesOnly = false;
    bool Substitute = false;
    bool ExpandVarsWhenReplacing = true;
    QString ReplacementText;
    bool UseFileSet = false;
    QString FileSetName;
    // When off, the count of each file is judged by itself, so an empty set is not judged at all.
    bool FileSetCountAllMatches = false;
    TMatchType MatchType = TMatchType::mtAll;
    bool WriteBOM = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    void AddActionScripts() override;

private:
    struct TScan;

    bool Replaces() const { return ReplacementMode != TJQReplaceMode::trNone; }
    QString ConfigurationError() const;
    void ExecuteSingleFindReplace();
    void ExecuteFileSetFindReplace();
    void ReportFileOfSet(int done, int total);
    void SendMatchCount();
    void CheckActionResult();
    void WriteResult(const TTextFile& result);
    TPath ExpandDestinationFile() const;
    void WriteVariable(const QString& variable, const QString& text);
    void WriteFile(const TPath& file, const TTextFile& result);
    QByteArray BytesToWrite(const TPath& file, const TTextFile& result);
    using TResultBytes = std::function<std::optional<QByteArray>(const TTextFile& result, bool replaced)>;
    void ReplaceInPlace(const TPath& file, const std::function<void()>& judge, const TResultBytes& bytesOf);
    TTextFile WithMark(TTextFile result) const;
    void RaiseIfTerminated() const;
    TExpandedText ExpandOrRaise(const QString& text, const QString& failure, const QString& blankFailure = {}) const;

    /// Counts the matches and replaces them in `text`. True when it replaced any.
    bool SearchInsideSourceString(QString& text);
    QString GetExpressionToMatch();
    QString PatternFor(const QString& searchText) const;
    void WalkMatches(TScan& scan, TMatch match);
    void ReportPosition(TScan& scan, const TMatch& match);
    void ProcessMatch(TScan& scan, const TMatch& match);
    QString GetReplacementString(const QString& lineBreak) const;
    void OnFoundText(const TMatch& match, QString& replacement);
    void OnMatchGroups(const TMatch& match);

    // Set to 0 at the start of a run, and again after each file when the files of a set are judged
    // singly.
    int FMatchCount = 0;
};

} // namespace Quillax
