/*
 * Builds a program's command line from separate arguments, once as the text to run and once as the
 * text to log. `TArgument` joins and quotes its own name and value, and `TCommandLine` strings the
 * results together with each argument's own separator. Both forms go through the same `Join`
 * functions, so they differ only in the masking and escaping of the log form. Callers share the
 * argument objects with the list, so a change to one shows in the next text that is built.
 */
#include "Core/ActionBase/CommandLine.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Process/Arguments.h"
#include "Core/Utils/Strings.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

QString QuoteAs(const QString& text, TQuoted quoted)
{
    using enum TQuoted;
    if (quoted == qtNone)
        return text;
    // Quotes the caller already put around the text come off first, so they are not doubled: with
    // `qtAutoDouble`, `"a b"` comes out the same and `"ab"` comes out as `ab`.
    const QString bare = StripQuotes(text);
    // The automatic single kind looks for spaces only, whereas the double one asks `NeedsQuoting`.
    if (quoted == qtSingle || quoted == qtAutoSingle)
        return quoted == qtSingle || bare.contains(u' ') ? '\'' + bare + '\'' : bare;
    // An empty text stays empty under `qtAutoDouble`; only `qtDouble` passes it on to be quoted.
    return quoted == qtDouble || (!bare.isEmpty() && NeedsQuoting(bare)) ? QuoteArgument(bare) : bare;
}

void TArgument::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::Name);
    type.Property("Value", &Self::Value);
    type.Property("NameSep", &Self::NameSep);
    type.Property("Sep", &Self::Sep);
    type.Property("Quoted", &Self::Quoted);
    type.Property("QuoteName", &Self::QuoteName);
    type.Property("AsString", &Self::GetAsString);
}

TArgument::TArgument(QString name, bool isPassword, QString value)
    : Name(std::move(name)), Value(std::move(value)), FIsPassword(isPassword)
{}

QString TArgument::GetAsLogString(const TMaskFunc& mask) const
{
    const auto masked = [&](const QString& text) { return mask ? mask(text) : text; };
    if (!FIsPassword)
        return Join(masked(Name), masked(Value));
    // The stars have a fixed number, so the log does not give away the length of the password.
    const QString stars = u"****"_s;
    // Without a value, the secret may be the name itself, so the stars take its place. With one,
    // `-p` and its value log as `-p ****`.
    return Value.isEmpty() ? Join(stars, {}) : Join(masked(Name), stars);
}

QString TArgument::Join(const QString& name, const QString& value) const
{
    // Without a value, `NameSep` is left out, and `Quoted` has an effect only if `QuoteName` is
    // set.
    if (value.isEmpty())
        return QuoteName ? QuoteAs(name, Quoted) : name;
    // A value without a name gets no separator in front. With the name `/out`, the separator `:`
    // and the value `a b`, the automatic double kind gives `/out:"a b"`.
    return (name.isEmpty() ? name : name + NameSep) + QuoteAs(value, Quoted);
}

void TCommandLine::Describe(TClassBuilder<Self>& type)
{
    type.Property("DefValueSep", &Self::DefValueSep);
    type.Property("DefArgSep", &Self::DefArgSep);
    type.Property("Count", &Self::GetCount);
    type.Property("AsString", &Self::GetAsString);
    type.Property("AsLogString", &Self::GetAsLogString);
    type.Method("RemoveArgument", &Self::RemoveArgument, {"argument"});
    // Scripts can reach this method by either of two names.
    type.Method("RemoveArgument2", &Self::RemoveArgument2, {"name"});
    type.Method("RemoveArgumentByName", &Self::RemoveArgument2, {"name"});
    type.Method("GetArgument", &Self::GetArgument, {"index"});
    type.Method("GetArgumentByName", &Self::GetArgumentByName, {"name"});
    type.Method("AddArgument", &Self::AddArgument, {"name", "value", "quoted"});
    type.Method("AddPasswordArgument", &Self::AddPasswordArgument, {"name", "value", "quoted"});
}

TRef<TArgument> TCommandLine::NewArgument(const QString& name, const QString& value, TQuoted quoted,
                                          bool isPassword) const
{
    // The separators are copied into the argument, so changing the defaults later leaves it as it
    // is.
    const auto argument = Create<TArgument>(name, isPassword, value);
    argument->NameSep = DefValueSep;
    argument->Sep = DefArgSep;
    argument->Quoted = quoted;
    return argument;
}

TRef<TArgument> TCommandLine::AddArgument(const QString& name, const QString& value, TQuoted quoted)
{
    return FArguments.emplace_back(NewArgument(name, value, quoted, false));
}

TRef<TArgument> TCommandLine::AddPasswordArgument(const QString& name, const QString& value, TQuoted quoted)
{
    return FArguments.emplace_back(NewArgument(name, value, quoted, true));
}

TRef<TArgument> TCommandLine::AddArgumentBefore(const TAnchor& anchor, const QString& name, const QString& value,
                                                TQuoted quoted)
{
    const auto argument = NewArgument(name, value, quoted, false);
    return InsertArgumentBefore(argument, anchor) ? argument : nullptr;
}

TRef<TArgument> TCommandLine::AddArgumentAfter(const TAnchor& anchor, const QString& name, const QString& value,
                                               TQuoted quoted)
{
    const auto argument = NewArgument(name, value, quoted, false);
    return InsertArgumentAfter(argument, anchor) ? argument : nullptr;
}

bool TCommandLine::InsertArgumentBefore(const TRef<TArgument>& argument, const TAnchor& anchor)
{
    return Insert(argument, anchor, 0);
}

bool TCommandLine::InsertArgumentAfter(const TRef<TArgument>& argument, const TAnchor& anchor)
{
    return Insert(argument, anchor, 1);
}

bool TCommandLine::Insert(const TRef<TArgument>& argument, const TAnchor& anchor, int offset)
{
    const QString* name = std::get_if<QString>(&anchor);
    // A name that is not found gives a null reference here. The list never holds null, because
    // `Insert` refuses it and the other ways in create their argument, so the search then ends at
    // `end()` and nothing is inserted.
    const auto place = std::ranges::find(FArguments, name ? GetArgumentByName(*name) : std::get<0>(anchor));
    if (!argument || place == FArguments.end())
        return false;
    // `place` is a real element at this point, so an offset of 1 reaches the end at most, which is
    // a valid place to insert.
    FArguments.insert(place + offset, argument);
    return true;
}

void TCommandLine::RemoveArgument(const TRef<TArgument>& argument)
{
    // Removes the first occurrence; null or an argument from elsewhere changes nothing.
    if (const auto found = std::ranges::find(FArguments, argument); found != FArguments.end())
        FArguments.erase(found);
}

TRef<TArgument> TCommandLine::GetArgument(int index) const
{
    return index >= 0 && index < GetCount() ? FArguments[index] : nullptr;
}

TRef<TArgument> TCommandLine::GetArgumentByName(const QString& name) const
{
    const auto found = std::ranges::find(FArguments, name, &TArgument::Name);
    return found == FArguments.end() ? nullptr : *found;
}

QString TCommandLine::GetAsString() const
{
    return Join(&TArgument::GetAsString);
}

QString TCommandLine::GetAsLogString() const
{
    // The command that was built holds names as they are; what is logged of it shows their controls escaped.
    return ShownEscaped(Join([&](const TArgument& argument) { return argument.GetAsLogString(FLogMask); }));
}

QString TCommandLine::Join(const std::function<QString(const TArgument&)>& textOf) const
{
    QString text;
    for (int index = 0; index < GetCount(); ++index) {
        text += textOf(*FArguments[index]);
        // The separator belongs to the argument before the gap, so the last argument's `Sep` goes
        // unused.
        if (index + 1 < GetCount())
            text += FArguments[index]->Sep;
    }
    return text;
}

void InitCmdLineScriptProcs()
{
    CoreScriptingService()->RegisterEnumConstants(EnumInfo<TQuoted>());
}

} // namespace Quillax
