#pragma once

#include "Core/Interfaces/Types.h"
#include "Core/Object/Serializable.h"
#include "Core/Variables/AntiRecursion.h"
#include "Core/Variables/VariableErrors.h"
#include "Platform/Values/Variant.h"

namespace Quillax {

struct TVariableState;

/// A named, typed value with a default text that a reset evaluates. Each operation is atomic, on any thread.
///
/// Its stored properties are described as public, for descendants to publish. A descendant's `Clone` makes a new object
/// of its class and calls `CopyFrom`.
class TCustomVariable : public TSerializableObject {
    QUILLAX_CLASS(TCustomVariable, TSerializableObject);

public:
    TCustomVariable();

    QString GetName() const;
    /// A namespace goes on finding the variable by the name it was added with.
    void SetName(const QString& name);
    /// The name of the namespace that took it in, a dot and its own name.
    QString GetFullName() const;
    /// What stands for the variable on a recursion guard: its full name in lower case.
    QString GetRecursionKey() const;
    /// What an expansion reads of a text variable, under one lock: the text and the recursion key.
    struct TPlainText {
        QString Text;
        QString RecursionKey;
    };
    /// None for a variable of another type, and for a macro that has to be evaluated.
    std::optional<TPlainText> TryPlainText() const;
    QString GetGroupName() const;
    void SetGroupName(const QString& groupName);
    QString GetComment() const;
    void SetComment(const QString& comment);
    QString GetDefaultValue() const;
    void SetDefaultValue(const QString& defaultValue);
    QString GetFormatString() const;
    void SetFormatString(const QString& formatString);

    TVariableType GetVariableType() const;
    /// Converts nothing: each type keeps the value it last had.
    void SetVariableType(TVariableType type);
    QString GetVariableTypeName() const;
    bool GetIsPassword() const { return GetVariableType() == TVariableType::btPassword; }
    virtual TVariableScope GetVariableScope() const;
    virtual void SetVariableScope(TVariableScope scope);

    /// A macro has no value of its own: every read evaluates its default, and writes are ignored.
    bool GetIsMacro() const;
    void SetIsMacro(bool isMacro);
    /// The value lives in the environment variable of the same name.
    bool GetMakeEnv() const;
    void SetMakeEnv(bool makeEnv);
    /// Whether it does so, by `MakeEnv` or by its scope.
    bool GetIsInEnvironment() const;
    bool GetIsPersistent() const;
    void SetIsPersistent(bool isPersistent);
    bool GetCanonicalizePath() const;
    void SetCanonicalizePath(bool canonicalizePath);

    /// The value. A macro is evaluated by the given expander, else by that of its namespace.
    TVariant GetAsVariant() const;
    virtual TVariant GetAsVariant(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const;
    TVariant GetAsVariant(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                          bool raiseExceptions) const;
    /// The value as text, through the format string. A password is given in the clear.
    QString GetAsString() const;
    QString GetAsString(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const;
    QString GetAsString(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                        bool raiseExceptions) const;
    /// The type code of the variant store: a Variant's value, and for other types the text of the last reset.
    TVarType GetVariantType() const;
    bool CanConvertToString() const;

    /// These raise `EVariableTypeException`, and then keep the old value. Only a namespace announces a change.
    void SetAsVariant(const TVariant& value);
    /// As `SetAsVariant`, but a path is not made canonical.
    void SetAsString(const QString& text);
    /// Adds to the unformatted text, after the separator unless that text is empty. Gives the new text.
    QString Append(const QString& separator, const TVariant& value);

    /// Sets the value from the default value. Raises `EVariableResetException`.
    void Reset();
    void Reset(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion, bool raiseExceptions);

    /// An unbound copy.
    virtual TRef<IVariable> Clone() const = 0;
    /// A new `TVariableProxy` of this variable.
    TRef<IVariable> Proxify();
    virtual bool GetIsProxy() const { return false; }

    /// What a namespace sets when it takes the variable in.
    void SetNamespace(const QString& nameSpaceName);
    virtual TRef<IVariableNameSpace> GetVariableNamespace() const;
    virtual void SetVariableNamespace(const TRef<IVariableNameSpace>& nameSpace);
    virtual TVariableExpanderFunc GetExpander() const;
    virtual void SetExpander(TVariableExpanderFunc expander);

    /// The default value as files hold it for a password.
    QString GetEncryptedValue() const;
    void SetEncryptedValue(const QString& encrypted);
    /// `Blowfish` when it belongs to no project.
    TCryptoAlgorithm GetProjectCryptoAlgorithm() const;

protected:
    /// Takes over everything but the ID and the ties to a namespace.
    void CopyFrom(const TCustomVariable& source);
    /// From now on both are one variable, but for what the virtual operations say.
    void ShareStateOf(const TCustomVariable& source) { FState = source.FState; }
    void CreatedUnder(ISerializable* parentObject) override;

private:
    TVariant Evaluate(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                      bool raiseExceptions) const;

    std::shared_ptr<TVariableState> FState;
};

/// The variable that projects store.
class TVariable : public TCustomVariable {
    QUILLAX_CLASS(TVariable, TCustomVariable);

public:
    TRef<IVariable> Clone() const override;
};

struct TVariableFactory {
    /// A new variable from the service container.
    static TRef<IVariable> Create();
};

/// Gives a text its natural type: a 32-bit integer, a float, a Boolean, or the text itself.
TVariant CreateDefaultValue(const TVariant& value);

} // namespace Quillax
