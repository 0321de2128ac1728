#pragma once

#include "Platform/Values/Dispatch.h"

namespace Quillax {

/// Both count from 0, within the text that was handed to the engine.
struct TScriptPosition {
    int Line = 0;
    int Char = 0;
};

/// A syntax error, or a run-time error that the script did not handle. The message is the description.
class EScriptError : public Exception {
public:
    EScriptError(int number, const QString& source, const QString& description)
        : Exception(description), Number(number), Source(source)
    {}

    int Number;
    QString Source;
    std::optional<TScriptPosition> Position;
    QString HelpFile;
    int HelpContext = 0;
};

/// No script can catch it.
class EScriptInterrupted : public Exception {
public:
    EScriptInterrupted() : Exception("Script execution interrupted.") {}
};

/// One scripting language. It reaches the system only through the named items, and is used by one thread at a time.
/// What runs script raises `EScriptError` or `EScriptInterrupted`.
class IActiveScript : public virtual IInterface {
public:
    /// Shows an object under a name, in place of an earlier one of that name. The members of a global item are also
    /// bare names, which are looked up at each access, after the script's own and the language's.
    virtual void AddNamedItem(const QString& name, const TRef<IDispatch>& item, bool global) = 0;

    /// Adds the text's declarations to those of earlier texts and runs its top-level statements.
    virtual void Execute(const QString& text) = 0;
    virtual TVariant Evaluate(const QString& expression) = 0;
    /// Compiles statements and runs nothing.
    virtual void CheckSyntax(const QString& text) = 0;

    virtual bool HasProcedure(const QString& name) = 0;
    /// The arguments are in script order.
    virtual TVariant Call(const QString& name, std::span<TVariant> arguments) = 0;

    /// From any thread: ends the running script and any that is started before `Close`.
    virtual void Interrupt() = 0;
    /// Forgets the items, the declarations and an interruption. The engine can then be used again.
    virtual void Close() = 0;
};

} // namespace Quillax
