/*
 * Declares the settings of the action and the steps that Execute runs: load, Replace and write, or
 * RewriteSource alone for a file that is edited in place.
 */
#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TPath;
struct TTextFile;

QUILLAX_ENUM(TJQReplaceDataType, rfVariable, rfFile);

/// Expands the references in the text of a file or a variable.
class TJQReplaceVariablesAction : public TJQAction {
    QUILLAX_CLASS(TJQReplaceVariablesAction, TJQAction);

public:
    QString SourceFile;
    TJQReplaceDataType SourceType = TJQReplaceDataType::rfFile;
    TVariableName SourceVariable;
    // While this is true, DestType, DestFile and DestVariable are ignored.
    bool WriteBackToSource = true;
    TJQReplaceDataType DestType = TJQReplaceDataType::rfFile;
    QString DestFile;
    TVariableName DestVariable;
    // Covers errors that still leave a result. An expression without any result fails the action
    // even when this is false.
    bool FailOnVariableErrors = true;
    bool WriteToLog = false;
    bool IgnoreDollarExpressions = false;
    bool IgnorePercentExpressions = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    TTextFile LoadVariable();
    TTextFile LoadFile(const TPath& file);
    void AnnounceLoading(const TPath& file);
    void RewriteSource(const TPath& file);
    void Replace(TTextFile& contents);
    // Gives the text to store together with the masked one that LogContents may show.
    TExpandedText ExpandContents(const QString& text) const;
    TExpandedText ExpandPiece(const QString& text) const;
    void LogContents(const QString& masked);
    void WriteBackToVariable(const TTextFile& result);
    void WriteToDestination(const TTextFile& result);
    bool IsSourceSecret() const;
};

} // namespace Quillax
