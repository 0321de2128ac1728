/*
 * Helps actions with the paths they are given: expanding, trimming and rooting the text, preparing
 * folders and placing one path below another.
 */
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"

#include <QDir>

namespace Quillax {

namespace {

/// Only "/" separates: the names were read from disk, and may hold backslashes.
QString Normalised(const TPath& path)
{
    return QDir::cleanPath(path.Text().startsWith(u'/') ? path.Text() : CurrentFolder() + u'/' + path.Text());
}

} // namespace

QString ExpandRequiredPath(const TJQAction& action, const QString& caption, const QString& text)
{
    const QString path = action.Expand(caption, text).Value;
    // Checked after expansion, so a variable that holds only spaces is refused too.
    if (IsBlank(path))
        throw EFailAction(caption + " is empty");
    return path;
}

QString TrimPath(const QString& path)
{
    const QString trimmed = Trim(path);
    // The spaces stay if an entry with exactly that name exists; a text of blanks alone becomes
    // empty.
    return trimmed != path && !trimmed.isEmpty() && EntryExists(path) ? path : trimmed;
}

QString RootedText(const QString& path)
{
    return CombinePath(CurrentFolder(), path);
}

void PrepareFolderOf(const TPath& file)
{
    try {
        ForceDirectories(file.Parent());
    } catch (const EOSError&) {
        // A failure to create the folder is passed over if the file counts as reachable all the
        // same.
        if (!file.IsReachable())
            throw;
    }
}

bool IsReadOnlyFile(const TPath& file)
{
    const auto status = FindStatus(file);
    return status && status->IsReadOnly();
}

std::optional<QString> PlaceBelow(const TPath& file, const TPath& folder)
{
    if (!folder.IsReachable())
        return {};
    const QString path = Normalised(file);
    const QString base = Normalised(folder);
    // The closing slash keeps "/data/ab" from counting as below "/data/a", while "/data/a/sub/x"
    // gives "sub/x". The root already ends in one, and "//" would match nothing. The folder itself
    // gives no place.
    const QString prefix = base == u"/" ? base : base + u'/';
    return path.startsWith(prefix) ? std::optional(path.mid(prefix.size())) : std::nullopt;
}

} // namespace Quillax
