// Expansion and variables in the place where an action stands, and the secrets that pass through them.

#include "Core/ActionBase/Action.h"

#include "Core/ActionBase/IncluderOfProject.h"
#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/Project.h"
#include "Core/Interfaces/PropertySets.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/PropertyText.h"
#include "Core/Utils/Crypto.h"
#include "Core/Variables/VariableLists.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Text/ShownValue.h"

namespace Quillax {

namespace {

const QString Mask = u"****"_s;
/// In place of the expression error, which quotes the text.
const QString SecretNotExpanded = u"The text holds a reference that cannot be expanded."_s;

/// Whether the expander could change it. Most property texts hold no reference, and need no project or namespace.
bool MayHoldReference(const QString& text)
{
    return text.contains(u'%') || text.contains(u'$');
}

bool IsLongValue(const QString& text)
{
    return text.size() > ShownValueLimit;
}

EFailAction ExpansionFailure(const QString& caption, const QString& reason)
{
    return EFailAction("Error expanding " + caption + " : " + reason);
}

TRef<IVariable> FindVariable(const TJQAction& action, const QString& name)
{
    const auto nameSpace = action.GetVariableNameSpace();
    return nameSpace ? nameSpace->ResolveVariable(name) : nullptr;
}

TCryptoAlgorithm AlgorithmOf(const TJQAction& action)
{
    const auto project = action.GetProject();
    return project ? project->GetCryptoAlgorithm() : TCryptoAlgorithm::Blowfish;
}

} // namespace

TExpandedText TJQAction::ExpandBothForms(const QString& text, bool raiseExceptions) const
{
    if (text.isEmpty())
        return {};
    const QString source = ActionExpandExpression(text);
    if (!MayHoldReference(source))
        return {source, source};
    try {
        TExpandedText expansion = TExpressionExpander::ExpandAndMask(TProjectSource::Of(*this), GetVariableNameSpace(),
                                                                     source, raiseExceptions);
        RememberSecret(expansion);
        return expansion;
    } catch (const std::exception&) {
        if (IsSecretText(text))
            throw EInvalidExpressionException(SecretNotExpanded);
        throw;
    }
}

bool TJQAction::IsSecretText(const QString& text) const
{
    return std::ranges::any_of(ClassInfo().Properties, [&](const TPropertyInfo* property) {
        return (property->IsSecret || property->IsMasked || SameText(property->Name, u"Password")) &&
               GetPropAsString(*this, *property) == text;
    });
}

/// Notes what a message of this execution may quote that it must not show: a password, and a value too long to show
/// whole. The first is masked, the second shown shortened, and that from its masked form, so that the cut halves no
/// password.
void TJQAction::RememberSecret(const TExpandedText& expansion) const
{
    if (!FContext || expansion.Value.isEmpty())
        return;
    const bool isSecret = !expansion.Value.isSharedWith(expansion.Masked) && expansion.Value != expansion.Masked;
    const bool isLong = IsLongValue(expansion.Value);
    if (!isSecret && !isLong)
        return;
    const std::lock_guard lock(FSharedMutex);
    const auto remember = [&](const QString& value, const QString& shown) {
        if (std::ranges::find(FSecretExpansions, value, &TExpandedText::Value) == FSecretExpansions.end())
            FSecretExpansions.push_back({value, shown});
    };
    if (!isLong)
        return remember(expansion.Value, expansion.Masked);
    const QString shown = ShownEscapedValue(expansion.Masked);
    remember(expansion.Value, shown);
    if (isSecret && IsLongValue(expansion.Masked))
        remember(expansion.Masked, shown);
}

std::vector<TExpandedText> TJQAction::SecretsToMask() const
{
    std::vector<TExpandedText> secrets = [&] {
        const std::lock_guard lock(FSharedMutex);
        return FSecretExpansions;
    }();
    const auto nameSpace = GetVariableNameSpace();
    if (!nameSpace)
        return secrets;
    // The action may have cut an expansion into pieces, or a program may print a password that it read elsewhere, so
    // the passwords are also sought on their own.
    for (const auto& variable : nameSpace->VisiblePasswords())
        secrets.push_back({variable->GetAsString(), Mask});
    // A password that an including project handed in is a plain value here, which only its includer knows.
    if (const auto includer = TIncluderOfProject::Of(nameSpace->GetProject().get()); includer && includer.get() != this)
        std::ranges::move(includer->SecretsToMask(), std::back_inserter(secrets));
    return secrets;
}

QString TJQAction::MaskSecrets(const QString& text) const
{
    if (text.isEmpty())
        return text;
    std::vector<TExpandedText> secrets = SecretsToMask();
    if (secrets.empty())
        return text;

    // A long value first, whose shown form has its passwords masked already: it is sought as it stands alone, since
    // a search of its escaped form would cost a pass over the whole value for each message. A long password, such as
    // a chain of certificates, is sought a line at a time as well, as a program prints it.
    QString masked = text;
    for (const TExpandedText& noted : secrets)
        if (IsLongValue(noted.Value) && masked.size() >= noted.Value.size())
            masked.replace(noted.Value, noted.Masked);
    std::erase_if(secrets,
                  [&](const TExpandedText& noted) { return IsLongValue(noted.Value) && noted.Masked != Mask; });

    // A message that shows a peer's text or a file name has its controls escaped before it comes here, and a secret
    // that holds one stands in it escaped; in a path, a backslash of one stands as a separator.
    // A replacement prepares a search table each time, which costs a key's lines more than the look that nearly
    // always finds none of them.
    const auto forms = FSecretForms.Of(secrets);
    for (const TExpandedText& secret : *forms)
        if (!secret.Value.isEmpty() && masked.contains(secret.Value))
            masked.replace(secret.Value, secret.Masked);
    // A colour that a program or a value put inside a secret's characters leaves it whole to a reader.
    return MaskedAcrossEscapeSequences(masked, *forms);
}

TExpandedText TJQAction::Expand(const QString& caption, const QString& text) const
{
    try {
        return ExpandBothForms(text, true);
    } catch (const std::exception& error) {
        throw ExpansionFailure(caption, MessageOf(error));
    }
}

TExpandedText TJQAction::ExpandRequired(const QString& caption, const QString& text) const
{
    TExpandedText expansion = Expand(caption, text);
    if (expansion.Value.isEmpty())
        throw EFailAction(caption + " is empty");
    return expansion;
}

QString TJQAction::ExpandSecret(const QString& caption, const QString& text) const
{
    try {
        const QString secret = ExpandExpression(text);
        RememberSecret({secret, Mask});
        return secret;
    } catch (const std::exception&) {
        throw ExpansionFailure(caption, SecretNotExpanded);
    }
}

bool TJQAction::TryExpandExpression(const QString& caption, const QString& text, QString& expanded, bool failIfBlank)
{
    try {
        expanded = Expand(caption, text).Value;
    } catch (const EFailAction& failure) {
        return Fail(failure.Message());
    }
    return !failIfBlank || !expanded.isEmpty() || Fail(caption + " is empty");
}

QString TJQAction::ExpandExpression(const QString& text, bool raiseExceptions) const
{
    return ExpandBothForms(text, raiseExceptions).Value;
}

QString TJQAction::SafeExpandExpression(const QString& text, bool raiseExceptions) const
{
    const QString source = text.isEmpty() ? text : ActionExpandExpression(text);
    if (!MayHoldReference(source))
        return source;
    return TExpressionExpander::SafeExpandExpression(TProjectSource::Of(*this), GetVariableNameSpace(), source,
                                                     raiseExceptions);
}

QString TJQAction::ExpandExpressionDefaults(const QString& text, bool raiseExceptions) const
{
    if (text.isEmpty())
        return {};
    return TExpressionExpander::ExpandExpressionDefault(GetProject(), GetVariableNameSpace(),
                                                        ActionExpandExpression(text), raiseExceptions);
}

QString TJQAction::ExpandExpressionFunc(bool useDefaults, const TRef<IVariableNameSpace>& nameSpace,
                                        IVariableAntiRecursion& antiRecursion, const QString& text,
                                        bool raiseExceptions) const
{
    return TExpressionExpander::ExpandForVariable(GetProject(), useDefaults, nameSpace, antiRecursion,
                                                  ActionExpandExpression(text), raiseExceptions);
}

QString TJQAction::ExpandString(const QString& text, bool raiseExceptions) const
{
    return ExpandExpression(text, raiseExceptions);
}

QString TJQAction::ExpandStringWithDefaultValues(const QString& text, bool raiseExceptions) const
{
    return ExpandExpressionDefaults(text, raiseExceptions);
}

TRef<IVariableNameSpace> TJQAction::GetVariableNameSpace() const
{
    if (const auto parent = GetParent())
        return parent->GetVariableNameSpace();
    const auto project = GetProject();
    return project ? project->GetVariables() : nullptr;
}

bool TJQAction::IsVariableDefined(const QString& name) const
{
    return !name.isEmpty() && FindVariable(*this, name);
}

void TJQAction::SetVariable(const QString& name, const TVariant& value)
{
    if (const auto nameSpace = GetVariableNameSpace())
        nameSpace->SetVariableValue(name, value);
}

TVariant TJQAction::GetVariableValue(const QString& name) const
{
    if (auto local = GetLocalVariableValue(name))
        return *local;
    const auto nameSpace = GetVariableNameSpace();
    return nameSpace ? nameSpace->GetVariableValue(name) : TVariant(QString());
}

QString TJQAction::GetVariableAsString(const QString& name) const
{
    if (auto local = GetLocalVariableValueAsString(name))
        return *local;
    return TJQAction::ResolveVariable(name).value_or(QString());
}

QString TJQAction::GetVariableDefaultValue(const QString& name) const
{
    const auto variable = FindVariable(*this, name);
    return variable ? variable->GetDefaultValue() : QString();
}

void TJQAction::SetVariableDefaultValue(const QString& name, const QString& value)
{
    if (const auto variable = FindVariable(*this, name))
        variable->SetDefaultValue(value);
}

TVariableType TJQAction::GetVariableType(const QString& name) const
{
    const auto variable = FindVariable(*this, name);
    return variable ? variable->GetVariableType() : TVariableType::btVariant;
}

std::optional<QString> TJQAction::ResolveVariable(const QString& name) const
{
    const auto variable = FindVariable(*this, name);
    return variable ? std::optional(variable->GetAsString()) : std::nullopt;
}

QStringList TJQAction::GetVariablesList(bool editableVarsOnly, TVariableScopes updatableScopes, bool includeTypeInfo,
                                        TVariableTypes typeFilter) const
{
    return ListVariables(GetVariableNameSpace(), editableVarsOnly, updatableScopes, includeTypeInfo, typeFilter);
}

QStringList TJQAction::GetDateTimeVariables(bool editableVarsOnly) const
{
    return GetVariablesList(editableVarsOnly, {}, false, {TVariableType::btDateTime});
}

QStringList TJQAction::GetVariablesNameDefaultValuePairs() const
{
    return ListVariableValues(GetVariableNameSpace(), [](const IVariable& variable) {
        if (variable.GetIsPassword())
            return Mask;
        const QString value = variable.GetAsString();
        return value.isEmpty() && !variable.GetIsMacro() ? variable.GetDefaultValue() : value;
    });
}

bool TJQAction::GetIsInteractive() const
{
    return StrToBoolDef(GetVariableAsString("ISINTERACTIVE"), false);
}

void TJQAction::ResetLocalVariblesForDesignTime()
{
    ResetLocalVariablesEx(false);
    for (const auto& child : FChildren)
        child->ResetLocalVariblesForDesignTime();
}

int TJQAction::GetPropSetID(const QString& name) const
{
    const auto service = GetPropertySetService();
    return service ? service->GetPropertySetIndex(name) : -1;
}

void TJQAction::GetPropSetValue(const QString& name, int id, TVariant& value) const
{
    const auto service = GetPropertySetService();
    const auto set = service ? service->GetPropertySetByIndex(id) : nullptr;
    if (set && SameText(set->GetName(), name))
        value = CoreScriptingService()->GetDispatchWrapper(Supports<TObject>(set));
}

int TJQAction::GetFileSetID(const QString& name) const
{
    const auto service = GetFileSetService();
    return service ? service->GetFileSetIndex(name) : -1;
}

void TJQAction::GetFileSetValue(const QString& name, int id, TVariant& value) const
{
    const auto service = GetFileSetService();
    const auto set = service ? service->GetFileSetByIndex(id) : nullptr;
    value = set && SameText(set->GetName(), name) ? CoreScriptingService()->GetDispatchWrapper(Supports<TObject>(set))
                                                  : TVariant::Null();
}

QString TJQAction::EncryptStringWithKey(const QString& value, const QString& key) const
{
    return key.isEmpty() ? TCryptoUtils::EncryptString(AlgorithmOf(*this), value)
                         : TCryptoUtils::EncryptStringWithKey(AlgorithmOf(*this), value, key);
}

QString TJQAction::DecryptStringWithKey(const QString& value, const QString& key) const
{
    return key.isEmpty() ? TCryptoUtils::DecryptString(AlgorithmOf(*this), value)
                         : TCryptoUtils::DecryptStringWithKey(AlgorithmOf(*this), value, key);
}

} // namespace Quillax
