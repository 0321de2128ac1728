/*
 * Builds the paths of the product's files below the machine's and the user's configuration
 * folders, and holds two facts for the whole process: whether the machine's options file can be
 * written, and whether the host is the studio. Asking for the projects folder or for writability
 * creates folders on the way.
 */
#include "Core/Utils/Product.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Stream.h"

#include <atomic>

namespace Quillax {

namespace {

std::atomic<bool> HostIsIDE = false;

QString UserFile(const QString& name)
{
    return CombinePath(UserConfigFolder(), "Orvanta5/" + name);
}

/// No installer has made the file, so the first save does.
bool CanBeOpenedForWriting(const TPath& file)
{
    try {
        ForceDirectories(file.Parent());
        // The parent folder must exist by now, or opening a new file would fail.
        OpenFile(file, TOpenMode::Append);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

QString GetDefaultProjectDir()
{
    try {
        const QString documents = DocumentsFolder();
        // Without a documents folder the projects go beside the program.
        const QString folder = documents.isEmpty() ? CombinePath(ProgramFolder(), "Projects/")
                                                   : CombinePath(documents, "Orvanta Projects/");
        ForceDirectories(folder);
        return folder;
    } catch (const Exception&) {
        return {};
    }
}

QString GetProductIniFileName()
{
    return CombinePath(MachineConfigFolder(), "Quillax/Orvanta5/Orvanta5.ini");
}

QString GetProductUserIniFileName()
{
    return UserFile("Orvanta5.ini");
}

QString GetJQUserVariablesIniFileName()
{
    return UserFile("UserVariables.ini");
}

QString GetUserPersistentVarFile()
{
    return UserFile("PersistentVars.xml");
}

bool IsQuellbrookINIWritable()
{
    // Tested once, on the first call; a later change of permissions goes unnoticed until the
    // process restarts.
    static const bool writable = CanBeOpenedForWriting(GetProductIniFileName());
    return writable;
}

bool _ISIDE()
{
    return HostIsIDE;
}

void SetIsIDE(bool isIDE)
{
    HostIsIDE = isIDE;
}

} // namespace Quillax
