/*
 * Collects one document's directives. Process splits a line into name and argument and hands the
 * argument to one of two parsers, which store the result in Version or Tags and return an error
 * text; Process turns that text into an exception with the line's place. ResolveTag later reads
 * the prefix for "!" from Tags.
 */
#include "yaml/Directives.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TYAMLDirectives::Process(const QString& text, int line, int column)
{
    const QString name = text.section(u' ', 0, 0);
    const QString argument = Trim(text.section(u' ', 1));
    const QString error = SameText(name, u"%YAML")  ? ParseYAMLDirective(argument)
                          : SameText(name, u"%TAG") ? ParseTAGDirective(argument)
                                                    : QString();
    if (!error.isEmpty())
        throw EYAMLParseException(error, line, column);
}

QString TYAMLDirectives::ParseYAMLDirective(const QString& argument)
{
    // The flag is set before the argument is checked, so a second directive is refused whatever it
    // says.
    if (std::exchange(FHasYAMLDirective, true))
        return "Multiple YAML directives are not allowed in the same document";
    if (!argument.contains(u'.'))
        return "Invalid YAML directive format, expected \"major.minor\"";
    const auto major = TryStrToInt(argument.section(u'.', 0, 0));
    const auto minor = TryStrToInt(argument.section(u'.', 1));
    if (!major || !minor)
        return "Invalid YAML version numbers";
    Version = {*major, *minor};
    if (*major > 1)
        return Format("Unsupported YAML version %s - major version %d not supported", Version.ToString(), *major);
    // 1.1, 1.2 and also 1.3 pass; 1.0 and 0.9 do not.
    return *major == 1 && *minor >= 1 ? QString() : "Incompatible YAML version " + Version.ToString();
}

QString TYAMLDirectives::ParseTAGDirective(const QString& argument)
{
    const QStringList parts = argument.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return parts.isEmpty() ? "TAG directive requires handle and prefix"
                               : "TAG directive requires both handle and prefix";
    if (!parts[0].startsWith(u'!'))
        return "TAG handle must start with \"!\"";
    if (!parts[0].endsWith(u'!'))
        return "Named TAG handle must end with \"!\"";
    // A known handle keeps its place and gets the new prefix. ResolveTag needs this, as it takes
    // the first entry to be the one for "!".
    const auto known = std::ranges::find(Tags, parts[0], &TYAMLTagDirective::Handle);
    (known == Tags.end() ? Tags.emplace_back() : *known) = {parts[0], parts[1]};
    return {};
}

QString TYAMLDirectives::ResolveTag(const QString& tag) const
{
    // A directive for "!" is about local tags, and must not take the meaning from "!!str" or "!<…>".
    if (tag.startsWith(u"!!") || tag.startsWith(u"!<"))
        return tag;
    // With the prefix "!app/" the tag "!point" becomes "!app/point"; with the default "!" it stays
    // as it is.
    return Tags.front().Prefix + tag.mid(1);
}

} // namespace Quillax
