// The pages of the three obfuscator actions.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/HostDialogs.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/Obfuscators/ObfuscatorActions.h"

namespace Quillax {
namespace {

class TDotfuscatorFrame : public TActionPage {
public:
    TDotfuscatorFrame() : TActionPage("Settings")
    {
        using T = TJQDotfuscatorAction;
        FileEdit("txtConfigurationFile", &T::ConfigurationFile, "Select File",
                 "Configuration files (*.xml)|*.xml|All files (*.*)|*.*)")
            .Label("Configuration file");
        DropDown("cbVerbosity", &T::Verbosity, {"Quiet", "Normal", "Verbose"}).Label("Verbosity:");
        auto& rows = Grid("vleProperties", NameValueRows(NamedLines(&T::Properties)), {{"Name"}, {"Value"}})
                         .Label("Properties:");
        AddListGridButtons(rows);
        AfterRead([&rows] { rows.AddRow({"", ""}); });
        CheckBox("chkInvestigateOnly", "Investigate only", &T::InvestigateOnly);
        CheckBox("chkShowWindow", "Show window (for community edition as it pops up a dialog)",
                 &T::ShowDotfuscatorWindow);
    }
};

using TDemeanor = TJQDemeanorAction;

class TDemeanorPEFrame : public TActionPage {
public:
    TDemeanorPEFrame() : TActionPage("Settings")
    {
        using T = TDemeanor;
        auto& assembly = FileEdit("txtAssembly", &T::AssemblyName, "Select File",
                                  "Assembly files (*.exe;*.dll)|*.exe;*.dll|All files (*.*)|*.*")
                             .Label("Assembly:");
        auto& output = FolderEdit("txtOutputFolder", &T::OutputFolder, "Select Directory").Label("Output folder:");
        auto& report =
            FileEdit("txtReportFile", &T::ReportFile, "Select File", "Report files (*.xml)|*.xml|All files (*.*)|*.*")
                .Label("Report file:");
        // The assembly suggests where its output and report go.
        assembly.OnChange([&assembly, &output, &report] {
            if (output.Text().isEmpty() && !assembly.Text().isEmpty())
                output.SetText(ExtractFilePath(assembly.Text()) + "Demeanor");
            if (report.Text().isEmpty() && !output.Text().isEmpty())
                report.SetText(output.Text() + "\\" + ChangeFileExt(ExtractFileName(assembly.Text()), {}) +
                               "Report.xml");
        });
        CheckBox("chkObfuscateAll", "Obfuscate all", &T::ObfuscateAll);
        CheckBox("chkCompilerControlled", "Compiler controlled", &T::CompilerControlled);
        CheckBox("chkInSitu", "Obfuscate metadata insitu", &T::InSitu);
        CheckBox("chkForceParameters", "Force parameters", &T::ForceParameters);
        CheckBox("chkVerbose", "Verbose", &T::Verbose);
        Group("Naming method");
        auto& naming = RadioGroup(&T::Naming);
        naming.Add("rbNames", "Names", TDemeanorNamingOption::dnoName);
        naming.Add("rbNumbers", "Numbers", TDemeanorNamingOption::dnoNumeric);
        naming.Add("rbUnicode", "Unicode", TDemeanorNamingOption::dnoUnicode);
        Group("Elements");
        auto& elements = CheckList("clbElements", {}, [] {
            return QStringList{"Enumerations", "Events",     "Fields", "Method",
                               "Parameters",   "Properties", "Types",  "Resources"};
        });
        Bind(
            {[](T& action) { return std::int64_t(action.ObfuscateCategories.Bits()); },
             [](T& action, std::int64_t bits) { action.ObfuscateCategories = TDemeanorCategories::FromBits(bits); }},
            [&elements](std::int64_t bits) {
                for (int index = 0; index < 8; ++index)
                    elements.SetChecked(index, (bits >> index) & 1);
            },
            [&elements] {
                std::int64_t bits = 0;
                for (int index = 0; index < 8; ++index)
                    if (elements.IsChecked(index))
                        bits |= std::int64_t{1} << index;
                return bits;
            });
    }
};

class TDemeanorExcludeFrame : public TActionPage {
public:
    TDemeanorExcludeFrame() : TActionPage("Excluded Types and Members")
    {
        using T = TDemeanor;
        // Expressions are marked in the list, so that writing sends each item to its own property.
        auto& list = ListBox("lstExcluded").Label("Excluded types or members");
        FList = &list;
        Bind(
            {[](T& action) { return action.Exclude.Lines() + Marked(action.RegularExpressions.Lines()); },
             [](T& action, const QStringList& items) {
                 TStrings plain, expressions;
                 for (const QString& item : items)
                     (item.startsWith(Marker) ? expressions : plain)
                         .Add(item.mid(item.startsWith(Marker) ? Marker.size() : 0));
                 action.Exclude = plain;
                 action.RegularExpressions = expressions;
             }},
            [&list](const QStringList& items) { list.SetItems(items); }, [&list] { return list.Items(); });
        list.MenuButton(
            "btnAdd", "Add",
            {{"Standard...", [this] { Ask("[Name of type or member]", {}); }},
             {"Regular Expression...", [this] { Ask("[Regular expression for type or member]", Marker); }}});
        list.Button(
            "btnEdit", "Edit...",
            [this] {
                const int index = FList->Index();
                const QString item = FList->Items().value(index);
                const bool isExpression = item.startsWith(Marker);
                const QString shown = isExpression ? item.mid(Marker.size()) : item;
                const auto answer = HostDialogs()->InputBox({"Exclude", "Type or member:", shown});
                if (!answer || answer->isEmpty() || *answer == shown)
                    return;
                if (!IsNew(*answer))
                    return;
                FList->SetItem(index, (isExpression ? Marker : QString()) + *answer);
            },
            list.HasSelection());
        list.DeleteButton("btnDelete", "Delete");
    }

private:
    static inline const QString Marker = u"RegEx: "_s;

    static QStringList Marked(QStringList items)
    {
        for (QString& item : items)
            item.prepend(Marker);
        return items;
    }

    bool IsNew(const QString& caption) const
    {
        for (const QString& item : FList->Items())
            if (item == caption || item == Marker + caption) {
                ShowMessage("\"" + caption + "\" is already in list");
                return false;
            }
        return true;
    }

    void Ask(const QString& start, const QString& kind)
    {
        const auto answer = HostDialogs()->InputBox({"Exclude", "Type or member:", start});
        if (answer && !answer->isEmpty() && IsNew(*answer))
            FList->Add(kind + *answer);
    }

    TListControl* FList = nullptr;
};

using TXeno = TJQXenoCodeAction;
using enum TXenoCodeVersion;

class TXenoCodeFrame : public TActionPage {
public:
    TXenoCodeFrame() : TActionPage("Settings")
    {
        Group("XenoCode version");
        auto& version = RadioGroup(&TXeno::XenoCodeVersion);
        for (int year = 2004; year <= 2008; ++year)
            version.Add("rbXenoCode" + QString::number(year), "XenoCode " + QString::number(year),
                        TXenoCodeVersion(year - 2004));
        const auto chosen = [&version] { return TXenoCodeVersion(std::max(version.Index(), 0)); };
        Note("Configuration File:", "lblConfigFile").CaptionFrom([chosen] {
            const auto edition = chosen();
            return edition == XenoCode2006 || edition == XenoCode2007 ? u"Project File:"_s : u"Configuration File:"_s;
        });
        Edit("txtConfigFile", &TXeno::ConfigFile).Button([this, chosen](const QString& text) {
            static const char* const filters[] = {"XenoCode Configurations (*.xcConfig)|*.xcConfig|All files|*.*",
                                                  "XenoCode Configurations (*.xcproj)|*.xcproj|All files|*.*",
                                                  "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*",
                                                  "XenoCode Project (*.postbuild)|*.postbuild|All files|*.*", ""};
            return TUIFunctions::ActionBrowseForFile(Action(), text,
                                                     {.Filter = filters[int(chosen())], .Title = "Select File"});
        });
        Edit("txtOutputFolder", &TXeno::OutputFolder)
            .Button([this](const QString& text) {
                return TUIFunctions::ActionBrowseForDirectory(Action(), text, "Select Assembly Output Folder");
            })
            .Label("Output folder:");
        Edit("txtMapFile", &TXeno::MapFile)
            .Button([this, chosen](const QString& text) {
                const QString filter = chosen() == XenoCode2004 ? "XenoCode Map Files (*.map)|*.map|All files|*.*"
                                       : chosen() == XenoCode2008
                                           ? ""
                                           : "XenoCode Map Files (*.xcmap)|*.xcmap|All files|*.*";
                return TUIFunctions::ActionBrowseForFile(Action(), text, {.Filter = filter, .Title = "Select File"});
            })
            .Label("Map file:");
        Edit("txtMSIPath", &TXeno::MSIPath)
            .Button([this](const QString& text) {
                return TUIFunctions::ActionBrowseForFile(Action(), text, {.Title = "Select source MSI Package"});
            })
            .Label("Path to source MSI package (XenoCode 2007 only):");
        Group("Path map (XenoCode 2007+ only)");
        Edit("txtPathPrefix", &TXeno::PathPrefix).Label("Path prefix pattern");
        Edit("txtPathReplacement", &TXeno::PathReplacement).Label("Path replacement pattern");
    }
};

class TXenoCodeOptFrame : public TActionPage {
public:
    TXenoCodeOptFrame() : TActionPage("Obfuscation")
    {
        using enum TXenoCodePreset;
        DropDown("cbPresets", &TXeno::Preset,
                 {"Default", "Aggressive", "Conservative", "Size (only for XenoCode 2005)",
                  "Metadata-only (only for XenoCode 2005)", "Null"})
            .Values({xcpUseDefault, xcpAgressive, xcpConservative, xpcSize, xpcMeta, xcpNull})
            .Label("Presets:");
        Password("txtPassPhrase", &TXeno::PassPhrase).Label("Passphrase:");
        CheckBox("chkEncryptStrings", "Encrypt all strings", &TXeno::EncryptStrings);
        auto& marks = ListBox("lstWatermarks", &TXeno::Watermarks).Label("Watermarks");
        marks.Button(
            "btnAddWatermark", "&Add...",
            [&marks] {
                const auto answer = HostDialogs()->InputBox({"Watermarks", "Name:", {}});
                if (answer && !answer->isEmpty() && !marks.Items().contains(*answer))
                    marks.Add(*answer);
            },
            TWhen([&marks] { return marks.Count() < 3; }));
        marks.Button(
            "btnEditWatermark", "&Edit...",
            [&marks] {
                const int index = marks.Index();
                const auto answer = HostDialogs()->InputBox({"Watermarks", "Name:", marks.Items().value(index)});
                if (answer && !answer->isEmpty() && !marks.Items().contains(*answer))
                    marks.SetItem(index, *answer);
            },
            marks.HasSelection());
        marks.DeleteButton("btnDeleteWatermark", "&Delete");
        CheckBox("chkSuppressMarker", "Suppress marker (XenoCode 2007 only)", &TXeno::SuppressMarker);
    }
};

} // namespace

void RegisterObfuscatorPages()
{
    RegisterPages<TJQDotfuscatorAction, TDotfuscatorFrame>();
    RegisterPages<TJQDemeanorAction, TDemeanorPEFrame, TDemeanorExcludeFrame>();
    RegisterPages<TJQXenoCodeAction, TXenoCodeFrame, TXenoCodeOptFrame>();
}

} // namespace Quillax
