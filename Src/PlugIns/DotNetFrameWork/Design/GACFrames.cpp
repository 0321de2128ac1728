// The pages of the GAC actions.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/GAC/GACActions.h"

namespace Quillax {
namespace {

// A filter is a row of caption and pattern pairs parted by bars, with semicolons between the
// patterns of one pair. This one serves the install page and admits executables; AssemblyFiles, on
// the uninstall page, offers libraries first.
constexpr char Assemblies[] = "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*";
constexpr char TextFiles[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
constexpr char AssemblyFiles[] = "Assembly Files (*.dll)|*.dll|All Files (*.*)|*.*";

using T = TJQGACAction;

/// Both pages: force, and the reference that counts the assembly's users.
class TGACFrame : public TDotNetToolBaseFrame {
protected:
    // Opens the "Assembly" group and leaves it for the derived constructor to fill. The captions
    // are kept, not used at once, because the derived page's controls come between this
    // constructor and AddOptions.
    TGACFrame(const QString& pageName, const QString& forceCaption, const QString& referenceCaption)
        : TDotNetToolBaseFrame(pageName, {})
    {
        AddVersionPanel();
        Group("Assembly");
        FForce = forceCaption;
        FReference = referenceCaption;
    }

    // To be called from the derived constructor after its own controls, as it starts a new group,
    // and before FReferenceCheck is handed to Check, as it is assigned here.
    void AddOptions()
    {
        Group("Options");
        CheckBox("chkReinstall", FForce, &T::Force);
        auto& counted = CheckBox("chkRefCount", FReference, &T::ReferenceCount);
        // The three fields can be edited while reference counting is ticked. Their bindings remain
        // either way.
        Panel("pnlReference").EnabledBy(counted);
        auto& scheme = Edit("txtScheme", &T::RefScheme).Label("Scheme :");
        auto& id = Edit("txtID", &T::RefID).Label("ID :");
        auto& description = Edit("txtDescription", &T::RefDescription).Label("Description :");
        EndPanel();
        // With counting off the fields may be blank. With it on, a single blank one is enough: a
        // scheme and a description without an ID still give the message.
        FReferenceCheck = [&counted, &scheme, &id, &description] {
            return counted.IsChecked() &&
                           (scheme.Text().isEmpty() || id.Text().isEmpty() || description.Text().isEmpty())
                       ? "Scheme, ID, and Description are all required for reference counting."
                       : "";
        };
    }

    // Unset until AddOptions runs; the derived pages then pass it to their checks.
    TTextSource FReferenceCheck;

private:
    QString FForce;
    QString FReference;
};

class TGACInstallFrame : public TGACFrame {
public:
    TGACInstallFrame()
        : TGACFrame("GAC Install", "Force re-install (will overwrite an existing assembly with the same name)",
                    "Add reference count")
    {
        // The flag decides between the two sources: false is the assembly path, true the list
        // file. Both edits have bindings of their own, so the text of the source not chosen is
        // stored too.
        auto& source = RadioGroup(&T::UseListFile);
        auto& byPath =
            source.Add("rbAssemblyPath", "Assembly path (name of a file which contains an assembly manifest)", false);
        auto& path = FileEdit("txtAssemblyPath", &T::AssemblyPath, "Select File", Assemblies).Indent();
        auto& byList = source.Add("rbAssemblyListfile", "Assembly list file", true);
        auto& list = FileEdit("txtAssemblyListFile", &T::AssemblyListFile, "Select File", TextFiles).Indent();
        AddOptions();
        // Only the chosen source has to be filled; a blank path is accepted while the list file is
        // selected.
        Check([&byPath,
               &path] { return byPath.IsChecked() && path.Text().isEmpty() ? "Assembly Path is required." : ""; },
              TMessageIcon::Error);
        Check([&byList,
               &list] { return byList.IsChecked() && list.Text().isEmpty() ? "Assembly Listfile is required." : ""; },
              TMessageIcon::Error);
        Check(FReferenceCheck, TMessageIcon::Error);
    }
};

class TGACUninstallFrame : public TGACFrame {
public:
    TGACUninstallFrame()
        : TGACFrame("GAC Uninstall", "Force uninstall (removes all references to the assembly)",
                    "Uninstall reference to assembly")
    {
        using U = TGACUninstallAction;
        // Three choices are stored in two flags, so the group itself has no binding. The path flag
        // and the list flag each follow their button, and the name is chosen when both are off.
        auto& source = RadioGroup({});
        auto& byName = source.Add("rbAssemblyName", "Assembly name");
        auto& name = Edit("txtAssemblyName", &U::AssemblyName).Indent();
        auto& byList = source.Add("rbAssemblyListfile", "Assembly list file");
        auto& list = FileEdit("txtAssemblyListFile", &U::AssemblyListFile, "Select File", TextFiles).Indent();
        auto& byPath = source.Add("rbAssemblyPath", "Assembly path");
        auto& path = FileEdit("txtAssemblyPath", &U::AssemblyPath, "Select File", AssemblyFiles).Indent();
        // The path wins over the list, as the action has it.
        Bind(
            &U::UseAssemblyPath, [&byPath](bool on) { byPath.SetChecked(on); },
            [&byPath] { return byPath.IsChecked(); });
        // Reading relies on the path binding having been read first, since it looks at that
        // button: with both flags stored as on, the path stays checked and the list does not.
        // Swapping the two bindings would break this.
        Bind(
            &U::UseListFile, [&byList, &byPath](bool on) { byList.SetChecked(on && !byPath.IsChecked()); },
            [&byList] { return byList.IsChecked(); });
        // The name has no flag of its own, so it is the fallback once both flags have been read as
        // off.
        AfterRead([&] {
            if (!byPath.IsChecked() && !byList.IsChecked())
                byName.SetChecked();
        });
        AddOptions();
        // As on the install page, each source check looks at its own button first, so the edits of
        // the two sources not chosen may stay blank.
        Check([&byName,
               &name] { return byName.IsChecked() && name.Text().isEmpty() ? "Assembly Name is required." : ""; },
              TMessageIcon::Error);
        Check([&byList,
               &list] { return byList.IsChecked() && list.Text().isEmpty() ? "Assembly Listfile is required." : ""; },
              TMessageIcon::Error);
        Check([&byPath,
               &path] { return byPath.IsChecked() && path.Text().isEmpty() ? "Assembly Path is required." : ""; },
              TMessageIcon::Error);
        Check(FReferenceCheck, TMessageIcon::Error);
    }
};

// Derives from the base frame directly, because the download cache page has neither the force
// option nor the reference fields of TGACFrame.
class TGACListFrame : public TDotNetToolBaseFrame {
public:
    TGACListFrame() : TDotNetToolBaseFrame("GAC Download Cache", {})
    {
        Group("SDK version");
        AddVersionPanel(true);
        Group("Action");
        // The two buttons write one flag: false lists the cache and true deletes its contents.
        RadioGroup(&TGACListAction::DeleteDownloadCache,
                   {{"rbList", "Lists the contents of the downloaded files cache", false},
                    {"rbDelete", "Deletes the contents of the download cache", true}});
    }
};

} // namespace

void RegisterGACPages()
{
    RegisterPages<TGACInstallAction, TGACInstallFrame>();
    RegisterPages<TGACUninstallAction, TGACUninstallFrame>();
    RegisterPages<TGACListAction, TGACListFrame>();
}

} // namespace Quillax
