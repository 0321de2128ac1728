/*
 * Finds locales for scripts and keeps track of the one in force on the current thread. FindLocale
 * turns an identifier or a name into a TScriptLocale by way of the table. ChooseLocale points the
 * thread at a script's choice, and the other functions read through that pointer whenever digits
 * or dates are written.
 */
#include "Core/Scripting/VBScript/Locale.h"

#include <QLocale>

namespace Quillax::VBScript {
namespace {

/// The identifiers that scripts use for the locales that they are most often written for.
constexpr std::pair<int, const char*> Identifiers[] = {
    {1025, "ar_SA"}, {1026, "bg_BG"},  {1027, "ca_ES"}, {1028, "zh_TW"}, {1029, "cs_CZ"}, {1030, "da_DK"},
    {1031, "de_DE"}, {1032, "el_GR"},  {1033, "en_US"}, {1035, "fi_FI"}, {1036, "fr_FR"}, {1037, "he_IL"},
    {1038, "hu_HU"}, {1039, "is_IS"},  {1040, "it_IT"}, {1041, "ja_JP"}, {1042, "ko_KR"}, {1043, "nl_NL"},
    {1044, "nb_NO"}, {1045, "pl_PL"},  {1046, "pt_BR"}, {1048, "ro_RO"}, {1049, "ru_RU"}, {1050, "hr_HR"},
    {1051, "sk_SK"}, {1053, "sv_SE"},  {1054, "th_TH"}, {1055, "tr_TR"}, {1057, "id_ID"}, {1058, "uk_UA"},
    {1060, "sl_SI"}, {1061, "et_EE"},  {1062, "lv_LV"}, {1063, "lt_LT"}, {1066, "vi_VN"}, {1081, "hi_IN"},
    {2052, "zh_CN"}, {2055, "de_CH"},  {2057, "en_GB"}, {2058, "es_MX"}, {2060, "fr_BE"}, {2064, "it_CH"},
    {2067, "nl_BE"}, {2070, "pt_PT"},  {3076, "zh_HK"}, {3079, "de_AT"}, {3081, "en_AU"}, {3082, "es_ES"},
    {3084, "fr_CA"}, {4100, "zh_SG"},  {4105, "en_CA"}, {4108, "fr_CH"}, {5129, "en_NZ"}, {6153, "en_IE"},
    {7177, "en_ZA"}, {16393, "en_IN"},
};

// Not owned: the optional must live as long as it is chosen here. Null means that nothing was set
// for the thread, and an empty optional that a choice can be made but was not.
thread_local const std::optional<TScriptLocale>* Chosen = nullptr;

TScriptLocale Made(int id, const QString& name)
{
    const QLocale locale(name);
    // A separator is kept as one character, the first that Qt gives.
    return {.Id = id,
            .Decimal = locale.decimalPoint().front(),
            .Group = locale.groupSeparator().front(),
            .Dates = TFormatSettings::ForLocale(name)};
}

} // namespace

std::optional<TScriptLocale> FindLocale(const TVariant& identifierOrName)
{
    const TVariant value = identifierOrName.Value();
    if (value.IsString()) {
        QString name = value.ToString().replace(u'-', u'_');
        // Case does not matter, and a language alone takes its first row, so the order of the
        // table counts: "de" gives 1031 and not 2055, and "pt" gives Brazil.
        for (const auto& [id, known] : Identifiers)
            if (SameText(name, QString::fromLatin1(known)) || SameText(name, QString::fromLatin1(known).left(2)))
                return Made(id, QString::fromLatin1(known));
        return std::nullopt;
    }
    const int wanted = value.ToInt32();
    for (const auto& [id, known] : Identifiers)
        if (id == wanted)
            return Made(id, QString::fromLatin1(known));
    return std::nullopt;
}

const TScriptLocale* ChosenLocale()
{
    // Read anew at each call, so a locale put into the optional later takes effect without another
    // ChooseLocale.
    return Chosen && *Chosen ? &**Chosen : nullptr;
}

QString InChosenLocale(QString digits)
{
    // Both signs are exchanged in one pass, since two replacements in turn would mix them up. For
    // German "1,234.50" becomes "1.234,50".
    if (const TScriptLocale* locale = ChosenLocale())
        for (QChar& c : digits)
            c = c == u',' ? locale->Group : c == u'.' ? locale->Decimal : c;
    return digits;
}

const TFormatSettings& DateSettings()
{
    const TScriptLocale* locale = ChosenLocale();
    // With a locale chosen, the reference points into that choice and is good just as long as it
    // stays unchanged.
    return locale ? locale->Dates : TFormatSettings::Current();
}

const std::optional<TScriptLocale>* ChooseLocale(const std::optional<TScriptLocale>* choice)
{
    // A caller hands the returned pointer back later to restore the earlier choice, which lets
    // runs nest.
    return std::exchange(Chosen, choice);
}

} // namespace Quillax::VBScript
