#pragma once

#include "Core/Interfaces/ProjectObjects.h"
#include "Platform/Base/Enum.h"

#include <chrono>

namespace Quillax {

inline const QString FileSetCategory = u"FileSetObject"_s;

QUILLAX_ENUM(TFileSetSepType, spCRLF, spCR, spLF, spComma, spSpace, spTab, spColon, spSemiColon, spOther, spNone);
QUILLAX_ENUM(TFileSetQuoteType, qtDouble, qtSingle, qtNone);
QUILLAX_ENUM(TFileSetSorting, fsNone, fsNameNatural, fsNameASCII, fsSize, fsDate);

/// A file or folder that a file set has found.
struct TFileRec {
    QString Path;
    /// The last write, cut to two-second steps.
    std::chrono::sys_seconds Time;
    /// 0 for a folder.
    std::int64_t Size = 0;
};

/// A named selection of files, as its readers see it. `TJQFileSetObject` has its settings.
class IJQFileSet : public IProjectObject {
public:
    /// Expands the settings through the action, lists the files anew and sorts them. Ends early when the action is
    /// told to stop; raises when a setting cannot be expanded.
    virtual void RefreshFileSet(TJQAction& action) = 0;
    /// Lists the files anew, unsorted, by the settings as they were last expanded.
    virtual void Refresh() = 0;

    /// The list of the last refresh. A later one makes a new list and leaves this one as it is.
    virtual TRef<const std::vector<TFileRec>> GetFileList() const = 0;
    virtual std::int64_t GetTotalSize() const = 0;
    virtual QString GetExpandedBaseDirectory() const = 0;
    int GetCount() const { return int(GetFileList()->size()); }
    /// Empty for an index that is out of range.
    QString GetFileName(int index) const;

    virtual TFileSetQuoteType GetOutputQuoting() const = 0;
    virtual void SetOutputQuoting(TFileSetQuoteType quoting) = 0;
    virtual TFileSetSepType GetOutputSeparator() const = 0;
    virtual void SetOutputSeparator(TFileSetSepType separator) = 0;

    /// The paths, quoted and joined. What is not given is the set's own setting.
    QString GetFileListAsString(TFileSetQuoteType quoting, const QString& separator) const;
    QString GetFileListAsString(TFileSetQuoteType quoting, TFileSetSepType separator) const;
    QString GetFileListAsString(TFileSetQuoteType quoting) const;
    QString GetFileListAsString(TFileSetSepType separator) const;
    QString GetFileListAsString(const QString& separator) const;
    QString GetFileListAsString() const;

    virtual bool HasProperty(const QString& name) const = 0;
    virtual QString GetPropertyAsString(const QString& name, bool raiseIfMissing) const = 0;
};

QString QuoteText(TFileSetQuoteType quoting);
QString SeparatorText(TFileSetSepType separator);

using IJQFileSetList = TNamedObjectList<IJQFileSet>;

/// A project's file sets, for the core. Its indexes count all project objects, not file sets alone.
class IJQFileSetService : public virtual IInterface {
public:
    virtual TRef<IJQFileSetList> GetFileSetList() const = 0;
    virtual TRef<IJQFileSet> GetFileSetByName(const QString& name) const = 0;
    virtual int GetFileSetIndex(const QString& name) const = 0;
    virtual TRef<IJQFileSet> GetFileSetByIndex(int index) const = 0;
};

/// The view of a file set that scripts and user-defined actions get.
class IFileSet : public virtual IInterface {
public:
    virtual TRef<IJQFileSet> FileSet() const = 0;
    QString GetName() const { return FileSet()->GetName(); }
};

using IFileSetList = TNamedObjectList<IFileSet>;

/// A project's file sets, for scripts and user-defined actions. Its indexes count file sets only: the project's own,
/// then those of the project it was copied from. What is not found is null, or -1.
class IFileSetService : public virtual IInterface {
public:
    /// The project's own only.
    virtual TRef<IFileSetList> GetFileSetList() const = 0;
    virtual TRef<IFileSet> GetFileSetByName(const QString& name) const = 0;
    virtual TRef<IFileSet> GetFileSetByIndex(int index) const = 0;
    virtual int GetFileSetIndex(const QString& name) const = 0;
    virtual TRef<IFileSet> AquireFileSetByName(const QString& name) = 0;
    virtual TRef<IFileSet> AquireFileSetByIndex(int index) = 0;
    virtual void ReleaseFileSet(const TRef<IFileSet>& fileSet) = 0;
};

} // namespace Quillax
