/*
 * Collects the folders below a starting folder and hands them out one per iteration.
 * BeforeFirstIteration fills FFolders through Search, which calls itself for subfolders, and then
 * sets the iteration count that GetCurrentValue depends on. A folder that cannot be opened causes
 * a warning and the search goes on, whereas a stop signal ends it with an exception.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/FolderIterator.h"

#include "Platform/Files/Attributes.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/LibraryErrors.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

#include <cerrno>

namespace Quillax {

void TFolderIterator::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iterator.folder").ActionName("Folder Iterator").Help(3210, "Plugins/FolderIterator.html");
    type.Property("VariableName", &Self::GetJQVariable, &Self::SetJQVariable)
        .Caption("Iterator Variable")
        .Help("The name of the variable to set to the folder name for each iteration");
    type.Property("StartingFolder", &Self::StartingFolder)
        .Caption("Starting Folder")
        .Help("Enter the root folder to begin the search from.")
        .Required("Starting Folder", "A starting folder has not been set");
    type.Property("Recurse", &Self::GetRecurse, &Self::SetRecurse)
        .Caption("Recurse")
        .Help("Select recurse to recurse into subfolders.");
    type.Property("IncludeFolderPath", &Self::GetIncludeFolderPath, &Self::SetIncludeFolderPath)
        .Caption("Include Folder Path")
        .Help(
            "If this property is set then the variable will be set to the complete path to the folder.  Eg. \"c:\\temp\\myfolder\", instead of just the folder name ie \"myfolder\"");
    type.Property("IncludeHiddenSystem", &Self::IncludeHiddenSystem)
        .Caption("Include Hidden and System")
        .Help("Set this option to also include directories marked with the hidden and/or system attributes.");
    type.Method("Reset", [](Self& action) { action.Reset(); });
}

void TFolderIterator::SetRecurse(bool recurse)
{
    FRecurse = recurse;
    // Recursion switches the full path on, because bare names from different levels would be
    // ambiguous. Turning recursion off leaves the path setting alone.
    FIncludeFolderPath = FIncludeFolderPath || recurse;
}

void TFolderIterator::SetIncludeFolderPath(bool include)
{
    FIncludeFolderPath = include;
    // The other half of the rule: giving up the full path ends recursion as well.
    FRecurse = FRecurse && include;
}

QString TFolderIterator::GetFormattedDescription() const
{
    return Format("%s [ %s ]", GetActionName(), StartingFolder);
}

bool TFolderIterator::BeforeFirstIteration()
{
    const TPath start = ExpandRequired("Starting Folder", StartingFolder).Value;
    LogInfo("Searching for Folders...");
    FFolders.clear();
    try {
        // If the starting folder cannot be opened, the loop has no iterations, but the action does
        // not fail here. `errno` is passed on at once, before another call can change it.
        if (const auto folder = TFolder::Open(start))
            Search(*folder);
        else
            WarnOfUnreadable(*this, start, errno);
    } catch (const EIteratorException&) {
        // Keeps the stop message from Search free of the prefix below.
        throw;
    } catch (const std::exception& error) {
        throw EIteratorException("Error while searching for folders : " + MessageOf(error));
    }

    const auto group = MessageGroup(Format("Found %d Folders", FFolders.size()));
    LogInfo(ShownEscapedLines(FFolders));
    SetIterationCount(int(FFolders.size()));
    return true;
}

void TFolderIterator::Search(const TFolder& folder)
{
    for (const TFolderEntry& entry : folder.Entries()) {
        if (!entry.IsFolder())
            continue;
        if (IsStopSignalled())
            throw EIteratorException("Stopping folder search.");
        const TPath path = folder.PathOf(entry);
        // Skipping a hidden folder also skips everything below it.
        if (!IncludeHiddenSystem && IsHiddenOrSystem(path))
            continue;

        // A folder is added before its subfolders, so the list has parents first: a, a/b, a/b/c,
        // d.
        FFolders.append(FIncludeFolderPath ? path.Text() : entry.Name);
        // A link to a folder is listed but not entered, so a link that points back up cannot make
        // the search endless.
        if (!FRecurse || entry.IsLink)
            continue;
        if (const auto subfolder = folder.Enter(entry))
            Search(*subfolder);
        else
            WarnOfUnreadable(*this, path, errno);
    }
}

TVariant TFolderIterator::GetCurrentValue()
{
    // Iterations count from 1 and the list from 0. The check comes first because the list must not
    // be read outside its range.
    CheckListIndex(GetCurrentIteration() - 1, int(FFolders.size()));
    return FFolders[GetCurrentIteration() - 1];
}

} // namespace Quillax
