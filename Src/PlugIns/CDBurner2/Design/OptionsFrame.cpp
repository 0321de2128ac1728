// The machine's disc options: the burner aliases and the default limit of image sizes.

#include "Core/Design/Page.h"
#include "PlugIns/CDBurner2/Design/DefineAliasForm.h"
#include "PlugIns/CDBurner2/Design/Registration.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"

namespace Quillax {

namespace {

// `SplitAliasLine` undoes this format by position, so the single blank and both brackets must
// change in both functions together.
QString AliasLine(const QString& alias, const QString& burner)
{
    return alias + " [" + burner + "]";
}

/// The alias is the text before the first "[" less the blank before it, the burner what follows it less the "]".
std::pair<QString, QString> SplitAliasLine(const QString& line)
{
    const qsizetype bracket = line.indexOf(u'[');
    // A line without a bracket is all alias, with an empty burner.
    if (bracket < 0)
        return {line, {}};
    // "Office [D: ABC]" has its bracket at 7: `left(6)` gives "Office", and `mid(8)` less its last
    // character gives "D: ABC". The `max` covers a line that starts with "[", because `left` with
    // a negative length would return the whole line.
    return {line.left(std::max<qsizetype>(bracket - 1, 0)), line.mid(bracket + 1).chopped(1)};
}

class TCDOptionsFrame : public TOptionsPage {
public:
    TCDOptionsFrame() : TOptionsPage("CD/DVD Burning")
    {
        using T = TJQCDOptions;
        Group("CD/DVD Burning Options");
        auto& aliases = ListBox("lbAliases").LabelAbove("Defined CD/DVD Burner Aliases");
        aliases.Button("btnAddAlias", "Add", [&] { AddAlias(aliases); })
            .ButtonHint("Add CD Burner alias")
            .Button(
                "btnEditAlias", "Edit", [&] { EditAlias(aliases); }, aliases.HasSelection())
            .ButtonHint("Edit Selected Alias")
            .Button(
                "btnDeleteAlias", "Delete", [&] { aliases.DeleteSelected(); }, aliases.HasSelection())
            .ButtonHint("Delete Alias");
        CheckBox("chkCaptureAllDebugMsgs", "Capture all debug messages", &T::CaptureAllDebugMsgs);
        SpinEdit("spinDefaultMaxImageSize", &T::DefaultMaxImageSize, 1, 10000)
            .Label("Default Maximum Image Size")
            .Suffix("MB");

        // The options hold aliases and burners as two lists matched by index, while the list box
        // holds one line for each pair. This joins them after a read, and the handler below splits
        // them again after a write.
        AfterRead([&] {
            const auto& options = Subject<T>();
            QStringList lines;
            for (int index = 0; index < options.GetBurnerAliases().Count(); ++index)
                lines << AliasLine(options.GetBurnerAliases()[index], options.GetBurnerList()[index]);
            aliases.SetItems(lines);
        });
        AfterWrite([&] {
            TStringList names;
            TStringList burners;
            for (const QString& line : aliases.Items()) {
                // Both lists grow by one entry for each line, even when the burner is empty, so
                // their indexes stay matched.
                const auto [alias, burner] = SplitAliasLine(line);
                names.Add(alias);
                burners.Add(burner);
            }
            auto& options = Subject<T>();
            // `SetBurners` is called only when a name, a burner or their order has changed, and it
            // replaces both lists together.
            if (names.Lines() != options.GetBurnerAliases().Lines() ||
                burners.Lines() != options.GetBurnerList().Lines())
                options.SetBurners(names, burners);
        });
    }

private:
    void AddAlias(TListControl& aliases)
    {
        TDefineAliasForm form(this);
        if (form.ShowModal())
            aliases.SetIndex(aliases.Add(AliasLine(form.Alias(), form.Burner())));
    }

    void EditAlias(TListControl& aliases)
    {
        // The index is taken before the form opens, and the accepted pair replaces the line at
        // that same position. The list box alone changes here; the options follow when the page is
        // written.
        const int index = aliases.Index();
        if (index < 0)
            return;
        const auto [alias, burner] = SplitAliasLine(aliases.Items()[index]);
        TDefineAliasForm form(this);
        form.Initialise(alias, burner);
        if (form.ShowModal())
            aliases.SetItem(index, AliasLine(form.Alias(), form.Burner()));
    }
};

} // namespace

void RegisterOptionsDesign()
{
    OptionsService()->RegisterOptionPage(TJQCDOptions::StaticClassInfo(), OptionPageClasses<TCDOptionsFrame>());
}

} // namespace Quillax
