/*
 * Writes an item's place as piped text and sorts upload lists by folder and name.
 */
#include "PlugIns/Internet/Ftp/Upload/FtpItem.h"

#include <algorithm>

namespace Quillax {

QString TFTPItem::PathPiped() const
{
    // The base itself is a single "|", not two.
    return Folder.isEmpty() ? u"|"_s : '|' + Folder.join(u'|') + '|';
}

QString TFTPItem::RelativePathPiped() const
{
    return PathPiped() + FileNamePiped();
}

int CompareRelativePaths(const TFTPItem& a, const TFTPItem& b)
{
    const qsizetype shared = std::min(a.Folder.size(), b.Folder.size());
    for (qsizetype at = 0; at < shared; ++at)
        if (const int order = a.Folder[at].compare(b.Folder[at], Qt::CaseInsensitive))
            return order;
    // With equal shared folders the shallower item wins: ["a"] has depth 2 and ["a", "b"] depth 3,
    // so the files of "a" precede those of "a/b".
    if (a.PathDepth() != b.PathDepth())
        return a.PathDepth() - b.PathDepth();
    const QString pathA = a.PathPiped(), pathB = b.PathPiped();
    if (pathA.size() != pathB.size())
        return int(pathA.size() - pathB.size());
    if (const int order = pathA.compare(pathB, Qt::CaseInsensitive))
        return order;
    // A folder item has an empty name here, so it comes before the files inside it.
    if (const int order = a.FileNamePiped().compare(b.FileNamePiped(), Qt::CaseInsensitive))
        return order;
    // Names that differ only in case still come in one fixed order.
    return a.RelativePathPiped().compare(b.RelativePathPiped());
}

void SortByRelativePath(TFTPItemList& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const TFTPItem& a, const TFTPItem& b) { return CompareRelativePaths(a, b) < 0; });
}

} // namespace Quillax
