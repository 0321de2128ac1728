#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

struct TFileMatch;

QUILLAX_ENUM(TTouchOperation, toFiles, toDirs, toFilesDirs);

class TTouchFilesAction : public TJQAction {
    QUILLAX_CLASS(TTouchFilesAction, TJQAction);

public:
    TDateTime DateTime = Now();
    QString FileSpec;
    bool TouchDate = true;
    bool TouchTime = true;
    bool TouchReadOnly = false;
    bool Recurse = false;
    bool UseNow = false;
    bool LogFilesAffected = false;
    QString FileSetName;
    bool UseFileSet = false;
    TTouchOperation TouchOperation = TTouchOperation::toFiles;
    TVariableName VariableName;

    QString GetDateTimeAsString() const { return DateTimeToStr(DateTime); }
    /// Ignores a text that is no date.
    void SetDateTimeAsString(const QString& text) { DateTime = TryStrToDateTime(text).value_or(DateTime); }
    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    void ChooseMoment();
    bool TouchFileSet();
    bool TouchMatches();
    bool IsWanted(const TFileMatch& match) const;
    bool TouchFile(const TPath& path, TMessageGroup& group);
    TFileTime NewTimeFor(TFileTime old) const;
    bool Conclude(bool succeeded);

    TFileTime FMoment;
    int FFileCount = 0;
};

} // namespace Quillax
