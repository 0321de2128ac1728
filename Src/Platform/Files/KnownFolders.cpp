#include "Platform/Files/KnownFolders.h"

#include "Platform/Files/OSError.h"
#include "Platform/Files/TextFile.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Text.h"

#include <cerrno>
#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// Empty for a path that is not absolute, which the XDG rules say to ignore.
QString AbsoluteOrEmpty(const QString& path)
{
    return path.startsWith(u'/') ? TPath::Literal(path).Trimmed().Text() : QString();
}

QString FolderFromVariable(const QString& name)
{
    return AbsoluteOrEmpty(TEnvironment::Value(name));
}

QString HomeOfAccount()
{
    passwd entry;
    passwd* found = nullptr;
    char buffer[16384];
    getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found);
    return found ? AbsoluteOrEmpty(FromNativeBytes(found->pw_dir)) : QString();
}

QString Or(const QString& folder, const QString& fallback)
{
    return folder.isEmpty() ? fallback : folder;
}

} // namespace

QString CurrentFolder()
{
    const std::unique_ptr<char, void (*)(void*)> path(getcwd(nullptr, 0), std::free);
    if (!path)
        RaiseLastOSError();
    return FromNativeBytes(path.get());
}

bool SetCurrentFolder(const QString& path)
{
    // The loader may know the installation by a relative path.
    ProgramFolder();
    return chdir(TPath(path).Native()) == 0;
}

QString ProgramFolder()
{
    static const QString folder = [] {
        dl_find_object library;
        // The address of a local function cannot be that of a stub in the executable. Unlike dladdr, this finds the
        // library without searching its symbols.
        const bool isKnown =
            _dl_find_object(reinterpret_cast<void*>(&HomeOfAccount), &library) == 0 && *library.dlfo_link_map->l_name;
        const QString file = isKnown ? FromNativeBytes(library.dlfo_link_map->l_name) : ProgramFileName();
        return CanonicalPath(TPath::Literal(file)).Parent().Text();
    }();
    return folder;
}

QString ProgramFileName()
{
    return CanonicalPath("/proc/self/exe").Text();
}

QString HomeFolder()
{
    const QString home = FolderFromVariable("HOME");
    return home.isEmpty() ? Or(HomeOfAccount(), "/") : home;
}

QString TempFolder()
{
    return Or(FolderFromVariable("TMPDIR"), "/tmp");
}

QString UserConfigFolder()
{
    return Or(FolderFromVariable("XDG_CONFIG_HOME"), (TPath::Literal(HomeFolder()) / ".config").Text());
}

QString MachineConfigFolder()
{
    return Or(AbsoluteOrEmpty(TEnvironment::Value("XDG_CONFIG_DIRS").section(u':', 0, 0)), "/etc/xdg");
}

QString DocumentsFolder()
{
    const QString key = "XDG_DOCUMENTS_DIR=";
    for (const QString& line : SplitLines(TTextFile::LoadIfExists(UserConfigFolder() + "/user-dirs.dirs").Text)) {
        if (!line.startsWith(key))
            continue;
        QString folder = DequotedStr(Trim(line.mid(key.size())), u'"');
        if (folder.startsWith(u"$HOME"))
            folder.replace(0, 5, HomeFolder());
        return Or(AbsoluteOrEmpty(folder), HomeFolder());
    }
    return HomeFolder();
}

QString RuntimeFolder()
{
    // After su, the variable may still name another user's folder.
    const QString session = FolderFromVariable("XDG_RUNTIME_DIR");
    const auto sessionStatus = FindStatus(session);
    const QString folder = sessionStatus && sessionStatus->Owner == geteuid()
                               ? session + "/quillax"
                               : TempFolder() + "/quillax-" + QString::number(geteuid());
    ForceDirectories(folder, 0700);
    // In a shared temporary folder someone else may have been there first.
    const auto status = FindStatus(folder, TLinks::NoFollow);
    if (!status || status->Kind != TFileKind::Folder || status->Owner != geteuid() || (status->Mode & 077) != 0)
        RaiseFileError("use directory", folder, EACCES);
    return folder;
}

} // namespace Quillax
