// The three pages of the ASP.NET compiler.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "PlugIns/DotNetFrameWork/AspNet/AspNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"

namespace Quillax {
namespace {

using T = TASPNetCompilerAction;
using enum TPathSpecifier;

// Chooses how the application is located: by metabase path, by virtual path, or by virtual path
// with a physical folder. Two nested radio groups show the three values of the single
// UsePathSpecifier field.
class TASPNetCompilerFrame : public TDotNetToolBaseFrame {
public:
    TASPNetCompilerFrame() : TDotNetToolBaseFrame("Compiler Options", "Application")
    {
        AddVersionPanel();
        // Neither this group nor the inner one is bound to a field, as each holds only part of the
        // choice; the Bind call below joins them.
        auto& naming = RadioGroup({});
        auto& metabase = naming.Add("btnUseFullMetabase", "Full IIS metabase path: (-m)");
        Edit("txtMetabasePath", &T::FullMetabasePath).Indent().EnabledBy(metabase);
        auto& byVirtual = naming.Add("btnUseVirtual", "IIS virtual path: (-v)");
        Edit("txtVirtualPath", &T::VirtualDirPath).Indent().EnabledBy(byVirtual);
        auto& physical = RadioGroup({});
        physical.Add("btnNoPhysical", "Physical directory determined by IIS (default site)")
            .Indent()
            .EnabledBy(byVirtual);
        auto& usePhysical = physical.Add("btnUsePhysical", "Use physical directory: (-p)");
        usePhysical.Indent().EnabledBy(byVirtual);
        // Both conditions are needed, because the inner button can stay checked while the metabase
        // path is chosen.
        FolderEdit("txtPhysicalPath", &T::PhysicalDirPath, "Select Physical Directory")
            .Indent(2)
            .EnabledBy(byVirtual && usePhysical);
        // The first function shows the stored value and the second reads it back. For
        // apVirtualPhysical, the virtual path button and the second inner button are checked, and
        // reading them returns apVirtualPhysical again.
        Bind(
            &T::UsePathSpecifier,
            [&](TPathSpecifier specifier) {
                (specifier == apMetabase ? metabase : byVirtual).SetChecked();
                // The index follows the order in which the inner buttons were added: 0 leaves the
                // folder to IIS, 1 uses the given one. Adding a button before them would break
                // this.
                physical[specifier == apVirtualPhysical ? 1 : 0].SetChecked();
            },
            [&] {
                // The outer choice is tested first, so an inner button left checked has no effect
                // when the metabase path is selected.
                return !byVirtual.IsChecked() ? apMetabase : usePhysical.IsChecked() ? apVirtualPhysical : apVirtual;
            });

        Group("Starting directory");
        FolderEdit("txtStartingDirectory", &T::StartingDirectory, "Select Starting Directory")
            .Label("Starting directory:");
    }
};

// Chooses between compiling in place and compiling to a folder. Most of the options below apply to
// a target folder and are disabled without one.
class TASPNetTargetFrame : public TActionPage {
public:
    TASPNetTargetFrame() : TActionPage("Target")
    {
        Group("Target output directory");
        auto& target = RadioGroup(&T::UseTargetDir);
        // The two buttons carry the values false and true for UseTargetDir.
        target.Add("btnNoTargetDir", "Compile the application in-place", false);
        auto& toFolder = target.Add("btnUseTargetDir", "Compile the application to target directory:", true);
        auto& update = CheckBox("boxUpdate", "Create updatable application (-u)", &T::MakeUpdatable);
        FolderEdit("txtTargetDir", &T::TargetDirPath, "Select Target Directory").EnabledBy(toFolder);
        update.EnabledBy(toFolder);
        CheckBox("boxOverwrite", "Overwrite the target directory (-f)", &T::Overwrite).EnabledBy(toFolder);
        CheckBox("boxDebug", "Emit debug information (-d)", &T::Debug).EnabledBy(toFolder);
        // Shown ticked while the target folder is chosen, and stored as it shows.
        auto& rebuild =
            CheckBox("boxRebuild", "Fully rebuild target application (-c)",
                     {[](T& action) { return action.UseTargetDir || action.FullRebuild; }, &T::FullRebuild});
        // Can be changed only when compiling in place, since a target folder already implies the
        // tick.
        rebuild.EnabledBy(!toFolder);
        // Keeps the box in step when the user picks the folder after the page is shown. Switching
        // back leaves the tick set, but the box can then be cleared.
        toFolder.OnChange([&toFolder, &rebuild] {
            if (toFolder.IsChecked())
                rebuild.SetChecked();
        });
        CheckBox("boxFixedNames", "Use fixed names for compiled assemblies (-fixednames)", &T::FixedNames)
            .EnabledBy(toFolder);
        // Not tied to the target folder, so it is also available for in-place compiling.
        CheckBox("chkErrorStack", "Show error stack if fails to compile (-errorstack)", &T::ErrorStack);
    }
};

// Offers no signing, a key file or a key container; each key field is enabled only by its own
// button.
class TASPNetStrongNameFrame : public TActionPage {
public:
    TASPNetStrongNameFrame() : TActionPage("Strong Name")
    {
        Group("Create strong name assembly");
        auto& signing = RadioGroup(&T::UseStrongName);
        signing.Add("btnNoStrongName", "Do not sign assembly with strong name key");
        auto& keyFile = signing.Add("btnUseKeyFile", "Use strong name key file: (-keyfile)");
        // The filter alternates label and pattern, separated by "|".
        FileEdit("txtKeyFilePath", &T::KeyFilePath, "Select Key File", "Key File (*.snk)|*.snk|All Files|*.*")
            .Indent()
            .EnabledBy(keyFile);
        auto& container = signing.Add("btnUseKeyContainer", "Use strong name key container: (-keycontainer)");
        Edit("txtKeyContainerName", &T::KeyContainerName).Indent().EnabledBy(container);
        CheckBox("boxAllowPartially", "Allow partially trusted callers (-aptca)", &T::AllowPartiallyTrusted)
            .Indent()
            .EnabledBy(container);
        CheckBox("boxDelaySign", "Do not fully sign assembly at creation (-delaysign)", &T::DelaySigning)
            .Indent()
            .EnabledBy(container);
    }
};

} // namespace

// The page classes are local to this source file, so this function is how other code gets them
// registered for the action.
void RegisterAspNetCompilerPages()
{
    RegisterPages<TASPNetCompilerAction, TASPNetCompilerFrame, TASPNetTargetFrame, TASPNetStrongNameFrame>();
}

} // namespace Quillax
