/*
 * Wraps the registry class in calls that turn a raised `Exception` into false or nothing. Each
 * call ends up in one helper, which splits the path at its last backslash, opens or creates the
 * key, and runs a lambda on that key with the rest of the path. Setters share a function that
 * creates the key, while typed getters compare the stored type before they give a value out. No
 * key stays open between calls.
 */
#include "Core/Utils/MiniReg.h"

#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

enum class TMissingKey { Fail, Create };

/// The function's result for the key and the last name of the path; false or nothing on any failure.
template <class TFunction>
auto WithKey(TRootKey root, const QString& path, TFunction function, TMissingKey missing = TMissingKey::Fail)
    -> std::invoke_result_t<TFunction, TRegistryKey, QString>
{
    // "A\B\C" gives the key "A\B" and the name "C", while "A\B\" gives the same key and an empty
    // name. A path without a backslash names no key and fails.
    const qsizetype split = path.lastIndexOf('\\');
    if (split < 0)
        return {};
    try {
        const auto key = missing == TMissingKey::Create ? TRegistryKey::Create(root, path.left(split))
                                                        : TRegistryKey::Open(root, path.left(split));
        // Runs inside the `try`, so that an `Exception` from reading or writing ends in the empty
        // result too, not just one from opening.
        if (key)
            return function(*key, path.mid(split + 1));
    } catch (const Exception&) {
    }
    return {};
}

bool Set(TRootKey root, const QString& path, const TRegistryValue& value)
{
    const auto write = [&](const TRegistryKey& key, const QString& name) {
        key.Write(name, value);
        return true;
    };
    return WithKey(root, path, write, TMissingKey::Create);
}

std::optional<TRegistryValue> Find(TRootKey root, const QString& path)
{
    return WithKey(root, path, [](const TRegistryKey& key, const QString& name) { return key.Find(name); });
}

std::optional<QString> GetText(TRootKey root, const QString& path, TRegistryType type)
{
    const auto value = Find(root, path);
    if (!value || value->Type != type)
        return std::nullopt;
    // A plain string ends at its first NUL; without one `indexOf` gives -1, for which `left`
    // returns the whole text. A multi-string keeps its NULs because they separate its texts.
    return type == TRegistryType::MultiString ? value->Text : value->Text.left(value->Text.indexOf(QChar::Null));
}

std::optional<QString> Enumerate(TRootKey root, const QString& keyPath, QStringList (TRegistryKey::*names)() const)
{
    // The added backslash makes the split fall at the very end, so the whole of `keyPath` is the
    // key. A key without names gives an empty text, which differs from the nothing of a missing
    // key.
    return WithKey(root, keyPath + '\\',
                   [&](const TRegistryKey& key, const QString&) { return std::optional((key.*names)().join(CRLF)); });
}

} // namespace

bool RegSetString(TRootKey root, const QString& path, const QString& text)
{
    return Set(root, path, {TRegistryType::String, text});
}

bool RegSetExpandString(TRootKey root, const QString& path, const QString& text)
{
    return Set(root, path, {TRegistryType::ExpandString, text});
}

bool RegSetMultiString(TRootKey root, const QString& path, const QString& texts)
{
    return Set(root, path, {TRegistryType::MultiString, texts});
}

bool RegSetDWORD(TRootKey root, const QString& path, std::uint32_t number)
{
    return Set(root, path, {.Type = TRegistryType::DWord, .Number = number});
}

std::optional<QString> RegGetString(TRootKey root, const QString& path)
{
    return GetText(root, path, TRegistryType::String);
}

std::optional<QString> RegGetExpandString(TRootKey root, const QString& path)
{
    return GetText(root, path, TRegistryType::ExpandString);
}

std::optional<QString> RegGetMultiString(TRootKey root, const QString& path)
{
    return GetText(root, path, TRegistryType::MultiString);
}

std::optional<std::uint32_t> RegGetDWORD(TRootKey root, const QString& path)
{
    const auto value = Find(root, path);
    return value && value->Type == TRegistryType::DWord ? std::optional(value->Number) : std::nullopt;
}

std::optional<TRegistryType> RegGetValueType(TRootKey root, const QString& path)
{
    const auto value = Find(root, path);
    return value ? std::optional(value->Type) : std::nullopt;
}

bool RegValueExists(TRootKey root, const QString& path)
{
    return Find(root, path).has_value();
}

// For "A\B\C" this asks about "A\B" only, and C need not exist. To ask about "A\B\C" itself, end
// the path with a backslash.
bool RegKeyExists(TRootKey root, const QString& path)
{
    return WithKey(root, path, [](const TRegistryKey&, const QString&) { return true; });
}

bool RegDelValue(TRootKey root, const QString& path)
{
    return WithKey(root, path, [](const TRegistryKey& key, const QString& name) { return key.DeleteValue(name); });
}

bool RegDelKey(TRootKey root, const QString& path)
{
    // The outer call opens the parent only to split the path; the key to delete is opened here by
    // its full path. An empty name, from a path that ends in a backslash, is refused. The subkey
    // check must come before `Delete`, and values in the key do not stop it.
    return WithKey(root, path, [&](const TRegistryKey&, const QString& name) {
        const auto key = TRegistryKey::Open(root, path);
        return !name.isEmpty() && key && key->KeyNames().isEmpty() && key->Delete();
    });
}

std::optional<QString> RegEnumKeys(TRootKey root, const QString& keyPath)
{
    return Enumerate(root, keyPath, &TRegistryKey::KeyNames);
}

std::optional<QString> RegEnumValues(TRootKey root, const QString& keyPath)
{
    return Enumerate(root, keyPath, &TRegistryKey::ValueNames);
}

} // namespace Quillax
