/*
 * Offers text expansion as single calls, each of which builds a short-lived engine over the given
 * project and namespace. State that must outlast one engine is in the guard: whether passwords are
 * masked, and which were read. Overloads without a guard parameter make a fresh one, while the
 * others share the caller's, so that nested expansions see the same recursion state. Text without
 * references comes back unchanged before an engine is built.
 */
#include "Core/Lumexa/ExpressionExpander.h"

#include "Core/Lumexa/ExpressionEngine.h"
#include "Core/Lumexa/References.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

namespace {

// Null stands for a failed evaluation that was not raised; it becomes the empty text, as in
// `ExpandText`.
QString TextOf(const TRef<IDescriptor>& value)
{
    return value ? value->ToString() : QString();
}

QString Expand(TExpressionOptions options, const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
               const QString& value, IVariableAntiRecursion& antiRecursion, bool raiseExceptions)
{
    // Stands before the shortcut, so that a null namespace is noticed even with a text that has no
    // references.
    Assert(nameSpace != nullptr, "Need a variable namespace");
    if (!MayHoldReferences(value))
        return value;
    TExpressionEngine engine(options, project, nameSpace, antiRecursion);
    return engine.ExpandText(value, raiseExceptions);
}

} // namespace

QString TExpressionExpander::ExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                              const QString& value, bool raiseExceptions)
{
    return ExpandExpressionWithOptions({}, project, nameSpace, value, raiseExceptions);
}

QString TExpressionExpander::ExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                              const QString& value, IVariableAntiRecursion& antiRecursion,
                                              bool raiseExceptions)
{
    return Expand({}, project, nameSpace, value, antiRecursion, raiseExceptions);
}

QString TExpressionExpander::ExpandExpressionWithOptions(const IExpressionExpanderOptions& options,
                                                         const TProjectSource& project,
                                                         const TRef<IVariableNameSpace>& nameSpace,
                                                         const QString& value, bool raiseExceptions)
{
    // Lives until the expansion returns, as the engine holds only a reference to it.
    TVariableAntiRecursion antiRecursion;
    return Expand(options, project, nameSpace, value, antiRecursion, raiseExceptions);
}

QString TExpressionExpander::ExpandExpressionDefault(const TProjectSource& project,
                                                     const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                                     bool raiseExceptions)
{
    TVariableAntiRecursion antiRecursion;
    return ExpandExpressionDefault(project, nameSpace, value, antiRecursion, raiseExceptions);
}

QString TExpressionExpander::ExpandExpressionDefault(const TProjectSource& project,
                                                     const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                                     IVariableAntiRecursion& antiRecursion, bool raiseExceptions)
{
    if (!MayHoldReferences(value))
        return value;
    TExpressionEngine engine({}, project, nameSpace, antiRecursion);
    return TextOf(engine.ExpandExpressionDefaults(value, raiseExceptions));
}

QString TExpressionExpander::SafeExpandExpression(const TProjectSource& project,
                                                  const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                                  bool raiseExceptions)
{
    TVariableAntiRecursion antiRecursion;
    return SafeExpandExpression(project, nameSpace, value, antiRecursion, raiseExceptions);
}

// Masking also makes the engine treat the outermost text as one to be shown, so long values in it
// are shortened as well.
QString TExpressionExpander::SafeExpandExpression(const TProjectSource& project,
                                                  const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                                  IVariableAntiRecursion& antiRecursion, bool raiseExceptions)
{
    // The old setting comes back on every way out, exceptions included. A caller that was already
    // masking still is afterwards.
    const bool wasMasking = std::exchange(antiRecursion.MaskPasswords, true);
    const TFinally restore([&] { antiRecursion.MaskPasswords = wasMasking; });
    return ExpandExpression(project, nameSpace, value, antiRecursion, raiseExceptions);
}

// Gives the real text and one fit to be shown. The first pass notes the passwords it reads in the
// guard, and only if there are any does a second pass evaluate the text again with masking on.
TExpandedText TExpressionExpander::ExpandAndMask(const TProjectSource& project,
                                                 const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                                 bool raiseExceptions)
{
    TVariableAntiRecursion antiRecursion;
    const QString expanded = ExpandExpression(project, nameSpace, value, antiRecursion, raiseExceptions);
    // Without a password both texts are the same, and the cost of a second evaluation is saved.
    if (antiRecursion.PasswordsRead.isEmpty())
        return {expanded, expanded};

    // Asterisks may not do where the password did, as a number for one.
    antiRecursion.MaskPasswords = true;
    // `TryExpand` hands a failure back instead of raising it, so the real text is still returned
    // when only the masked pass fails, whatever `raiseExceptions` says.
    const auto masked = TExpressionEngine({}, project, nameSpace, antiRecursion).TryExpand(value).Descriptor;
    // After a failed masked pass the asterisks replace the whole text, not just the password's
    // place in it.
    return {expanded, masked ? masked->ToString() : u"*****"_s};
}

QString TExpressionExpander::ExpandForVariable(const TProjectSource& project, bool useDefaults,
                                               const TRef<IVariableNameSpace>& nameSpace,
                                               IVariableAntiRecursion& antiRecursion, const QString& value,
                                               bool raiseExceptions)
{
    return useDefaults ? ExpandExpressionDefault(project, nameSpace, value, antiRecursion, raiseExceptions)
                       : ExpandExpression(project, nameSpace, value, antiRecursion, raiseExceptions);
}

TVariableExpanderFunc TExpressionExpander::ExpanderFor(const TRef<IJQProject>& project)
{
    // Binds only the project, of which the function keeps its own reference. The caller supplies
    // the other arguments, so the parameters of `ExpandForVariable` after the first must keep the
    // order that `TVariableExpanderFunc` passes them in.
    return std::bind_front(&ExpandForVariable, project);
}

} // namespace Quillax
