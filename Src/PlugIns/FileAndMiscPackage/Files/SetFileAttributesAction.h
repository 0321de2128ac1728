#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Path.h"

namespace Quillax {

/// Leave a flag, set it or clear it.
QUILLAX_ENUM(TAttributeSetting, asNone, asSet, asClear);

class TSetFileAttributesAction : public TJQAction {
    QUILLAX_CLASS(TSetFileAttributesAction, TJQAction);

public:
    QString FileSpec;
    QString FileSetName;
    bool Recurse = false;
    bool LogAllFiles = false;
    bool FailIfFileNotFound = true;
    bool UseFileSet = false;
    TAttributeSetting Archive = TAttributeSetting::asNone;
    TAttributeSetting Hidden = TAttributeSetting::asNone;
    TAttributeSetting ReadOnly = TAttributeSetting::asNone;
    TAttributeSetting SystemFile = TAttributeSetting::asNone;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    bool ChangeFileSet();
    bool ChangeMatches();
    void ProcessFile(const TPath& file);
};

} // namespace Quillax
