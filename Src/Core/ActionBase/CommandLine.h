#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Reflection/ClassBuilder.h"

#include <functional>
#include <variant>
#include <vector>

namespace Quillax {

/// How a value is put in quotes. The automatic kinds quote only a value that would not be one word without.
QUILLAX_ENUM(TQuoted, qtNone, qtSingle, qtDouble, qtAutoSingle, qtAutoDouble);

/// `text`, less one pair of enclosing quotes, quoted in that way. With the double-quoting kinds a program gets it as
/// one unchanged argument.
QString QuoteAs(const QString& text, TQuoted quoted);

/// Hides the secrets in a text that is about to be logged.
using TMaskFunc = std::function<QString(const QString&)>;

/// A name, a value or both. The name goes on the command line as it is.
class TArgument : public TObject {
    QUILLAX_CLASS(TArgument, TObject);

public:
    explicit TArgument(QString name = {}, bool isPassword = false, QString value = {});

    QString Name;
    QString Value;
    QString NameSep = " "; ///< Between the name and the value.
    QString Sep = " ";     ///< Before the next argument.
    TQuoted Quoted = TQuoted::qtAutoDouble;
    bool QuoteName = false; ///< Quotes the name when there is no value.

    QString GetAsString() const { return Join(Name, Value); }
    /// A password shows as "****".
    QString GetAsLogString(const TMaskFunc& mask = {}) const;

private:
    QString Join(const QString& name, const QString& value) const;

    const bool FIsPassword;
};

/// The arguments of a program, in order, as the text that starts it and as the text that is logged.
class TCommandLine : public TObject {
    QUILLAX_CLASS(TCommandLine, TObject);

public:
    /// Where an argument is to go: beside the given one, or beside the first with exactly that name.
    using TAnchor = std::variant<TRef<TArgument>, QString>;

    /// The separators of the arguments that are made from now on.
    QString DefValueSep = " ";
    QString DefArgSep = " ";

    TRef<TArgument> AddArgument(const QString& name, const QString& value = {}, TQuoted quoted = TQuoted::qtAutoDouble);
    TRef<TArgument> AddPasswordArgument(const QString& name, const QString& value,
                                        TQuoted quoted = TQuoted::qtAutoDouble);
    /// Null, and nothing is added, when the anchor is not in the list.
    TRef<TArgument> AddArgumentBefore(const TAnchor& anchor, const QString& name, const QString& value, TQuoted quoted);
    TRef<TArgument> AddArgumentAfter(const TAnchor& anchor, const QString& name, const QString& value, TQuoted quoted);
    bool InsertArgumentBefore(const TRef<TArgument>& argument, const TAnchor& anchor);
    bool InsertArgumentAfter(const TRef<TArgument>& argument, const TAnchor& anchor);
    void RemoveArgument(const TRef<TArgument>& argument);
    /// Removes the first argument with exactly that name.
    void RemoveArgument2(const QString& name) { RemoveArgument(GetArgumentByName(name)); }
    void Clear() { FArguments.clear(); }

    int GetCount() const { return int(FArguments.size()); }
    /// Both give null when there is none.
    TRef<TArgument> GetArgument(int index) const;
    TRef<TArgument> GetArgumentByName(const QString& name) const;

    QString GetAsString() const;
    /// As it is logged: passwords masked, and every control character escaped (`ShownEscaped`).
    QString GetAsLogString() const;
    /// The log form passes every name and value through `mask`.
    void SetLogMask(TMaskFunc mask) { FLogMask = std::move(mask); }

private:
    TRef<TArgument> NewArgument(const QString& name, const QString& value, TQuoted quoted, bool isPassword) const;
    bool Insert(const TRef<TArgument>& argument, const TAnchor& anchor, int offset);
    QString Join(const std::function<QString(const TArgument&)>& textOf) const;

    std::vector<TRef<TArgument>> FArguments;
    TMaskFunc FLogMask;
};

using IArgument = TArgument;
using ICommandLineBuilder = TCommandLine;

/// Publishes the `TQuoted` constants to scripts.
void InitCmdLineScriptProcs();

} // namespace Quillax
