#pragma once

#include "Core/ActionBase/BaseIterator.h"

namespace Quillax {

struct TFileMatch;

/// Loops over the entries that match a file specification, or over the files of a file set.
class TFileIterator : public TJQBaseIterator {
    QUILLAX_CLASS(TFileIterator, TJQBaseIterator);

public:
    QString FileSpec;
    bool FindAnyFile = false; ///< Hidden and system entries too.
    bool UseFileSet = false;
    QString FileSetName;
    bool FileSetRefreshBefore = true;
    bool FileSetRefreshAfterEach = false;
    bool StrictExtensionMatch = false;
    TIncludedAttributes IncludedAttributes = TIncludedAttributes::FilesAndDirectories;

    /// These keep two rules: recursion needs the full path, and a path is either full or relative.
    bool GetRecurse() const { return FRecurse; }
    void SetRecurse(bool recurse);
    bool GetIncludeFilePath() const { return FIncludeFilePath; }
    void SetIncludeFilePath(bool include);
    bool GetIncludeRelativePath() const { return FIncludeRelativePath; }
    void SetIncludeRelativePath(bool include);

    /// How older projects say `IncludedAttributes`; false stands for `FilesOnly`.
    bool GetDirectoriesOnly() const { return IncludedAttributes == TIncludedAttributes::DirectoriesOnly; }
    void SetDirectoriesOnly(bool directoriesOnly);

    int GetFileCount() const { return int(FFiles.size()); }
    int GetFileIndex() const { return GetCurrentIteration() - 1; }
    QString GetFormattedDescription() const override;

protected:
    bool BeforeFirstIteration() override;
    TVariant GetCurrentValue() override;
    bool ValuesAreNames() const override { return true; }
    void AfterEachIteration() override;
    void AfterLastIteration() override;

private:
    bool SearchFiles(const QString& specification);
    bool FindsHidden() const;
    bool IsWanted(const TFileMatch& match, const QString& extension) const;
    bool TakeFileSet();
    QStringList ReadFileSet(bool refresh);
    void Merge(const QStringList& fresh);
    bool FollowsFileSet() const { return UseFileSet && FileSetRefreshAfterEach; }

    bool FRecurse = false;
    bool FIncludeFilePath = true;
    bool FIncludeRelativePath = false;
    QStringList FFiles; ///< The loop values.
};

} // namespace Quillax
