/*
 * Turns selections into lines of text and back, and expands them into file names. A line holds
 * seven comma-separated values, which AsString writes and the constructor reads in the same order,
 * so a change to one needs the same change in the other. ProcessSelection adds a single file
 * directly and hands a folder to ProcessFolder, which walks it. The list finds its entries by the
 * displayed selection text together with the destination, through IndexOf.
 */
#include "Forms/FileSelections.h"

#include "Core/Utils/RegEx/RegEx.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Files/Wildcard.h"

namespace Quillax {

TFileSelection::TFileSelection(const QString& line)
{
    if (line.isEmpty())
        return;
    const TStrings values = TStrings::FromCommaText(line);
    if (values.Count() != 7)
        throw Exception("Invalid data, expecting 7 strings: \"" + line + '"');
    // The comparison is exact: any other word, "folder" included, gives a file.
    IsFolder = values[0] == u"FOLDER";
    Size = values[1];
    Path = values[2];
    FPattern = values[3];
    Recurse = SameText(values[4], "YES");
    Destination = values[5];
    IsRegExpr = SameText(values[6], "YES");
}

// AsString writes this instead of the stored text, so a folder saved without a pattern comes back
// with "*.*" stored.
QString TFileSelection::GetRegExprPattern() const
{
    if (!IsFolder)
        return {};
    return FPattern.isEmpty() ? u"*.*"_s : FPattern;
}

QString TFileSelection::GenerateSelectionString(const QString& path, const QString& pattern)
{
    // "C:\Docs" with "*.txt" gives "C:\Docs <*.txt>"; without a pattern the path stands alone.
    return pattern.isEmpty() ? path : path + " <" + pattern + '>';
}

QString TFileSelection::AsString() const
{
    const auto yesOrNo = [](bool value) { return value ? "YES" : "NO"; };
    QStringList values{IsFolder ? "FOLDER" : "FILE",
                       Size,
                       Path,
                       GetRegExprPattern(),
                       yesOrNo(Recurse),
                       Destination,
                       yesOrNo(IsRegExpr)};
    // Quoting each value keeps commas inside it, and doubling keeps quotes: a name a"b is written
    // as "a""b". Empty values still appear as "", which keeps the count at seven.
    return '"' + values.replaceInStrings("\"", "\"\"").join("\",\"") + '"';
}

// A file that no longer exists adds nothing and raises nothing.
void TFileSelection::ProcessSelection(TStrings& files) const
{
    if (IsFolder)
        ProcessFolder(files, Path, GetRegExprPattern(), Recurse, IsRegExpr, true);
    else if (FileExists(Path))
        files.Add(Path);
}

void TFileSelection::ProcessFolder(TStrings& files, const QString& path, const QString& pattern, bool recurse,
                                   bool isRegExpr, bool includeHidden,
                                   const std::function<void(const QString& link)>& linkedFolder)
{
    const TRegularExpression expression(pattern, {RegExOption::IgnoreCase});
    const auto matches = [&](const QString& name) {
        return isRegExpr ? expression.IsMatch(name) : MatchesWildcard(name, pattern);
    };
    // With hidden entries included, the attributes are not looked up at all.
    const auto isListed = [&](const TFolder& folder, const TFolderEntry& entry) {
        return includeHidden || !IsHiddenOrSystem(folder.PathOf(entry));
    };
    const auto visit = [&](const TFolder& folder) {
        for (const TFolderEntry& entry : folder.Entries()) {
            // Without a callback this is false, so links to folders are passed over and the empty
            // function is never called.
            const bool isLinkedFolder = entry.IsFolder() && entry.IsLink && linkedFolder;
            if ((entry.IsFile() || isLinkedFolder) && matches(entry.Name) && isListed(folder, entry)) {
                const QString found = folder.PathOf(entry).Text();
                if (entry.IsFile())
                    files.Add(found);
                else
                    linkedFolder(found);
            }
        }
        // Tells the walk whether to go on into the subfolders; the pattern has no say in that, so
        // "*.txt" still reaches files below a folder named "Docs".
        return recurse;
    };
    WalkFolders(path, {visit, isListed});
}

TFileSelectionList::TFileSelectionList(const TStrings& lines) : FSelections(lines.begin(), lines.end()) {}

TFileSelectionList::TFileSelectionList(const QString& fileName)
    : TFileSelectionList(TStrings::FromText(ReadAllText(fileName)))
{}

int TFileSelectionList::IndexOf(const QString& selection, const QString& destination) const
{
    const auto found = std::ranges::find_if(FSelections, [&](const TFileSelection& candidate) {
        // The destination comes first, as it spares building the selection text for entries that
        // differ there.
        return candidate.Destination == destination && candidate.GetSelection() == selection;
    });
    return found == end() ? -1 : int(found - begin());
}

bool TFileSelectionList::DoesSelectionExist(const QString& selection, const QString& destination) const
{
    // An entry made from an empty line has an empty selection text, so IndexOf alone could find
    // one.
    return !selection.isEmpty() && IndexOf(selection, destination) >= 0;
}

TFileSelection* TFileSelectionList::FindSelection(const QString& selection, const QString& destination)
{
    const int index = IndexOf(selection, destination);
    return index < 0 ? nullptr : &GetSelectionAtIndex(index);
}

void TFileSelectionList::DeleteSelection(const QString& selection, const QString& destination)
{
    // Erasing from a deque, unlike appending, can invalidate references and pointers to the
    // remaining selections, such as those from FindSelection.
    if (const int index = IndexOf(selection, destination); index >= 0)
        FSelections.erase(begin() + index);
}

TFileSelection& TFileSelectionList::GetSelectionAtIndex(int index)
{
    // The check precedes the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetSelectionCount())
        throw Exception("Index out of bounds");
    return FSelections[std::size_t(index)];
}

void TFileSelectionList::SaveSelections(TStrings& lines) const
{
    lines.Clear();
    for (const TFileSelection& selection : FSelections)
        lines.Add(selection.AsString());
}

void TFileSelectionList::SaveSelectionsToFile(const QString& fileName) const
{
    TStrings lines;
    SaveSelections(lines);
    TTextFile{lines.Text(), TEncoding::Utf16LE, true}.Save(fileName);
}

} // namespace Quillax
