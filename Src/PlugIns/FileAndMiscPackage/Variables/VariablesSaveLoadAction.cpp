/*
 * Holds what loading and saving variables have in common: the settings, the handling of the
 * encryption key and the write to the file. The key is stored as an encrypted cookie, which
 * SetCookie turns back into EncryptionKey. The derived actions build a list of entries, using
 * Encrypted for the values that need it, and pass it to WriteEntries.
 */
#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveLoadAction.h"

#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

#include "Core/Utils/Crypto.h"
#include "Platform/Files/PathText.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "PlugIns/FileAndMiscPackage/Variables/Renaming.h"

namespace Quillax {

namespace {

/// Blowfish turns any Base64 into something, but seldom into a text that someone could have typed.
std::optional<QString> TryDecryptKey(TCryptoAlgorithm algorithm, const QString& cookie)
{
    if (!TCryptoUtils::CouldBeCipherText(algorithm, cookie))
        return {};
    try {
        const QString key = TCryptoUtils::DecryptString(algorithm, cookie);
        // Tabs and line breaks are control characters too but count as spaces, so they are
        // allowed; a character such as U+0001 shows that the decryption produced garbage.
        const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control && !c.isSpace(); };
        if (key.isValidUtf16() && std::ranges::none_of(key, isControl))
            return key;
    } catch (const ECryptoError&) {
    }
    return {};
}

} // namespace

void TJQVariablesSaveLoadAction::Describe(TClassBuilder<Self>& type)
{
    type.Group("INI File");
    type.Property("INIFile", &Self::INIFile)
        .Caption("INI filename")
        .Help("The name/path of the INI file")
        .Required("IniFile", "IniFile has not been set");
    type.Property("Variables", &Self::Variables).Caption("Variables").Help("Listing of the variables to load/save");
    type.Property("SectionName", &Self::SectionName)
        .Caption("Section Name")
        .Help("The INI file section name")
        .Required("SectionName", "SectionName has not been set");
    // The key itself is not stored; the hidden Cookie property below carries it in encrypted form.
    type.Property("EncryptionKey", &Self::EncryptionKey).Secret().NotStored();
    type.Property("Cookie", &Self::GetCookie, &Self::SetCookie).Hidden();
}

// Both algorithms are tried, since an action may be read or cloned before it belongs to its project.
void TJQVariablesSaveLoadAction::SetCookie(const QString& cookie)
{
    // AES goes first because Blowfish accepts almost any Base64 and could claim a cookie that is
    // not its own. If neither gives a plausible key, the cookie text is used as the key.
    auto key = TryDecryptKey(TCryptoAlgorithm::AES256, cookie);
    if (!key)
        key = TryDecryptKey(TCryptoAlgorithm::Blowfish, cookie);
    EncryptionKey = key.value_or(cookie);
}

QString TJQVariablesSaveLoadAction::GetVariableTypeName(int index) const
{
    // The index is not checked here, so it must be a valid one for Variables.
    return UpperCase(TVariableTypeHelper::Name(GetVariableType(Variables[index])));
}

QString TJQVariablesSaveLoadAction::GetFormattedDescription() const
{
    const auto naming = [&](const QString& file) {
        return GetActionName() + " [" + file + ", Variables: " + Variables.CommaText() + "]";
    };
    const QString whole = naming(INIFile);
    // A text of exactly 100 characters stays whole. Beyond that only the folder is dropped, so a
    // long list of variables can still exceed the limit.
    return whole.size() > 100 ? naming(ExtractFileName(INIFile)) : whole;
}

void TJQVariablesSaveLoadAction::RenameVariableReference(const QStringList& renames)
{
    // With "A=B" and "B=C" in this order, an entry A ends up as C.
    Variables = RenamedInTurn(Variables.Lines(), renames);
}

void TJQVariablesSaveLoadAction::SearchForUnusedVariables(QStringList& candidates) const
{
    for (const QString& name : Variables)
        if (const int index = TStringList(candidates).IndexOf(name); index >= 0)
            candidates.removeAt(index);
}

void TJQVariablesSaveLoadAction::WriteEntries(const TPath& file, const QString& section, const TEntries& entries,
                                              bool eraseFirst)
{
    // Erasing and writing happen in the same edit, so the file is not saved in between with an
    // empty section.
    TIniFile(file).Edit([&](TIniDocument& document) {
        if (eraseFirst)
            document.EraseSection(section);
        for (const auto& [name, value] : entries)
            document.WriteString(section, name, ToIniValue(value));
    });
}

bool TJQVariablesSaveLoadAction::HoldsText(const QString& variable) const
{
    using enum TVariableType;
    const TVariableType type = GetVariableType(variable);
    // A variant counts as text because its type does not rule out that it holds some.
    return type == btVariant || type == btString || type == btPassword;
}

QString TJQVariablesSaveLoadAction::Encrypted(const QString& variable, const QString& value) const
{
    // The action's own key comes before the built-in one, for passwords too, and encrypts whatever
    // is passed in. Callers must therefore first check that the value is text, or numbers would be
    // encrypted as well.
    if (!EncryptionKey.isEmpty())
        return EncryptStringWithKey(value, EncryptionKey);
    return IsPasswordVariable(*this, variable) ? EncryptString(value) : value;
}

} // namespace Quillax
