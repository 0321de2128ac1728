/*
 * Declares the action that deletes files by a file spec and keeps the number deleted by its latest
 * run.
 */
#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class TDeleteFilesAction : public TJQAction {
    QUILLAX_CLASS(TDeleteFilesAction, TJQAction);

public:
    QString FileSpec;
    bool DeleteReadOnly = false;
    bool DeleteHidden = false; ///< Being hidden protects no file, so this changes nothing.
    bool FailIfNoFile = true;
    bool LogFilesDeleted = false;

    int GetFilesAffected() const { return FFilesAffected; }
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    // False for a spec without a folder part or after a failed deletion; the count still covers
    // the files deleted before that.
    bool DeleteMatches(const QString& specification);

    int FFilesAffected = 0;
};

} // namespace Quillax
