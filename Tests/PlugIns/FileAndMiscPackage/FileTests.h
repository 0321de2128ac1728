#pragma once

// For the tests of the actions that work on files.

#include "Core/ActionBase/Action.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Support/Run.h"
#include "Support/Sandbox.h"

namespace Quillax::Test {

/// What a command prints when it is run in the folder.
inline QString In(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command).trimmed();
}

/// All that lies below a subfolder, sorted: "a.txt sub sub/b.txt".
inline QString Listing(const TScratchFolder& folder, const QString& subfolder = ".")
{
    return In(folder, "find " + subfolder + " -mindepth 1 -printf '%P\\n' | LC_ALL=C sort").replace(u'\n', u' ');
}

/// Defines and fills the file set "Set".
inline TNode FileSet(const QString& base, const QString& pattern, bool recurse = false)
{
    return Do("Set", [=](TJQAction& action) {
        const auto set = Create<TJQFileSetObject>();
        set->SetName("Set");
        set->BaseDirectory = base;
        set->PatternList->AddChildObject(
            Action("fileset.pattern", {{"Item", pattern}, {"Recurse", recurse}, {"IncludedAttributes", "FilesOnly"}})
                .Build());
        set->RefreshFileSet(action);
        action.GetProjectObjectService()->RegisterObject(set);
        return true;
    });
}

inline TNode RunIn(const TScratchFolder& folder, const QString& command)
{
    return Do("Shell", [&folder, command](TJQAction&) { return In(folder, command), true; });
}

/// Runs the body in a sandbox, first as the tests' own user and then, in a new folder, as an ordinary one.
inline void AsEitherUser(const std::function<void(const TScratchFolder&)>& body)
{
    for (const auto runner : {RunSandboxed, RunUnprivileged}) {
        const TScratchFolder folder;
        runner(folder, [&] { body(folder); });
    }
}

} // namespace Quillax::Test
