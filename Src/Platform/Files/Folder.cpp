#include "Platform/Files/Folder.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Threads/WorkPool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <memory>

namespace Quillax {
namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

/// Asks the file system what an entry is. False when it does not exist.
bool Classify(TFolderEntry& entry, int folder, const char* name)
{
    const auto own = FindStatusAt(folder, name, TLinks::NoFollow);
    if (!own)
        return false;
    entry.IsLink = own->Kind == TFileKind::Link;
    entry.Kind = (entry.IsLink ? FindStatusAt(folder, name) : own).value_or(*own).Kind;
    return true;
}

/// Most file systems say what a plain entry is, which saves a call for each.
TFolderEntry EntryOf(int folder, const dirent64& record)
{
    const QByteArray name(record.d_name, -1);
    TFolderEntry entry{.Name = FromNativeBytes(name), .NativeName = name};
    if (record.d_type == DT_DIR)
        entry.Kind = TFileKind::Folder;
    else if (record.d_type != DT_REG && !Classify(entry, folder, record.d_name))
        entry.Kind = TFileKind::Special;
    return entry;
}

/// The kernel's records of all entries, one after another.
std::optional<std::vector<char>> ReadRecords(int folder)
{
    std::vector<char> records;
    char block[32768];
    while (const ssize_t length = getdents64(folder, block, sizeof block)) {
        if (length < 0)
            return std::nullopt;
        records.insert(records.end(), block, block + length);
    }
    return records;
}

/// Sorting pointers is much cheaper than sorting finished entries.
std::vector<const dirent64*> SortedByName(const std::vector<char>& records)
{
    std::vector<const dirent64*> sorted;
    for (std::size_t offset = 0; offset < records.size();) {
        const auto* record = reinterpret_cast<const dirent64*>(records.data() + offset);
        if (const std::string_view name = &record->d_name[0]; name != "." && name != "..")
            sorted.push_back(record);
        offset += record->d_reclen;
    }
    std::ranges::sort(sorted, [](auto* a, auto* b) { return std::strcmp(a->d_name, b->d_name) < 0; });
    return sorted;
}

/// How many subfolders of a folder are read ahead of the walk: enough to keep the pool busy, and few enough to cost
/// nothing. A deep tree has that many at each level on the way down.
constexpr std::size_t ReadAhead = 8;

struct TReadFolder {
    std::optional<TFolder> Folder;
    int ErrorCode = 0;
};

} // namespace

/// What the threads that read ahead do to a folder besides reading it.
struct TFolderReading {
    static void Complete(TFolder& folder, const TWalk& walk)
    {
        if (walk.NeedsStatus)
            folder.ReadStatuses(walk.NeedsStatus);
        if (walk.Prepare)
            folder.FPrepared = walk.Prepare(folder);
    }

    static void Close(TFolder& folder) { folder.FDescriptor.Close(); }
};

namespace {

TReadFolder Enter(const TFolder& parent, const TFolderEntry& subfolder, const TWalk& walk)
{
    TReadFolder read{parent.Enter(subfolder), errno};
    if (read.Folder)
        TFolderReading::Complete(*read.Folder, walk);
    return read;
}

bool WalkFrom(const TFolder& folder, const TWalk& walk);

/// The names of a folder's entries were allocated on the pool's threads. Freeing them there too spares the walk's
/// own thread two calls to the allocator for each entry, each of which would wait for the heap's lock. The folder is
/// closed here, though: the walk's caller may delete or unmount the tree as soon as the walk is over.
void FreeOnPool(std::optional<TFolder> folder)
{
    if (!folder)
        return;
    TFolderReading::Close(*folder);
    LetGoOnPool(*std::move(folder));
}

/// The first subfolder is read here, the next few by the pool while the walk is busy below the first.
bool WalkBelow(const TFolder& folder, const std::vector<const TFolderEntry*>& subfolders, const TWalk& walk)
{
    std::deque<TAhead<TReadFolder>> ahead; // Those after the current one, up to `posted`.
    std::size_t posted = 1;
    for (std::size_t n = 0; n < subfolders.size(); ++n) {
        for (; posted < std::min(subfolders.size(), n + 1 + ReadAhead); ++posted)
            ahead.emplace_back(TWorkPool::Shared(), [&folder, &walk, subfolder = subfolders[posted]] {
                return Enter(folder, *subfolder, walk);
            });
        TReadFolder read = n == 0 ? Enter(folder, *subfolders[0], walk) : ahead.front().Take();
        if (n > 0)
            ahead.pop_front();
        if (!read.Folder && walk.Unreadable)
            walk.Unreadable(folder.PathOf(*subfolders[n]), read.ErrorCode);
        const bool goesOn = !read.Folder || WalkFrom(*read.Folder, walk);
        FreeOnPool(std::move(read.Folder));
        if (!goesOn)
            return false;
    }
    return true;
}

bool WalkFrom(const TFolder& folder, const TWalk& walk)
{
    if (!walk.Visit(folder))
        return false;
    std::vector<const TFolderEntry*> subfolders;
    for (const TFolderEntry& entry : folder.Entries())
        if (entry.IsFolder() && !entry.IsLink && (!walk.ShouldEnter || walk.ShouldEnter(folder, entry)))
            subfolders.push_back(&entry);
    return WalkBelow(folder, subfolders, walk);
}

} // namespace

std::optional<TFolder> TFolder::Open(const TPath& path, TLinks links)
{
    const int flags = FolderFlags | (links == TLinks::NoFollow ? O_NOFOLLOW : 0);
    return Read(TDescriptor(open(path.Trimmed().Native(), flags)), path, {});
}

std::optional<TFolder> TFolder::Enter(const TFolderEntry& entry) const
{
    TPath path = PathOf(entry);
    QString relative = FRelative + entry.Name + u'/';
    return Read(TDescriptor(openat(Descriptor(), entry.NativeName.constData(), FolderFlags | O_NOFOLLOW)),
                std::move(path), std::move(relative));
}

std::optional<TFolder> TFolder::Read(TDescriptor descriptor, TPath path, QString relative)
{
    const auto records = descriptor ? ReadRecords(descriptor.Get()) : std::nullopt;
    if (!records)
        return std::nullopt;
    const std::vector<const dirent64*> sorted = SortedByName(*records);
    TFolder folder;
    folder.FEntries.reserve(sorted.size());
    for (const dirent64* record : sorted)
        folder.FEntries.push_back(EntryOf(descriptor.Get(), *record));
    folder.FDescriptor = std::move(descriptor);
    folder.FPath = std::move(path);
    folder.FRelative = std::move(relative);
    return folder;
}

std::optional<TFileStatus> TFolder::StatusOf(const TFolderEntry& entry) const
{
    const std::less_equal<const TFolderEntry*> notAfter;
    if (!FStatuses.empty() && notAfter(FEntries.data(), &entry) && notAfter(&entry, &FEntries.back()))
        if (const auto& status = FStatuses[&entry - FEntries.data()])
            return status;
    return FindStatusAt(Descriptor(), entry.NativeName.constData(),
                        entry.Kind == TFileKind::Link ? TLinks::NoFollow : TLinks::Follow);
}

void TFolder::ReadStatuses(const std::function<bool(const TFolderEntry& entry)>& needs)
{
    FStatuses.assign(FEntries.size(), std::nullopt);
    for (std::size_t n = 0; n < FEntries.size(); ++n)
        if (needs(FEntries[n]))
            FStatuses[n] = StatusOf(FEntries[n]);
}

bool WalkFolders(const TPath& root, const TWalk& walk)
{
    auto folder = TFolder::Open(root);
    if (!folder && walk.Unreadable)
        walk.Unreadable(root, errno);
    if (folder)
        TFolderReading::Complete(*folder, walk);
    return !folder || WalkFrom(*folder, walk);
}

TFileSpec::TFileSpec(const QString& text)
{
    if (text.isEmpty())
        return;
    if (const TPath whole(text); EntryExists(whole)) {
        FMask = whole.Text().mid(whole.Text().lastIndexOf(u'/') + 1);
        FFolder = TPath::Literal(whole.Text().chopped(FMask.size()));
    } else {
        FMask = ExtractFileName(text);
        FFolder = ExtractFilePath(text);
        FHasWildcards = Quillax::HasWildcards(FMask);
    }
    FPrefix = FFolder.Text();
    if (FPrefix.isEmpty())
        FFolder = ".";
}

bool TFileSpec::Matches(QStringView name) const
{
    return FHasWildcards ? MatchesWildcard(name, FMask) : name == FMask;
}

std::vector<TFoundFile> FindFiles(const QString& specification)
{
    const TFileSpec spec(specification);
    const auto pathOf = [&](const QString& name) {
        return spec.Prefix().isEmpty() ? TPath::Literal(name) : spec.Folder() / name;
    };

    std::vector<TFoundFile> found;
    if (!spec.HasWildcards()) {
        TFoundFile file{{.Name = spec.Mask(), .NativeName = ToNativeBytes(spec.Mask())}, pathOf(spec.Mask())};
        if (!spec.Mask().isEmpty() && file.Path.IsReachable() && Classify(file, AT_FDCWD, file.Path.Native()))
            found.push_back(std::move(file));
    } else if (const auto folder = TFolder::Open(spec.Folder())) {
        for (const TFolderEntry& entry : folder->Entries())
            if (spec.Matches(entry.Name))
                found.push_back({entry, pathOf(entry.Name)});
    }
    return found;
}

} // namespace Quillax
