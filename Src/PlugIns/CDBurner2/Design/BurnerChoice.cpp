/*
 * Makes the drop-down list that ties a page to a burner alias, and the text lines that show file
 * selections. The aliases are read from the options at each use, so a page follows later changes;
 * without options the list is empty.
 */
#include "PlugIns/CDBurner2/Design/BurnerChoice.h"

#include "Forms/FileSelections.h"
#include "PlugIns/CDBurner2/Base/BurnerBaseAction.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"

namespace Quillax {

namespace {

QStringList Aliases()
{
    const auto options = CDOptions();
    return options ? options->GetBurnerAliases().Lines() : QStringList();
}

} // namespace

TComboControl& AddBurnerChoice(TFormBuilder& form, const QString& label, TUnknownAlias unknown)
{
    auto& choice = form.DropDown("cbBurner", {}).ItemsFrom(Aliases).Label(label);
    const auto show = [&choice, unknown](const QString& alias) {
        choice.Refill();
        int index = Aliases().indexOf(alias);
        // The fallback needs at least one alias; otherwise the index stays -1, nothing is selected
        // and the binding writes an empty string.
        if (index < 0 && unknown == TUnknownAlias::FirstAlias && !Aliases().isEmpty())
            index = 0;
        choice.SetIndex(index);
    };
    form.Bind(&TJQCDBurnerBaseAction::CDBurner, show,
              [&choice] { return choice.Index() < 0 ? QString() : choice.Text(); });
    return choice;
}

QStringList DisplayFileSelections(const TFileSelectionList& selections)
{
    QStringList lines;
    for (const TFileSelection& selection : selections)
        lines << selection.GetSelection() + " -> " + selection.Destination;
    return lines;
}

} // namespace Quillax
