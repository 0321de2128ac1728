#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

#include "Core/Options/OptionsService.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/Registry.h"
#include "PlugIns/DotNetFrameWork/Common/DotNetUtils.h"

namespace Quillax {

using enum TXenoCodeVersion;

namespace {

const QString InstallerAssemblies = u"\\SOFTWARE\\Microsoft\\Installer\\Assemblies"_s;
const char* const XenoCodeKeys[] = {"XenoCodeLocation", "XenoCode2005Location", "XenoCode2006Location",
                                    "XenoCode2007Location", "XenoCode2008Location"};

/// A value of a key that may be missing.
std::optional<QString> ReadValue(TRootKey root, const QString& path, const QString& name)
{
    const auto key = TRegistryKey::Open(root, path);
    if (!key)
        return {};
    try {
        return key->ReadString(name);
    } catch (const std::exception&) {
        return QString();
    }
}

QString InFolder(const QString& folder, const QString& file)
{
    return folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + file;
}

} // namespace

void TJQNUnitOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("NUnitLocation", &Self::NUnitLocation);
    type.Property("NUnit30Location", &Self::NUnit30Location);
}

QString TJQNUnitOptions::GetNUnitLocation() const
{
    if (!NUnitLocation.isEmpty())
        return NUnitLocation;
    auto command = ReadValue(HKEY_CLASSES_ROOT, "Applications\\nunit.exe\\shell\\Open\\command", {});
    if (!command)
        command = ReadValue(HKEY_CLASSES_ROOT, "NUnitTestProject\\shell\\Open\\command", {});
    if (!command)
        return {};
    QString gui = *command;
    if (const qsizetype at = gui.indexOf(" \"%1\""); at >= 0)
        gui.remove(at, 5);
    if (const qsizetype at = gui.indexOf("\\\\"); at >= 0)
        gui.remove(at, 1);
    gui = StripQuotes(gui.trimmed());
    const QString console = ExtractFilePath(gui) + "nunit-console.exe";
    return FileExists(gui) && FileExists(console) ? console : QString();
}

void TJQNAntOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("NAntLocation", &Self::NAntLocation);
}

void TJQNDocOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("DefaultNDocVer", &Self::DefaultNDocVer).StoredAs("DefaultVersion").Default(TNDocVersion::NDoc12);
    type.Property("NDocLocation", &Self::NDocLocation);
    type.Property("NDoc13Location", &Self::NDoc13Location);
}

void TJQFxCopOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("FxCopExe", &Self::GetFxCopExe, &Self::SetFxCopExe);
}

QString TJQFxCopOptions::GetFxCopExe()
{
    if (!FFxCopExe.isEmpty())
        return FFxCopExe;
    FFxCopExe = FindAssemblyPath("FxCopCmd.exe", HKEY_CURRENT_USER, InstallerAssemblies);
    if (FFxCopExe.isEmpty()) {
        auto root = ReadValue(HKEY_CURRENT_USER, "\\Software\\Microsoft\\FxCop", "InstallRoot");
        if (!root)
            root = ReadValue(HKEY_LOCAL_MACHINE, "\\Software\\Microsoft\\FxCop", "InstallRoot");
        const QString path = InFolder(root.value_or(QString()), "FxCopCmd.exe");
        FFxCopExe = FileExists(path) ? path : QString();
    }
    for (const char* studio : {"9.0", "8.0", "8.0Exp"}) {
        if (!FFxCopExe.isEmpty())
            break;
        const QString key = u"Software\\Microsoft\\VisualStudio\\"_s + studio + "\\Setup\\EDev";
        const QString path =
            InFolder(ReadValue(HKEY_LOCAL_MACHINE, key, "FxCopDir").value_or(QString()), "FxCopCmd.exe");
        if (FileExists(path))
            FFxCopExe = path;
    }
    return FFxCopExe;
}

QString TJQFxCopOptions::ReplaceFxCopDir(const QString& text)
{
    const QString exe = GetFxCopExe();
    const qsizetype cut = std::max(exe.lastIndexOf(u'/'), exe.lastIndexOf(u'\\'));
    return QString(text).replace("$(FxCopDir)", exe.left(cut + 1), Qt::CaseInsensitive);
}

void TJQDotfuscatorOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("DotfuscatorExe", &Self::DotfuscatorExe);
}

void TJQDotfuscatorOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    if (!DotfuscatorExe.isEmpty())
        return;
    QString path = FindAssemblyPath("Dotfuscator.exe", HKEY_CURRENT_USER, InstallerAssemblies);
    const auto tryValue = [&path](TRootKey root, const QString& key, const QString& name) {
        if (const auto value = ReadValue(root, key, name))
            path = *value;
    };
    if (path.isEmpty())
        tryValue(HKEY_CURRENT_USER, "\\Software\\Microsoft\\VisualStudio\\7.1\\External Tools", "ToolCmd2");
    if (path.isEmpty() || !FileExists(path))
        tryValue(HKEY_LOCAL_MACHINE,
                 "\\SOFTWARE\\Microsoft\\VisualStudio\\7.1\\External Tools\\Dot&fuscator Community Edition", "ToolCmd");
    if (path.isEmpty() || !FileExists(path))
        tryValue(HKEY_LOCAL_MACHINE,
                 "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components\\"
                 "16128618CA0D70D44A319D85E0C6ED76",
                 "9040160281AC6A14E9129AA38EE27E5C");
    DotfuscatorExe = path;
    SetModified(false);
}

void TJQDemeanorOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("DemeanorExe", &Self::DemeanorExe);
}

void TJQDemeanorOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    if (!DemeanorExe.isEmpty())
        return;
    DemeanorExe = FindAssemblyPath("Demeanor.exe", HKEY_CURRENT_USER, InstallerAssemblies);
    if (DemeanorExe.isEmpty())
        DemeanorExe =
            InFolder(ReadValue(HKEY_CURRENT_USER, "\\Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition",
                               "InstallDir")
                         .value_or(QString()),
                     "Demeanor.exe");
    SetModified(false);
}

void TJQXenoCodeOptions::Describe(TClassBuilder<Self>& type)
{
    const auto location = [&type](const char* name, TXenoCodeVersion version) {
        type.Property(
                name, [version](Self& options) { return options.GetXenoCodeExe(version); },
                [version](Self& options, const QString& path) { options.SetXenoCodeExe(version, path); })
            .NotStored();
    };
    location("XenoCode2004Exe", XenoCode2004);
    location("XenoCode2005Exe", XenoCode2005);
    location("XenoCode2006Exe", XenoCode2006);
    location("XenoCode2007Exe", XenoCode2007);
    location("XenoCode2008Exe", XenoCode2008);
    type.Property("XenoCodeVersion", &Self::GetXenoCodeVersion, &Self::SetXenoCodeVersion).NotStored();
}

QString TJQXenoCodeOptions::GetXenoCodeExe(TXenoCodeVersion version)
{
    QString& path = FLocations[int(version)];
    if (!path.isEmpty())
        return path;
    if (version == XenoCode2004)
        path = FindAssemblyPath("xc.exe", HKEY_CURRENT_USER, InstallerAssemblies);
    else if (version == XenoCode2005)
        path = FindAssemblyPath("xcc.exe", HKEY_CURRENT_USER, InstallerAssemblies);
    else
        path = FindAssemblyPath("xbuild.exe", HKEY_CLASSES_ROOT, "\\Installer\\Assemblies");
    return path;
}

TXenoCodeVersion TJQXenoCodeOptions::GetXenoCodeVersion()
{
    if (FDefaultVersionNotSet) {
        FVersion = !GetXenoCodeExe(XenoCode2007).isEmpty()   ? XenoCode2007
                   : !GetXenoCodeExe(XenoCode2006).isEmpty() ? XenoCode2006
                   : !GetXenoCodeExe(XenoCode2005).isEmpty() ? XenoCode2005
                   : !GetXenoCodeExe(XenoCode2004).isEmpty() ? XenoCode2004
                                                             : XenoCode2008;
        FDefaultVersionNotSet = false;
    }
    return FVersion;
}

void TJQXenoCodeOptions::SetXenoCodeVersion(TXenoCodeVersion version)
{
    FVersion = version;
    FDefaultVersionNotSet = false;
}

void TJQXenoCodeOptions::LoadOptions(IJQOptionsReader& reader)
{
    FVersion = XenoCode2007;
    for (int index = 0; index < 5; ++index)
        FLocations[index] = reader.ReadString(XenoCodeKeys[index]);
    const QString version = reader.ReadString("XenoCodeVersion");
    FDefaultVersionNotSet = version.isEmpty();
    for (int index = 0; index < 5; ++index)
        if (version == DescribeEnum(TXenoCodeVersion{}).NameOf(index))
            FVersion = TXenoCodeVersion(index);
    SetModified(false);
}

void TJQXenoCodeOptions::SaveOptions(IJQOptionsWriter& writer)
{
    for (int index = 0; index < 5; ++index)
        writer.WriteString(XenoCodeKeys[index], FLocations[index]);
    writer.WriteString("XenoCodeVersion", DescribeEnum(TXenoCodeVersion{}).NameOf(int(GetXenoCodeVersion())));
    SetModified(false);
}

void RegisterToolOptions()
{
    const auto service = OptionsService();
    service->RegisterOptions<TJQNUnitOptions>("NUnit");
    service->RegisterOptions<TJQNAntOptions>("NANT");
    service->RegisterOptions<TJQNDocOptions>("NDOC");
    service->RegisterOptions<TJQFxCopOptions>("FXCOP");
    service->RegisterOptions<TJQDotfuscatorOptions>("DOTFUSCATOR");
    service->RegisterOptions<TJQDemeanorOptions>("DEMEANOR");
    service->RegisterOptions<TJQXenoCodeOptions>("XENOCODE");
}

TRef<TJQNUnitOptions> NUnitOptions()
{
    return FindOptions<TJQNUnitOptions>();
}
TRef<TJQNAntOptions> NAntOptions()
{
    return FindOptions<TJQNAntOptions>();
}
TRef<TJQNDocOptions> NDocOptions()
{
    return FindOptions<TJQNDocOptions>();
}
TRef<TJQFxCopOptions> FxCopOptions()
{
    return FindOptions<TJQFxCopOptions>();
}
TRef<TJQDotfuscatorOptions> DotfuscatorOptions()
{
    return FindOptions<TJQDotfuscatorOptions>();
}
TRef<TJQDemeanorOptions> DemeanorOptions()
{
    return FindOptions<TJQDemeanorOptions>();
}
TRef<TJQXenoCodeOptions> XenoCodeOptions()
{
    return FindOptions<TJQXenoCodeOptions>();
}

} // namespace Quillax
