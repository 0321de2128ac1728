#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/ProjectObjects/FileSets/ItemList.h"

namespace Quillax {

/// What a file set includes or excludes: "*.txt" in the base folder, "/src/*.txt" in that folder below it,
/// "src/*.txt" in every folder of that name, and "obj/" for everything in such folders. Either separator will do.
class TJQFileSetPattern : public TSerializableObject {
    QUILLAX_CLASS(TJQFileSetPattern, TSerializableObject);

public:
    QString Item;
    /// Names the pattern in messages.
    QString Comment;
    bool Recurse = false;
    TIncludedAttributes IncludedAttributes = TIncludedAttributes::FilesAndDirectories;

    /// How older projects say `IncludedAttributes`; false stands for `FilesOnly`.
    bool GetDirectoriesOnly() const { return IncludedAttributes == TIncludedAttributes::DirectoriesOnly; }
    void SetDirectoriesOnly(bool directoriesOnly);

    /// Expands `Item`; without an action it is taken as it stands. False when the action has logged an error.
    bool Prepare(TJQAction* action, bool isInclude);
    /// Empty until it has been prepared.
    const QString& GetExpandedItem() const { return FExpandedItem; }

private:
    QString FExpandedItem;
};

using IJQFileSetPattern = TJQFileSetPattern;

class TJQFileSetPatternList : public TFileSetItemList<IJQFileSetPattern> {
    QUILLAX_CLASS(TJQFileSetPatternList, TSerializableObject);

public:
    explicit TJQFileSetPatternList(QString name = {}) : Name(std::move(name)) {}

    /// Tells a file set's two lists apart in files.
    QString Name;

    TRef<IJQFileSetPattern> AddFileSetPattern(const QString& item = {});
    /// Raises for an index that is out of range.
    TRef<IJQFileSetPattern> GetFileSetPattern(int index) const;
};

using IJQFileSetPatternList = TJQFileSetPatternList;

} // namespace Quillax
