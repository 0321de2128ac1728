/*
 * Holds what script engines share: the action they work for, logging to it, and lookups of a
 * language's enclosing texts. The action is swapped and copied under a mutex, and the logging
 * methods work on such a copy, so another thread may change the action meanwhile.
 */
#include "Core/Scripting/Engines/ScriptEngine.h"

#include "Core/ActionBase/Action.h"

namespace Quillax {
namespace {

void Log(const TRef<TJQAction>& action, const QString& text, TStatusTag tag)
{
    if (action)
        action->SendMessage(text, tag);
}

} // namespace

bool IsScriptLanguage(const QString& a, const QString& b)
{
    // The provider finds its classes through this, so "vbscript" and "VBScript" name the same
    // language.
    return SameText(a, b);
}

QString GenerateParameterString(const QStringList& params, const QString& separator)
{
    QStringList names;
    for (const QString& line : params) {
        const qsizetype equals = line.indexOf(u'=');
        // "Total=5" gives "Total". A line that starts with the equals sign has no name before it
        // and is kept whole.
        names.append(equals > 0 ? line.left(equals) : line);
    }
    return names.join(separator);
}

TRef<TJQAction> TJQScriptEngine::GetAction() const
{
    const std::lock_guard lock(FActionMutex);
    // The reference is copied under the lock, so the action stays alive for the caller even if the
    // engine lets go of it.
    return FAction;
}

void TJQScriptEngine::SetAction(const TRef<TJQAction>& action)
{
    // The old action may go with this reference, and must not do so under the lock.
    TRef<TJQAction> other = action;
    const std::lock_guard lock(FActionMutex);
    FAction.swap(other);
}

void TJQScriptEngine::LogDebug(const QString& text) const
{
    Log(GetAction(), text, TStatusTag::Debug);
}

void TJQScriptEngine::LogInfo(const QString& text) const
{
    Log(GetAction(), text, TStatusTag::Information);
}

void TJQScriptEngine::LogSuccess(const QString& text) const
{
    Log(GetAction(), text, TStatusTag::Success);
}

void TJQScriptEngine::LogWarning(const QString& text) const
{
    Log(GetAction(), text, TStatusTag::Warning);
}

void TJQScriptEngine::LogError(const QString& text) const
{
    Log(GetAction(), text, TStatusTag::Error);
}

QString TJQScriptEngineHelper::GetScriptHeaderFor(const QString& language, const QString& procName,
                                                  const TScriptParams& params, bool disguiseVarParams) const
{
    const TScriptEngineClass* engineClass = TCoreScripting::Provider()->GetEngineClass(language);
    return engineClass ? engineClass->GetScriptHeader(procName, params, disguiseVarParams) : QString();
}

QString TJQScriptEngineHelper::GetScriptFooterFor(const QString& language) const
{
    const TScriptEngineClass* engineClass = TCoreScripting::Provider()->GetEngineClass(language);
    return engineClass ? engineClass->GetScriptFooter() : QString();
}

} // namespace Quillax
