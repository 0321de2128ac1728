#pragma once

// For the tests of the disc actions: file selections, images read back with the standard tools, and drives that
// files stand in for.

#include "Forms/FileSelections.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"

namespace Quillax::Test {

/// One line of a file list.
inline QString Selection(const QString& path, const QString& destination = "\\", bool isFolder = false,
                         const QString& pattern = {}, bool recurse = false, bool isRegExpr = false)
{
    TFileSelection selection;
    selection.Path = path;
    selection.Destination = destination;
    selection.IsFolder = isFolder;
    selection.Recurse = recurse;
    selection.IsRegExpr = isRegExpr;
    selection.SetRegExprPattern(pattern);
    return selection.AsString();
}

inline TNode CreateISO(const QStringList& selections, const QString& isoFile)
{
    return Action("action.iso.create", {{"FileListStr", selections.join(u'\n')}, {"ISOFile", isoFile}});
}

/// The files and folders of the image's Joliet tree, sorted, one a line, without the leading "/".
inline QString JolietListing(const TScratchFolder& folder, const QString& image)
{
    return In(folder, "isoinfo -J -f -i " + ShellWord(image) + " | sed 's|^/||' | LC_ALL=C sort").replace(u'\n', u' ');
}

/// What a file of the Joliet tree holds.
inline std::string JolietFile(const TScratchFolder& folder, const QString& image, const QString& path)
{
    return In(folder, "isoinfo -J -x " + ShellWord(path) + " -i " + ShellWord(image)).toStdString();
}

} // namespace Quillax::Test
