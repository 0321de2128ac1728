#pragma once

#include "Core/Scripting/VBScript/Errors.h"

namespace Quillax::VBScript {

/// The locale that a script chose with SetLocale: how it writes and reads numbers and dates.
struct TScriptLocale {
    int Id = 0;
    QChar Decimal;
    QChar Group;
    TFormatSettings Dates;
};

/// The identifier that scripts are told when they chose none.
inline constexpr int DefaultLocaleId = 1033;

/// What SetLocale accepts: an identifier such as 1031, or a name such as "de-de" or "de_DE". None for one that is
/// not known.
std::optional<TScriptLocale> FindLocale(const TVariant& identifierOrName);

/// The choice of the script that runs on this thread, or null where it made none.
const TScriptLocale* ChosenLocale();
/// Digits written with "," and "." as the chosen locale writes them.
QString InChosenLocale(QString digits);
/// The forms of dates: those of the chosen locale, else the system's.
const TFormatSettings& DateSettings();
/// Makes `choice` the one of this thread, and gives the one before.
const std::optional<TScriptLocale>* ChooseLocale(const std::optional<TScriptLocale>* choice);

} // namespace Quillax::VBScript
