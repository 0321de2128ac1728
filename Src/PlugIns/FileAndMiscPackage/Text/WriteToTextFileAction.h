/*
 * Declares an action that writes a text to the start or end of a file, or over it. Execute
 * prepares the content and calls Write, which picks FileAppend, FilePrepend or FileCreate and
 * returns where the text went, for the messages.
 */
#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Utils/EncodingType.h"
#include "Platform/Files/FileOperations.h"

#include <optional>

namespace Quillax {

class TPath;

QUILLAX_ENUM(TJQWriteToPos, toStart, toEnd, toOverwrite);

/// Puts a text before, after or in place of what a file holds.
class TJQWriteToTextFileAction : public TJQAction {
    QUILLAX_CLASS(TJQWriteToTextFileAction, TJQAction);

public:
    QString FileName;
    QString NewContent;
    bool CreateIfNotExists = false;
    TJQWriteToPos WriteToPosition = TJQWriteToPos::toEnd;
    // When true, empty content gives a warning and the action succeeds; when false, it fails.
    bool IgnoreNoContent = true;
    bool ExpandVariables = true;
    TEncodingType Encoding = TEncodingType::ANSI; ///< A file that holds something keeps its own.
    // Among the writing methods, only FileCreate reads this.
    bool WriteBOM = true;

    QString GetFormattedDescription() const override { return GetActionName() + " [" + FileName + "]"; }

protected:
    bool Execute() override;

private:
    // AtStart also stands for a file that was overwritten.
    enum class TWritten { Created, AtStart, AtEnd };

    std::optional<TWritten> Write(const QString& content, const TPath& file) const;
    QString LineBreakFor(const TPath& file) const;
    void FileAppend(const QString& content, const TPath& file) const;
    void FilePrepend(const QString& content, const TPath& file) const;
    bool FileCreate(const QString& content, const TPath& file, TExisting existing) const;
};

} // namespace Quillax
