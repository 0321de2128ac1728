#pragma once

// For the tests of the .NET tool actions: a scratch framework and SDK that the key store names, with programs under
// the tools' names that record how they were called, or the Mono tools from the system.

#include "Core/Scripting/DotNet/CLROptions.h"
#include "Core/Scripting/DotNet/FrameWorks.h"
#include "Platform/Base/Finally.h"
#include "Platform/Storage/Registry.h"
#include "Platform/System/Environment.h"
#include "PlugIns/DotNetFrameWork/CarriedActions.h"
#include "Support/Folders.h"
#include "Support/Run.h"
#include "Support/Shell.h"

namespace Quillax::Test {

inline const QString FrameWorkKey = u"Software\\Microsoft\\.NETFramework"_s;

/// The carried actions, registered once, as a host that wants them would, and the hosting options that name the
/// default framework.
inline void UseCarriedActions()
{
    UsePackage("JQDotNetFrameWork");
    static const bool registered = (RegisterCLROptions(), RegisterCarriedActions(), true);
    (void)registered;
}

/// A shell script at `name` in `folder` that may be run.
inline void WriteScript(const TScratchFolder& folder, const QString& name, const QString& script)
{
    folder.Write(name, script.toStdString());
    ShellOutput("chmod +x " + ShellWord(folder / name));
}

/// Makes the frameworks of the shipped list be read anew while it lives, and the process's list come back after.
class TFrameWorkList {
public:
    explicit TFrameWorkList(const QString& configFile = SourcePath("Data/DotNetConfig.xml"))
    {
        const auto service = Create<TDotNetFrameWorkInfoService>(configFile);
        service->Refresh();
        SetDotNetFrameWorkInfoService(service);
    }
    TFrameWorkList(const TFrameWorkList&) = delete;
    TFrameWorkList& operator=(const TFrameWorkList&) = delete;
    ~TFrameWorkList() { SetDotNetFrameWorkInfoService(nullptr); }
};

/// The shipped list's framework 4.0 and its SDK in scratch folders with blanks in their names, which the key store
/// names as the install root and the SDK's folder.
class TToolFolders {
public:
    TToolFolders()
    {
        UseCarriedActions();
        Root.Write("fw dir/4.5/.keep", "");
        Root.Write("the sdk/.keep", "");
        const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, FrameWorkKey);
        key.WriteString("InstallRoot", Root / "fw dir");
        key.WriteString("sdkInstallRootv4.0", Root / "the sdk");
        FList.emplace();
    }
    ~TToolFolders()
    {
        FList.reset();
        if (const auto key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, FrameWorkKey))
            key->Delete();
    }

    QString FrameWork() const { return Root / "fw dir/4.5"; }
    QString SDK() const { return Root / "the sdk"; }

    /// A program in `folder` that records its name, arguments and working folder, then runs `more`.
    void Add(const QString& folder, const QString& name, const QString& more = {}) const
    {
        const QString script = "#!/bin/sh\n{ printf '%s|' \"${0##*/}\" \"$@\"; echo; pwd; } > " +
                               ShellWord(Root / "call") + "\n" + more + "\n";
        WriteScript(Root, (folder + '/' + name).mid(Root.Path().size() + 1), script);
    }

    /// "name|first|second|" and the working folder.
    QStringList LastCall() const
    {
        const QStringList lines = QString::fromStdString(Root.Read("call")).split(u'\n');
        return {lines.value(0), lines.value(1)};
    }

    const TScratchFolder Root;

private:
    std::optional<TFrameWorkList> FList;
};

} // namespace Quillax::Test
