/*
 * Compiles the managed samples into a package folder before each test and unloads their domain
 * afterwards.
 */
#pragma once

#include "Core/Actions/Custom/Packages.h"
#include "Core/Application/CLRHostReg.h"
#include "Core/Scripting/DotNet/AssemblyCache.h"

namespace Quillax::Test {

/// A package folder that has Samples.cs as the assembly "Acme.Actions".
class TSamplesTest : public TPackageTest {
protected:
    TSamplesTest()
    {
        // The host is registered first.
        RegisterCLRHost();
        AddAssemblyPackageFolder(Folder.Path());
        Compile("4.0/Acme.Actions.dll");
    }
    ~TSamplesTest() override { CoreAssemblyCache()->UnloadDomain(); }

    /// An existing file is overwritten in place.
    void Compile(const QString& name, const QString& options = {}) const
    {
        const QString built = Folder / name.section(u'/', -1);
        // Creates the target, so that the shell's redirection has a folder to write to.
        Folder.Write("Assemblies/" + name, "");
        // The compiler writes beside the package, and "cat" copies the finished build over.
        ShellOutput(u"mcs -t:library %1 -r:%2 -out:%3 %4 && cat %3 > %5"_s.arg(
            options, ShellWord(BuildPath("bin/Quillax.Actions.dll")), ShellWord(built),
            ShellWord(SourcePath("Tests/Core/Scripting/DotNet/Samples.cs")), ShellWord(Folder / "Assemblies/" + name)));
    }
};

} // namespace Quillax::Test
