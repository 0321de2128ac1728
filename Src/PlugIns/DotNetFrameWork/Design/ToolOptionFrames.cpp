// The option pages of the seven tool locations.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Page.h"
#include "Core/Options/OptionsService.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax {
namespace {

using enum TXenoCodeVersion;

/// A browse that starts in the folder of the edit's path.
TTextPrompt BrowseFrom(const QString& filter, const QString& title = "Select File")
{
    return [filter, title](const QString& current) {
        return TUIFunctions::ActionBrowseForFile(nullptr, current.isEmpty() ? QString() : ExtractFilePath(current),
                                                 {.Filter = filter, .Title = title});
    };
}

class TNUnitOptionsFrame : public TOptionsPage {
public:
    TNUnitOptionsFrame() : TOptionsPage({})
    {
        using T = TJQNUnitOptions;
        Group("NUnit location");
        Edit("txtNUnitLocation", {&T::GetNUnitLocation, &T::NUnitLocation})
            .Button(BrowseFrom("NUnit 2.6 (nunit-console.exe)|nunit-console.exe"))
            .Label("Version 2.6");
        Edit("txtNUnit30Location", &T::NUnit30Location)
            .Button(BrowseFrom("NUnit 3.0 (nunit-console.exe)|nunit3-console.exe"))
            .Label("Version 3.0");
    }
};

class TNAntOptionsFrame : public TOptionsPage {
public:
    TNAntOptionsFrame() : TOptionsPage("NAnt")
    {
        Edit("txtNAntLocation", &TJQNAntOptions::NAntLocation)
            .Button(BrowseFrom("NAnt (nant.exe)|nant.exe"))
            .Label("NAnt location");
    }
};

class TNDocOptionsFrame : public TOptionsPage {
public:
    TNDocOptionsFrame() : TOptionsPage("NDoc")
    {
        using T = TJQNDocOptions;
        constexpr char filter[] = "NDoc Console (NDocConsole.exe)|ndocconsole.exe";
        Group("NDoc location");
        Edit("txtNDoc12", &T::NDocLocation).Button(BrowseFrom(filter)).Label("NDoc 1.2");
        Edit("txtNDoc13", &T::NDoc13Location).Button(BrowseFrom(filter)).Label("NDoc 1.3");
        Group("Default NDoc version");
        auto& version = RadioGroup(&T::DefaultNDocVer);
        version.Add("rbNDoc12", "NDoc 1.2", TNDocVersion::NDoc12);
        version.Add("rbNDoc13", "NDoc 1.3", TNDocVersion::NDoc13);
    }
};

class TFxCopOptionsFrame : public TOptionsPage {
public:
    TFxCopOptionsFrame() : TOptionsPage("FxCop")
    {
        using T = TJQFxCopOptions;
        Edit("txtFxCopLocation", {&T::GetFxCopExe, &T::SetFxCopExe})
            .Button(BrowseFrom("FxCopCmd.Exe|FxCopCmd.exe"))
            .Label("FxCop location");
    }
};

class TDotfuscatorOptionsFrame : public TOptionsPage {
public:
    TDotfuscatorOptionsFrame() : TOptionsPage("Dotfuscator")
    {
        Edit("txtDotfuscatorLocation", &TJQDotfuscatorOptions::DotfuscatorExe)
            .Button(BrowseFrom("Dotfuscator.Exe|Dotfuscator.Exe"))
            .Label("Dotfuscator location");
    }
};

class TDemeanorOptionsFrame : public TOptionsPage {
public:
    TDemeanorOptionsFrame() : TOptionsPage("Demeanor")
    {
        Edit("txtDemeanorLocation", &TJQDemeanorOptions::DemeanorExe)
            .Button(BrowseFrom("Demeanor.Exe|Demeanor.Exe"))
            .Label("Demeanor location");
    }
};

class TXenoCodeOptionsFrame : public TOptionsPage {
public:
    TXenoCodeOptionsFrame() : TOptionsPage("XenoCode")
    {
        using T = TJQXenoCodeOptions;
        Group("Default XenoCode version");
        auto& version = RadioGroup({&T::GetXenoCodeVersion, &T::SetXenoCodeVersion});
        for (int year = 2004; year <= 2008; ++year)
            version.Add("rbXenoCode" + QString::number(year), "XenoCode " + QString::number(year),
                        TXenoCodeVersion(year - 2004));
        Group("XenoCode location");
        const char* const filters[] = {"XenoCode Executable(xc.exe)|xc.exe|All files|*.*",
                                       "XenoCode Command Line Exe(xcc.exe)|xcc.exe|All files|*.*",
                                       "XenoCode Command Line Exe(xbuild.exe)|xbuild.exe|All files|*.*"};
        for (int year = 2004; year <= 2008; ++year) {
            const auto edition = TXenoCodeVersion(year - 2004);
            Edit("txtXenoCode" + QString::number(year),
                 {[edition](T& options) { return options.GetXenoCodeExe(edition); },
                  [edition](T& options, const QString& path) { options.SetXenoCodeExe(edition, path); }})
                .Button(BrowseFrom(filters[std::min(year - 2004, 2)], "Select the XenoCode executable"))
                .Label("XenoCode " + QString::number(year) + " location");
        }
    }
};

} // namespace

void RegisterToolOptionPages()
{
    const auto service = OptionsService();
    service->RegisterOptionPage(TJQNUnitOptions::StaticClassInfo(), OptionPageClasses<TNUnitOptionsFrame>());
    service->RegisterOptionPage(TJQNAntOptions::StaticClassInfo(), OptionPageClasses<TNAntOptionsFrame>());
    service->RegisterOptionPage(TJQNDocOptions::StaticClassInfo(), OptionPageClasses<TNDocOptionsFrame>());
    service->RegisterOptionPage(TJQFxCopOptions::StaticClassInfo(), OptionPageClasses<TFxCopOptionsFrame>());
    service->RegisterOptionPage(TJQDotfuscatorOptions::StaticClassInfo(),
                                OptionPageClasses<TDotfuscatorOptionsFrame>());
    service->RegisterOptionPage(TJQDemeanorOptions::StaticClassInfo(), OptionPageClasses<TDemeanorOptionsFrame>());
    service->RegisterOptionPage(TJQXenoCodeOptions::StaticClassInfo(), OptionPageClasses<TXenoCodeOptionsFrame>());
}

} // namespace Quillax
