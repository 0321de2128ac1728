#pragma once

#include "Core/ProjectObjects/FileSets/ItemList.h"
#include "Core/ProjectObjects/TypeTable.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax {

/// A file or folder that a file set's patterns have found. The status is that of a link's target.
struct TFileSetEntry {
    QString Path;
    TFileStatus Status;
};

/// A file time as file sets compare it: cut to two-second steps.
std::chrono::sys_seconds ToFileSetTime(TFileTime time);

/// A test that every entry of a file set has to pass.
class TJQFileSetFilterBase : public TSerializableObject {
    QUILLAX_CLASS(TJQFileSetFilterBase, TSerializableObject);

public:
    /// The name by which scripts and the studio ask for this kind.
    virtual QString GetTypeName() const = 0;
    /// One line on what the kind selects.
    virtual QString GetFilterInfo() const = 0;
    /// Expands the settings for a refresh. False when the action has logged an error.
    virtual bool Prepare(TJQAction& /*action*/) { return true; }
    virtual bool TestMatch(const TFileSetEntry& entry) = 0;
};

using IJQFileSetFilter = TJQFileSetFilterBase;

class TJQFileSetFilterList : public TFileSetItemList<IJQFileSetFilter> {
    QUILLAX_CLASS(TJQFileSetFilterList, TSerializableObject);

public:
    TRef<IJQFileSetFilter> AddFileSetFilter(TRef<IJQFileSetFilter> filter) { return Append(std::move(filter)); }
    /// Null for an index that is out of range.
    TRef<IJQFileSetFilter> GetFileSetFilter(int index) const { return Find(index); }

private:
    TVariant AddFilter(const QString& typeName);
};

using IJQFileSetFilterList = TJQFileSetFilterList;

/// The kinds of filter by their type names, and the studio's editor for each. An unknown name gives null.
class TJQFileSetFilterRegistry : public TObject {
public:
    void RegisterFilterClass(const TClassInfo& filterClass);
    void RegisterFrameClass(const TClassInfo& filterClass, const TClassInfo& frameClass);

    QStringList GetFilterTypes() const { return FClasses.Names(); }
    TRef<IJQFileSetFilter> CreateFilter(const QString& typeName) const;
    const TClassInfo* GetFrameClass(const QString& typeName) const { return FFrames.Find(typeName); }

private:
    TTypeTable<const TClassInfo*> FClasses;
    TTypeTable<const TClassInfo*> FFrames;
};

using IJQFileSetFilterRegistry = TJQFileSetFilterRegistry;

} // namespace Quillax
