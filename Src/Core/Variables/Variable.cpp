#include "Core/Variables/Variable.h"

#include "Core/Interfaces/Project.h"
#include "Core/Object/IoC.h"
#include "Core/Utils/Crypto.h"
#include "Core/Variables/VariableNamespace.h"
#include "Core/Variables/VariableProxy.h"
#include "Core/Variables/VariableState.h"

namespace Quillax {

void TCustomVariable::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::GetName, &Self::SetName).Public();
    type.Property("GroupName", &Self::GetGroupName, &Self::SetGroupName).Public();
    type.Property("DefaultValue", &Self::GetDefaultValue, &Self::SetDefaultValue)
        .Public()
        .StoredWhen([](Self& variable) { return !variable.GetIsPassword(); });
    type.Property("EncryptedValue", &Self::GetEncryptedValue, &Self::SetEncryptedValue)
        .Public()
        .StoredWhen(&Self::GetIsPassword);
    type.Property("VariableScope", &Self::GetVariableScope, &Self::SetVariableScope).Public();
    type.Property("IsMacro", &Self::GetIsMacro, &Self::SetIsMacro).Public().Default(false);
    type.Property("MakeEnv", &Self::GetMakeEnv, &Self::SetMakeEnv).Public().Default(false);
    type.Property("IsPersistent", &Self::GetIsPersistent, &Self::SetIsPersistent).Public().Default(false);
    type.Property("Comment", &Self::GetComment, &Self::SetComment).Public();
    type.Property("VariableType", &Self::GetVariableType, &Self::SetVariableType)
        .Public()
        .Default(TVariableType::btVariant)
        .OlderName("BasicType");
    type.Property("FormatString", &Self::GetFormatString, &Self::SetFormatString).Public();
    type.Property("CanonicalizePath", &Self::GetCanonicalizePath, &Self::SetCanonicalizePath).Public().Default(false);
    type.Property(
            "AsVariant", [](Self& variable) { return variable.GetAsVariant(); }, &Self::SetAsVariant)
        .Public()
        .NotStored();
}

void TVariable::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("variable").SerializeClassAlias("TJQVariable");
    for (const char* name : {"Name", "GroupName", "DefaultValue", "EncryptedValue", "VariableScope", "IsMacro",
                             "MakeEnv", "IsPersistent", "Comment", "VariableType", "FormatString", "CanonicalizePath"})
        type.Publish(name);
}

TCustomVariable::TCustomVariable() : FState(std::make_shared<TVariableState>()) {}

void TCustomVariable::CreatedUnder(ISerializable* parentObject)
{
    if (const auto* project = Supports<IJQProject>(parentObject))
        SetVariableNamespace(project->GetVariables());
}

void TCustomVariable::CopyFrom(const TCustomVariable& source)
{
    const std::scoped_lock lock(source.FState->Mutex, FState->Mutex);
    static_cast<TVariableData&>(*FState) = *source.FState;
    FState->RecursionKey.clear();
    AdvanceKindGeneration();
}

TRef<IVariable> TVariable::Clone() const
{
    const auto clone = Create<TVariable>();
    clone->CopyFrom(*this);
    return clone;
}

TRef<IVariable> TCustomVariable::Proxify()
{
    return Create<TVariableProxy>(RefTo(this));
}

TRef<IVariable> TVariableFactory::Create()
{
    return TCoreIoC::Resolve<IVariable>();
}

QString TCustomVariable::GetName() const
{
    return FState->Get(&TVariableState::Name);
}

void TCustomVariable::SetName(const QString& name)
{
    const std::lock_guard lock(FState->Mutex);
    FState->Name = name;
    FState->RecursionKey.clear();
}

void TCustomVariable::SetNamespace(const QString& nameSpaceName)
{
    const std::lock_guard lock(FState->Mutex);
    FState->NameSpaceName = nameSpaceName;
    FState->RecursionKey.clear();
}

QString TCustomVariable::GetFullName() const
{
    const std::lock_guard lock(FState->Mutex);
    return FState->FullName();
}

namespace {

/// Worked out once, for a state that the caller has locked.
const QString& RecursionKeyOf(TVariableState& state)
{
    if (state.RecursionKey.isEmpty())
        state.RecursionKey = LowerCase(state.FullName());
    return state.RecursionKey;
}

} // namespace

QString TCustomVariable::GetRecursionKey() const
{
    const std::lock_guard lock(FState->Mutex);
    return RecursionKeyOf(*FState);
}

/// The text as `GetAsString` gives it for a string that it need not evaluate.
std::optional<TCustomVariable::TPlainText> TCustomVariable::TryPlainText() const
{
    const std::lock_guard lock(FState->Mutex);
    if (FState->Type != TVariableType::btString || !FState->GivesStoredText())
        return std::nullopt;
    return TPlainText{FState->FormattedText(), RecursionKeyOf(*FState)};
}

QString TCustomVariable::GetGroupName() const
{
    return FState->Get(&TVariableState::GroupName);
}

void TCustomVariable::SetGroupName(const QString& groupName)
{
    FState->Set(&TVariableState::GroupName, groupName);
}

QString TCustomVariable::GetComment() const
{
    return FState->Get(&TVariableState::Comment);
}

void TCustomVariable::SetComment(const QString& comment)
{
    FState->Set(&TVariableState::Comment, comment);
}

QString TCustomVariable::GetDefaultValue() const
{
    return FState->Get(&TVariableState::DefaultValue);
}

void TCustomVariable::SetDefaultValue(const QString& defaultValue)
{
    FState->Set(&TVariableState::DefaultValue, defaultValue);
}

QString TCustomVariable::GetFormatString() const
{
    return FState->Get(&TVariableState::FormatString);
}

void TCustomVariable::SetFormatString(const QString& formatString)
{
    FState->Set(&TVariableState::FormatString, formatString);
}

TVariableType TCustomVariable::GetVariableType() const
{
    return FState->Get(&TVariableState::Type);
}

void TCustomVariable::SetVariableType(TVariableType type)
{
    const std::lock_guard lock(FState->Mutex);
    if (std::exchange(FState->Type, type) != type)
        AdvanceKindGeneration();
}

TVariableScope TCustomVariable::GetVariableScope() const
{
    return FState->Get(&TVariableState::Scope);
}

void TCustomVariable::SetVariableScope(TVariableScope scope)
{
    FState->Set(&TVariableState::Scope, scope);
}

bool TCustomVariable::GetMakeEnv() const
{
    return FState->Get(&TVariableState::MakeEnv);
}

void TCustomVariable::SetMakeEnv(bool makeEnv)
{
    FState->Set(&TVariableState::MakeEnv, makeEnv);
}

bool TCustomVariable::GetIsPersistent() const
{
    return FState->Get(&TVariableState::IsPersistent);
}

void TCustomVariable::SetIsPersistent(bool isPersistent)
{
    FState->Set(&TVariableState::IsPersistent, isPersistent);
}

bool TCustomVariable::GetCanonicalizePath() const
{
    return FState->Get(&TVariableState::CanonicalizePath);
}

void TCustomVariable::SetCanonicalizePath(bool canonicalizePath)
{
    FState->Set(&TVariableState::CanonicalizePath, canonicalizePath);
}

TVariableExpanderFunc TCustomVariable::GetExpander() const
{
    return FState->Get(&TVariableState::Expander);
}

void TCustomVariable::SetExpander(TVariableExpanderFunc expander)
{
    FState->Set(&TVariableState::Expander, std::move(expander));
}

bool TCustomVariable::GetIsMacro() const
{
    return FState->Get(&TVariableState::IsMacro);
}

void TCustomVariable::SetIsMacro(bool isMacro)
{
    const std::lock_guard lock(FState->Mutex);
    if (std::exchange(FState->IsMacro, isMacro) != isMacro)
        AdvanceKindGeneration();
}

QString TCustomVariable::GetVariableTypeName() const
{
    return TVariableTypeHelper::Name(GetVariableType());
}

bool TCustomVariable::GetIsInEnvironment() const
{
    const std::lock_guard lock(FState->Mutex);
    return FState->IsInEnvironment();
}

TRef<IVariableNameSpace> TCustomVariable::GetVariableNamespace() const
{
    return FState->Get(&TVariableState::NameSpace).lock();
}

void TCustomVariable::SetVariableNamespace(const TRef<IVariableNameSpace>& nameSpace)
{
    const auto root = nameSpace ? Supports<ISerializable>(nameSpace->GetProject()) : nullptr;
    const std::lock_guard lock(FState->Mutex);
    FState->NameSpace = nameSpace;
    SetRootObject(root);
}

TCryptoAlgorithm TCustomVariable::GetProjectCryptoAlgorithm() const
{
    // While it is read, a variable has no namespace yet, but its root is the project.
    const auto nameSpace = GetVariableNamespace();
    const auto project = nameSpace ? nameSpace->GetProject() : Supports<IJQProject>(GetRootObject());
    return project ? project->GetCryptoAlgorithm() : TCryptoAlgorithm::Blowfish;
}

QString TCustomVariable::GetEncryptedValue() const
{
    return TCryptoUtils::EncryptString(GetProjectCryptoAlgorithm(), GetDefaultValue());
}

void TCustomVariable::SetEncryptedValue(const QString& encrypted)
{
    SetDefaultValue(TCryptoUtils::DecryptString(GetProjectCryptoAlgorithm(), encrypted));
}

} // namespace Quillax
