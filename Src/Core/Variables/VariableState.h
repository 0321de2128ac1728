#pragma once

// The inside of a variable, for this folder alone.

#include "Core/Variables/Variable.h"

#include <array>
#include <mutex>

namespace Quillax {

/// What a copy of a variable takes over.
struct TVariableData {
    QString Name;
    QString GroupName;
    QString Comment;
    QString DefaultValue;
    QString FormatString;
    TVariableType Type = TVariableType::btVariant;
    TVariableScope Scope = TVariableScope::vtProject;
    bool IsMacro = false;
    bool MakeEnv = false;
    bool IsPersistent = false;
    bool CanonicalizePath = false;
    /// One for each type, but a password shares that of a string.
    std::array<TVariant, 6> Values{QString(), QString(), std::int64_t{0}, 0.0, Now(), false};

    TVariant& VariantStore() { return Values[0]; }
    TVariant& Value() { return Values[int(Type == TVariableType::btPassword ? TVariableType::btString : Type)]; }
    bool IsText() const { return Type == TVariableType::btString || Type == TVariableType::btPassword; }
    bool IsInEnvironment() const { return MakeEnv || Scope == TVariableScope::vtEnvironment; }
    /// Whether its text is the stored one, formatted, rather than a macro's evaluation: in the environment a macro
    /// also gives its text as stored.
    bool GivesStoredText() const { return !IsMacro || IsInEnvironment(); }

    /// The value in the variable's type. Raises `EVariableTypeException`.
    TVariant Converted(const TVariant& value) const;
    [[noreturn]] void RaiseNotStorable(const QString& reason) const;
    /// Keeps a value of the variable's type, and passes it on to the environment when it lives there.
    void Write(TVariant value);
    /// The value as a variant, and as text before and after the format string. None of them evaluates a macro.
    TVariant Read();
    QString PlainText();
    QString FormattedText();
    /// Passes the result of a reset on to the environment, which may refuse it unnoticed.
    void ExportAfterReset(const TVariant& value) const;
};

/// What a variable shares with its proxies.
struct TVariableState : TVariableData {
    /// Re-entrant, since converting a script's object calls that script.
    std::recursive_mutex Mutex;
    QString NameSpaceName;
    /// Worked out when first asked for.
    QString RecursionKey;
    TWeak<IVariableNameSpace> NameSpace;
    TVariableExpanderFunc Expander;

    /// "namespace.name", for a caller that holds the lock.
    QString FullName() const { return NameSpaceName + u'.' + Name; }

    template <class T, class TOwner>
    T Get(T TOwner::*field)
    {
        const std::lock_guard lock(Mutex);
        return this->*field;
    }

    template <class T, class TOwner>
    void Set(T TOwner::*field, std::type_identity_t<T> value)
    {
        const std::lock_guard lock(Mutex);
        this->*field = std::move(value);
    }

    /// Empty unless it is a macro, so that plain reads copy nothing.
    TVariableExpanderFunc MacroExpander()
    {
        const std::lock_guard lock(Mutex);
        return IsMacro ? Expander : nullptr;
    }
};

/// Grows whenever any variable becomes or stops being a macro or changes its type, which lets namespaces keep lists of
/// their macros and passwords.
std::uint64_t KindGeneration();
void AdvanceKindGeneration();

/// The value that a variable of the type starts with: a string or password keeps its text, "007" too.
TVariant InitialValue(TVariableType type, const QString& defaultValue);

} // namespace Quillax
