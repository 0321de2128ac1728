#pragma once

#include "Core/Interfaces/FileSets.h"
#include "Core/ProjectObjects/FileSets/Filter.h"
#include "Core/ProjectObjects/FileSets/Patterns.h"
#include "Core/ProjectObjects/StoredProjectObject.h"

namespace Quillax {

/// The files and folders below a base directory that its patterns select and its filters pass. Whoever changes or
/// refreshes it acquires it first; what a refresh has found can be read on any thread.
class TJQFileSetObject : public TStoredProjectObject<IJQFileSet> {
    QUILLAX_CLASS(TJQFileSetObject, TSerializableObject);

public:
    TJQFileSetObject();
    ~TJQFileSetObject() override;

    QString BaseDirectory;
    TRef<IJQFileSetPatternList> PatternList;
    TRef<IJQFileSetPatternList> ExcludePatternList;
    TRef<IJQFileSetFilterList> FilterList;
    /// Whether hidden and system folders are entered. Hidden files are found either way.
    bool RecurseHiddenSystem = false;
    TFileSetSorting SortBy = TFileSetSorting::fsNone;
    bool SortAscending = false;

    QString GetCategory() const override { return FileSetCategory; }
    void Reset() override { SetFiles({}); }
    void RefreshFileSet(TJQAction& action) override;
    void Refresh() override { Rebuild(nullptr); }

    TRef<const std::vector<TFileRec>> GetFileList() const override;
    std::int64_t GetTotalSize() const override;
    QString GetExpandedBaseDirectory() const override;
    /// Raises for an index that is out of range.
    QString GetFile(int index) const;

    TFileSetQuoteType GetOutputQuoting() const override { return FOutputQuoting; }
    void SetOutputQuoting(TFileSetQuoteType quoting) override { FOutputQuoting = quoting; }
    TFileSetSepType GetOutputSeparator() const override { return FOutputSeparator; }
    void SetOutputSeparator(TFileSetSepType separator) override { FOutputSeparator = separator; }

    bool HasProperty(const QString& name) const override { return FindPublished(name) != nullptr; }
    QString GetPropertyAsString(const QString& name, bool raiseIfMissing) const override;

    void AddChildObject(const TRef<ISerializable>& child) override;

private:
    bool Prepare(TJQAction& action);
    /// Sorts only for an action, and ends early when that is told to stop.
    void Rebuild(const TJQAction* action);
    void SetFiles(std::vector<TFileRec> files);

    TFileSetQuoteType FOutputQuoting = TFileSetQuoteType::qtDouble;
    TFileSetSepType FOutputSeparator = TFileSetSepType::spComma;
    bool FIsPrepared = false;

    mutable std::mutex FResultMutex; ///< Guards the rest.
    QString FExpandedBaseDirectory;
    TRef<const std::vector<TFileRec>> FFiles;
    std::int64_t FTotalSize = 0;
};

} // namespace Quillax
