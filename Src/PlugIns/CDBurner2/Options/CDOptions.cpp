/*
 * Keeps burner aliases and their burners as two lists in step, stores them as numbered pairs, and
 * turns an alias into its burner text. `SetBurners` and `LoadOptions` fill both lists so that
 * their counts stay equal, and `AliasToBurner` relies on that when it uses an alias's index in the
 * other list. A failed look-up gives an error text and raises nothing, so callers tell it apart
 * with `IsBurnerError`.
 */
#include "PlugIns/CDBurner2/Options/CDOptions.h"

#include "Core/Options/OptionsService.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {
constexpr char NoAliasText[] = "ERROR! No CD Burner alias selected";
// Both error texts of `AliasToBurner` have to begin with this, or `IsBurnerError` would take them
// for a burner.
constexpr char ErrorPrefix[] = "ERROR! ";
} // namespace

void TJQCDOptions::Describe(TClassBuilder<Self>& type)
{
    // The burner lists are not described here; `SaveOptions` and `LoadOptions` handle them by
    // hand.
    type.Property("CaptureAllDebugMsgs", &Self::CaptureAllDebugMsgs);
    type.Property("DefaultMaxImageSize", &Self::DefaultMaxImageSize);
}

void TJQCDOptions::SetBurners(const TStringList& aliases, const TStringList& burners)
{
    // Tested before either list is replaced, so a throw leaves the old pairs as they were.
    if (aliases.Count() != burners.Count())
        throw EConvertError("Every burner alias needs a burner");
    FBurnerAliases = aliases;
    FBurnerList = burners;
    SetModified(true);
}

void TJQCDOptions::LoadOptions(IJQOptionsReader& reader)
{
    Inherited::LoadOptions(reader);
    FBurnerAliases.Clear();
    FBurnerList.Clear();
    // The list ends at the first alias that is missing, and after the first burner that is.
    for (int index = 0;; ++index) {
        const QString alias = reader.ReadString("BurnerAlias" + QString::number(index));
        if (alias.isEmpty())
            break;
        const QString burner = reader.ReadString("Burner" + QString::number(index));
        if (burner.isEmpty())
            break;
        FBurnerAliases.Add(alias);
        FBurnerList.Add(burner);
    }
    SetModified(false);
}

void TJQCDOptions::SaveOptions(IJQOptionsWriter& writer)
{
    Inherited::SaveOptions(writer);
    int index = 0;
    for (; index < FBurnerAliases.Count(); ++index) {
        writer.WriteString("BurnerAlias" + QString::number(index), FBurnerAliases[index]);
        writer.WriteString("Burner" + QString::number(index), FBurnerList[index]);
    }
    // The pairs of a longer list that was saved before would come back on loading.
    for (; writer.ValueExists("BurnerAlias" + QString::number(index)); ++index) {
        writer.WriteString("BurnerAlias" + QString::number(index), {});
        writer.WriteString("Burner" + QString::number(index), {});
    }
}

void RegisterCDOptions()
{
    OptionsService()->RegisterOptions<TJQCDOptions>("CDOPTIONS");
}

TRef<IJQCDOptions> CDOptions()
{
    return FindOptions<TJQCDOptions>();
}

int DefaultMaxImageSize()
{
    const auto options = CDOptions();
    return options ? options->DefaultMaxImageSize : TJQCDOptions::StandardMaxImageSize;
}

QString AliasToBurner(const QString& alias)
{
    if (alias.isEmpty())
        return NoAliasText;
    if (const auto options = CDOptions()) {
        const int index = options->GetBurnerAliases().IndexOf(alias);
        if (index >= 0)
            return options->GetBurnerList()[index];
    }
    return u"ERROR! CD Burner not found for alias: "_s + alias +
           u"\r\nPlease make sure the alias is defined in the CD Burner Options"_s;
}

bool IsBurnerError(const QString& burner)
{
    return burner.startsWith(QLatin1StringView(ErrorPrefix));
}

} // namespace Quillax
