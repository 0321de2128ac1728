/*
 * Supplies the variable tests with a linked chain of namespaces and short calls to define, reset
 * and expand variables. A lookup starts at Local and moves through Parameters, Project and
 * Application to Environment, so an inner definition hides an outer one of the same name.
 * Definitions go to Project unless a namespace is given.
 */
#pragma once

#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Variables/VariableNamespace.h"
#include "Support/Test.h"

namespace Quillax::Test {

using enum TVariableScope;
using enum TVariableType;

/// The five namespaces that an action inside a group sees.
struct TChain {
    TChain()
    {
        Application->SetParentNamespace(Environment);
        Project->SetParentNamespace(Application);
        Parameters->SetParentNamespace(Project);
        Local->SetParentNamespace(Parameters);
    }

    /// A variable whose value is its default text.
    static TRef<IVariable> Define(const TRef<IVariableNameSpace>& nameSpace, const QString& name, const QString& text,
                                  TVariableType type = btString, const QString& format = {})
    {
        return nameSpace->AddVariable(name, {}, type, format, text);
    }
    TRef<IVariable> Define(const QString& name, const QString& text, TVariableType type = btString,
                           const QString& format = {}) const
    {
        return Define(Project, name, text, type, format);
    }
    // The last argument marks a macro, whose text is expanded when it is read, so it follows later
    // changes of the variables it names.
    TRef<IVariable> DefineMacro(const QString& name, const QString& text, TVariableType type = btString) const
    {
        return Project->AddVariable(name, {}, type, {}, text, false, true);
    }

    void Reset() const
    {
        // Each reset gets a guard of its own, so no recursion state carries over.
        TVariableAntiRecursion guard;
        Local->ResetVariables(TExpressionExpander::ExpanderFor(Local->GetProject()), guard, true);
    }
    // The name must exist somewhere in the chain, because the result is used without a check.
    QString Text(const QString& name) const { return Local->ResolveVariable(name)->GetAsString(); }
    QString Expand(const QString& text, bool raise = true) const
    {
        return TExpressionExpander::ExpandExpression(Local->GetProject(), Local, text, raise);
    }
    QString ErrorOf(const QString& text) const
    {
        return RaisedBy<EInvalidExpressionException>([&] { Expand(text); });
    }

    // The references are constant but the namespaces are not, which lets the const methods above
    // add and reset variables.
    const TRef<IVariableNameSpace> Environment = Create<TVariableNamespace>("Environment", vtEnvironment);
    const TRef<IVariableNameSpace> Application = Create<TVariableNamespace>("Application", vtSystem);
    const TRef<IVariableNameSpace> Project = Create<TVariableNamespace>("Project", vtProject);
    const TRef<IVariableNameSpace> Parameters = Create<TVariableNamespace>("TargetParameters", vtParameters);
    const TRef<IVariableNameSpace> Local = Create<TVariableNamespace>("Local", vtLocal);
};

} // namespace Quillax::Test
