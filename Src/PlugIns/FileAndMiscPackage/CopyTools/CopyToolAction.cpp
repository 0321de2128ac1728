/*
 * Holds the steps that the copy tool actions share when they build a command line: expanding paths
 * and lists, adding switches and finding the tool.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/CopyToolAction.h"

#include "Core/Process/Spawn.h"
#include "Core/Utils/Path.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

bool TCopyToolAction::GetCommandLine(TCommandLine& commandLine)
{
    // A switch and its value touch: "/R:10".
    commandLine.DefValueSep.clear();
    return true;
}

void TCopyToolAction::AddSwitches(TCommandLine& commandLine, std::initializer_list<TSwitch> switches)
{
    for (const auto& [name, isOn] : switches)
        if (isOn)
            commandLine.AddArgument(name);
}

QString TCopyToolAction::ExpandPlace(const QString& caption, const QString& text) const
{
    // The quotes are removed only for the test: a text of `""` fails as empty, while a quoted path
    // is returned with its quotes.
    const QString path = Expand(caption, text).Value;
    if (IsBlank(QString(path).remove(u'"')))
        throw EFailAction(caption + " is empty");
    return path;
}

QStringList TCopyToolAction::ExpandLines(const QString& caption, const TStrings& lines) const
{
    QStringList expanded;
    for (int index = 0; index < lines.Count(); ++index)
        expanded.append(Expand(caption + QString::number(index), lines[index]).Value);
    // Only empty results go, and a line of blanks stays. The index in a caption is the position in
    // the list as entered, from 0.
    expanded.removeAll(QString());
    return expanded;
}

QString TCopyToolAction::LocateTool(const QString& name)
{
    // PATH comes first, and the system directory is the fallback.
    const QString found = FindOnPath(name);
    return found.isEmpty() ? CombinePath(TPathUtils::GetSysDirectory(), name) : found;
}

} // namespace Quillax
