#pragma once

// Absolute paths without a trailing separator. Only `RuntimeFolder` creates its folder.

#include <QString>

namespace Quillax {

QString CurrentFolder();
/// Moves every thread of the process, so it is only for a script that asks for exactly that. False on failure.
bool SetCurrentFolder(const QString& path);
/// The installation: the folder of the core library, beside which the packages and data files lie.
QString ProgramFolder();
/// The running executable.
QString ProgramFileName();

QString HomeFolder();
/// $TMPDIR, or /tmp.
QString TempFolder();
/// $XDG_CONFIG_HOME, or ~/.config.
QString UserConfigFolder();
/// The first of $XDG_CONFIG_DIRS, or /etc/xdg.
QString MachineConfigFolder();
/// The desktop's documents folder, or the home folder.
QString DocumentsFolder();
/// A folder that only this user can enter, for sockets. Raises `EOSError`.
QString RuntimeFolder();

} // namespace Quillax
