/*
 * Maps four attributes onto what the file system can hold: read-only onto the mode bits, the other
 * three onto letters in an extended attribute, and a dot name onto hidden. Reading merges these
 * sources, and writing takes the set apart again, the letters first and the final mode last.
 */
#include "Platform/Files/Attributes.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <cerrno>
#include <sys/xattr.h>

namespace Quillax {
namespace {

using enum TFileAttribute;

constexpr std::pair<TFileAttribute, char> FlagLetters[] = {{Hidden, 'H'}, {System, 'S'}, {Archive, 'A'}};

bool HasDotName(const TPath& path)
{
    const QString name = path.Name();
    return name.startsWith(u'.') && name != u"." && name != u"..";
}

TFileAttributes ReadFlags(const TPath& path)
{
    char letters[16];
    // A failure, such as an absent attribute, counts as length 0 and so as no flags. The value has
    // no terminating NUL, so the length must bound the search.
    const ssize_t length = std::max<ssize_t>(getxattr(path.Native(), FlagsAttributeName, letters, sizeof letters), 0);
    TFileAttributes flags;
    for (const auto& [flag, letter] : FlagLetters)
        flags.Include(flag, std::string_view(letters, length).find(letter) != std::string_view::npos);
    return flags;
}

/// Gives the error code, or 0.
int WriteFlags(const TPath& path, TFileAttributes flags)
{
    std::string letters;
    for (const auto& [flag, letter] : FlagLetters)
        if (flags.Contains(flag))
            letters += letter;
    // Removing fails where there is no attribute, but the caller gets here with an empty set only
    // after it has read at least one letter.
    const int result = letters.empty() ? removexattr(path.Native(), FlagsAttributeName)
                                       : setxattr(path.Native(), FlagsAttributeName, letters.data(), letters.size(), 0);
    return result == 0 ? 0 : errno;
}

} // namespace

TFileAttributes GetFileAttributes(const TPath& path)
{
    const auto status = FindStatus(path);
    if (!status)
        return {};
    TFileAttributes attributes = ReadFlags(path);
    attributes.Include(ReadOnly, status->IsReadOnly());
    if (HasDotName(path))
        attributes.Include(Hidden);
    return attributes;
}

void SetFileAttributes(const TPath& path, TFileAttributes attributes)
{
    const TFileStatus status = StatusOf(path);
    unsigned mode = status.Mode;
    // Remembers the mode last set, so that a request for the same one costs no call.
    const auto setMode = [&](unsigned wanted) {
        if (wanted != mode)
            SetFileMode(path, mode = wanted);
    };

    // Hidden is not stored for a dot name, and a letter stored earlier is dropped, so the name
    // alone decides.
    TFileAttributes flags = attributes - TFileAttributes{ReadOnly};
    if (HasDotName(path))
        flags.Exclude(Hidden);
    if (flags != ReadFlags(path)) {
        // Extended attributes can only be changed on a writable file.
        setMode(status.Mode | 0200);
        if (const int error = WriteFlags(path, flags)) {
            // The error code is already held in `error`, so restoring the mode cannot overwrite
            // it.
            setMode(status.Mode);
            RaiseFileError("set the attributes of", path.Text(), error);
        }
    }

    // Read-only clears the write bits of everyone, 0644 becoming 0444, but a file whose owner
    // could not write before gets its old mode back, so 0464 stays 0464.
    if (!attributes.Contains(ReadOnly))
        setMode(status.Mode | 0200);
    else
        setMode(status.IsReadOnly() ? status.Mode : status.Mode & ~0222u);
}

// Asks for no file status, and for a dot name not even for the extended attribute.
bool IsHiddenOrSystem(const TPath& path)
{
    return HasDotName(path) || !(ReadFlags(path) - TFileAttributes{Archive}).IsEmpty();
}

} // namespace Quillax
