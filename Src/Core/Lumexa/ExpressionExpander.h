#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Lumexa/ExpressionOptions.h"
#include "Core/Lumexa/ProjectSource.h"
#include "Core/Variables/AntiRecursion.h"
#include "Core/Variables/VariableErrors.h"

namespace Quillax {

/// An expanded text, and the form of it that may be logged.
struct TExpandedText {
    QString Value;
    /// With password variables as asterisks.
    QString Masked;
};

/// Turns a text with references (%Name%, $(Name), %Object.Member(argument)%) into its final text. The project, which
/// may be null, supplies the objects; the namespace is the innermost of its chain.
///
/// With `raiseExceptions` every failure is an `EInvalidExpressionException`, whose message never shows a password.
/// Without it, a reference that cannot be parsed ends the expansion and the rest of the text stays as it is, and a
/// failure to evaluate one gives the empty text.
///
/// The forms that take a guard are for a `TVariableExpanderFunc`, which must hand on the one it was given.
class TExpressionExpander {
public:
    static QString ExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                    const QString& value, bool raiseExceptions);
    static QString ExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                    const QString& value, IVariableAntiRecursion& antiRecursion, bool raiseExceptions);

    /// Text variables give their default values in place of their current ones.
    static QString ExpandExpressionDefault(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                           const QString& value, bool raiseExceptions);
    static QString ExpandExpressionDefault(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                           const QString& value, IVariableAntiRecursion& antiRecursion,
                                           bool raiseExceptions);

    /// Password variables give asterisks.
    static QString SafeExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                        const QString& value, bool raiseExceptions);
    static QString SafeExpandExpression(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                        const QString& value, IVariableAntiRecursion& antiRecursion,
                                        bool raiseExceptions);

    /// The results of `ExpandExpression` and `SafeExpandExpression` at once. Costs more only when a password is used.
    static TExpandedText ExpandAndMask(const TProjectSource& project, const TRef<IVariableNameSpace>& nameSpace,
                                       const QString& value, bool raiseExceptions);

    static IExpressionExpanderOptions CreateOptions() { return {}; }
    static QString ExpandExpressionWithOptions(const IExpressionExpanderOptions& options, const TProjectSource& project,
                                               const TRef<IVariableNameSpace>& nameSpace, const QString& value,
                                               bool raiseExceptions);

    /// The body of a `TVariableExpanderFunc`: `ExpandExpressionDefault` with `useDefaults`, else `ExpandExpression`.
    static QString ExpandForVariable(const TProjectSource& project, bool useDefaults,
                                     const TRef<IVariableNameSpace>& nameSpace, IVariableAntiRecursion& antiRecursion,
                                     const QString& value, bool raiseExceptions);
    /// An expander for resets, which expands each default value in its variable's own namespace.
    static TVariableExpanderFunc ExpanderFor(const TRef<IJQProject>& project);
};

} // namespace Quillax
