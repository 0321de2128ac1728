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

/// While it lives, the first call at its point for `path`, or for a file below it where it ends with "/", runs `work`
/// on the calling thread before the call goes on. `Sync` comes once all the file's data has been written and before
/// it is on the disk; `RecorderWrite`, the recorder library's first write to the file, while a session is being
/// written, however fast the drive takes it; `Read`, the first read of the file, once it has been opened and checked.
class THeldCall {
public:
    enum TPoint { Sync, RecorderWrite, Read };
    THeldCall(const QString& path, TPoint point, std::function<void()> work);
    ~THeldCall() { Disarm(); }
    THeldCall(const THeldCall&) = delete;
    THeldCall& operator=(const THeldCall&) = delete;

protected:
    /// From here on no call runs the work; one that has taken it may still be running it.
    void Disarm();
};

/// Holds the first call at its point as `THeldCall` does: the run is stopped or terminated from the main thread, and
/// the call waits for `Release`.
class THeldStop : public THeldCall {
public:
    enum TEnd { Stop, Terminate };
    THeldStop(TTestRun& run, const QString& path, TPoint point = Sync, TEnd end = Stop);
    ~THeldStop();
    void Release() { FReleased->Set(); }

private:
    THeldStop(TTestRun& run, const QString& path, TPoint point, TEnd end, std::shared_ptr<TEvent> released);

    std::shared_ptr<TEvent> FReleased;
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
