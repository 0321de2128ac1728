#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/Project.h"
#include "Support/Run.h"

namespace Quillax::Test {

inline TNode SetVariable(const QString& name, const QString& value)
{
    return Action("action.variable.set", {{"VariableName", name}, {"NewValue", value}});
}

inline TNode Increment(const QString& name)
{
    return SetVariable(name, {}).Set("ApplyToExisting", true).Set("Modifier", "smIncrement");
}

/// Each text has a line for each term.
TNode If(const QString& left, const QString& operators, const QString& right, const NodeOrNodes auto&... children)
{
    return Action("action.ifthen",
                  {{"LHSStorageString", left}, {"OperatorsStorageString", operators}, {"RHSStorageString", right}},
                  children...);
}

/// Counts the variable "I" from 1.
TNode For(int count, const NodeOrNodes auto&... children)
{
    return Action("action.forloop", {{"JQVariable", "I"}, {"FromValue", 1}, {"ToValue", count}}, children...);
}

/// Writes a project into the folder, and gives its path.
QString WriteProject(const TScratchFolder& folder, const QString& name, const NodeOrNodes auto&... parts)
{
    Prepare(parts...).SaveAs(folder / name);
    return folder / name;
}

/// Runs what is read back from a saved project.
TTestRun RunFromFile(const NodeOrNodes auto&... parts)
{
    static const TScratchFolder folder;
    static int count = 0;
    const QString file = WriteProject(folder, QString("Project%1.ovp5").arg(++count), parts...);
    return TTestRun::FromFile(file, TProjectLogMode::DontLoad).Run();
}

} // namespace Quillax::Test
