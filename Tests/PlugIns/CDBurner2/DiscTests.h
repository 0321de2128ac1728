#pragma once

// For the tests of the disc actions: file selections, images read back with the standard tools, and drives that
// files stand in for.

#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Platform/Threads/Event.h"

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

/// The files that 7-Zip finds in an image read as `type`, with their sizes, sorted.
inline QString SevenZipListing(const TScratchFolder& folder, const QString& image, const QString& type)
{
    return In(folder, "7zz l -ba -slt -t" + type + " " + ShellWord(image) +
                          " | awk -F' = ' '/^Path/{p=$2} /^Size/{print p\":\"$2}' | LC_ALL=C sort")
        .replace(u'\n', u' ');
}

/// While it lives, the first call at its point for `path`, or for a file below it where it ends with "/", has the run
/// stopped or terminated from the main thread and then waits for `Release`. At `Sync` a stop comes once all the
/// file's data has been written and before it is on the disk; at `RecorderWrite`, the recorder library's first write
/// to the file, it comes while a session is being written, however fast the drive takes it.
class THeldStop {
public:
    enum TPoint { Sync, RecorderWrite };
    enum TEnd { Stop, Terminate };
    THeldStop(TTestRun& run, const QString& path, TPoint point = Sync, TEnd end = Stop);
    ~THeldStop();
    THeldStop(const THeldStop&) = delete;
    THeldStop& operator=(const THeldStop&) = delete;
    void Release() { FReleased->Set(); }

private:
    std::shared_ptr<TEvent> FReleased = std::make_shared<TEvent>();
};

/// While it lives, the recorder library cannot start a thread: it then says that it is starting one for good.
class TLibraryThreadsRefused {
public:
    TLibraryThreadsRefused();
    ~TLibraryThreadsRefused();
    TLibraryThreadsRefused(const TLibraryThreadsRefused&) = delete;
    TLibraryThreadsRefused& operator=(const TLibraryThreadsRefused&) = delete;
};

/// Makes these the machine's aliases: name, burner text.
inline void UseAliases(const std::vector<std::pair<QString, QString>>& aliases)
{
    UsePackage("JQCDburner");
    TStringList names;
    TStringList burners;
    for (const auto& [name, burner] : aliases) {
        names.Add(name);
        burners.Add(burner);
    }
    CDOptions()->SetBurners(names, burners);
}

/// The burner text of a drive that a file stands in for, with the product ID that the drive reports.
inline QString FileDrive(const QString& file)
{
    UsePackage("JQCDburner");
    const QString address = "stdio:" + file;
    return address + ' ' + DiscKit().OpenDrive(address)->ProductId();
}

/// What the image tool says of the disc in a drive that a file stands in for.
inline QString Toc(const QString& file)
{
    return ShellOutput("xorriso -indev stdio:" + ShellWord(file) + " -toc 2>&1");
}

} // namespace Quillax::Test
