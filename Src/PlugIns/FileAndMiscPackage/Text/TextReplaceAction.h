#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TPath;
class TTextEditor;
struct TTextFile;

/// The older replace action, which works line by line or with one regular expression, and can expand a file's
/// variables.
class TTextReplaceAction : public TJQAction {
    QUILLAX_CLASS(TTextReplaceAction, TJQAction);

public:
    QString Filename;
    QString SearchText;
    QString ReplaceText;
    int DoRepeat = 0; ///< The most replacements; 0 is no limit.
    bool DoReplaceText = false;
    bool DoReplaceVariables = false;
    bool CaseSensitive = true;
    QString NewFileName;
    bool WholeWordsOnly = false;
    bool MatchRegularExpression = false;
    bool FailOnFewReplacements = false;
    int FailMinimumCount = 1;
    bool WriteBOM = true; ///< After a regular expression only.

protected:
    bool Execute() override;
    void AddActionScripts() override;

private:
    void EditFile(const TPath& source, const QString& newFile);
    void Edit(TTextFile& file);
    void ReplaceInLines(TTextFile& file);
    QString ReplaceInLine(const QString& line, qsizetype first);
    QString ProcessLine(const QString& line);
    qsizetype FindInLine(const QString& line, qsizetype from) const;
    void ReplaceMatches(TTextFile& file);
    void OfferReplacement(TTextEditor& editor, qsizetype start, const QString& foundText, int count);
    TScriptRun RunOrFail(const QString& event, std::initializer_list<TScriptArgument> arguments);
    bool MayReplaceMore() const { return DoRepeat <= 0 || FReplaced < DoRepeat; }

    QString FSearch;
    QString FReplacement;
    int FFound = 0;
    int FReplaced = 0;
};

} // namespace Quillax
