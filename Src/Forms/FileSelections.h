#pragma once

// The files and folders that go into an output tree, such as a disc, and their form as lines of text.

#include "Platform/Text/StringList.h"

#include <deque>
#include <functional>

namespace Quillax {

/// One file, or the files of one folder, and the folder of the output tree that they go to.
class TFileSelection {
public:
    TFileSelection() = default;
    /// Reads what `AsString` gives, and raises for anything else. The empty line gives the defaults.
    explicit TFileSelection(const QString& line);

    QString Path;
    bool IsFolder = false;
    bool Recurse = false;
    /// Only for display.
    QString Size;
    /// The pattern is a regular expression, not a mask.
    bool IsRegExpr = false;
    /// Names in the output tree are separated by backslashes on every system.
    QString Destination = u"\\"_s;

    /// Empty for a file; "*.*" for a folder that has none.
    QString GetRegExprPattern() const;
    void SetRegExprPattern(const QString& pattern) { FPattern = pattern; }

    /// "path <pattern>". With `Destination` it identifies the selection in a list.
    QString GetSelection() const { return GenerateSelectionString(Path, GetRegExprPattern()); }
    static QString GenerateSelectionString(const QString& path, const QString& pattern);
    /// Seven quoted values.
    QString AsString() const;

    /// Appends the files that it covers, hidden ones included.
    void ProcessSelection(TStrings& files) const;
    /// Appends a folder's own files and then, depth first, those of its subfolders. A regular expression ignores case
    /// and may match anywhere in a name. A folder that cannot be read adds nothing. A link to a folder is never
    /// entered; where its name matches, it goes to `linkedFolder`.
    static void ProcessFolder(TStrings& files, const QString& path, const QString& pattern, bool recurse,
                              bool isRegExpr, bool includeHidden,
                              const std::function<void(const QString& link)>& linkedFolder = {});

private:
    QString FPattern;
};

/// A value. Adding to it leaves references to its selections valid.
class TFileSelectionList {
public:
    TFileSelectionList() = default;
    /// A selection a line. Both raise for a bad one.
    explicit TFileSelectionList(const TStrings& lines);
    explicit TFileSelectionList(const QString& fileName);
    TFileSelectionList Clone() const { return *this; }

    TFileSelection& AddSelection(const QString& line = {}) { return AddSelection(TFileSelection(line)); }
    TFileSelection& AddSelection(const TFileSelection& selection) { return FSelections.emplace_back(selection); }

    // These take a selection's `GetSelection` and `Destination`, and compare them exactly.

    /// False for the empty text.
    bool DoesSelectionExist(const QString& selection, const QString& destination) const;
    /// The first; null when there is none.
    TFileSelection* FindSelection(const QString& selection, const QString& destination);
    void DeleteSelection(const QString& selection, const QString& destination);

    int GetSelectionCount() const { return int(FSelections.size()); }
    TFileSelection& GetSelectionAtIndex(int index);
    auto begin() const { return FSelections.begin(); }
    auto end() const { return FSelections.end(); }

    /// Replaces the lines.
    void SaveSelections(TStrings& lines) const;
    /// As UTF-16 with a byte-order mark.
    void SaveSelectionsToFile(const QString& fileName) const;

private:
    /// -1 when there is none.
    int IndexOf(const QString& selection, const QString& destination) const;

    std::deque<TFileSelection> FSelections;
};

} // namespace Quillax
