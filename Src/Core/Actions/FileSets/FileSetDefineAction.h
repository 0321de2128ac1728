#pragma once

#include "Core/ActionBase/ObjectDefineAction.h"
#include "Core/Interfaces/FileSets.h"

#include <span>

namespace Quillax {

/// Owns a file set, and finds its files when it runs.
class TJQFileSetDefineAction : public TObjectDefineAction {
    QUILLAX_CLASS(TJQFileSetDefineAction, TObjectDefineAction);

public:
    TJQFileSetDefineAction() : TObjectDefineAction(FileSetCategory) { SetCanTerminate(true); }

    bool FailIfNoFiles = false;
    bool IncludeDateSizeInLog = true;

    TRef<IJQFileSet> GetFileSetObject() const { return OwnedObject<IJQFileSet>(); }
    void SetFileSetObject(const TRef<IJQFileSet>& fileSet) { Own(fileSet); }
    QString GetBaseDirectory() const;
    void SetBaseDirectory(const QString& directory);

    void TerminateAction() override;

protected:
    bool Execute() override;
    bool ShowInCodeCompleteEx(const QString& typeName, const QString& name) const override;

private:
    TVariant GetScriptFileSet() const;
    void LogFiles(std::span<const TFileRec> files);
    void LogSortOrder();
};

} // namespace Quillax
