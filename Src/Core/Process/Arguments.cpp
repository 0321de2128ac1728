#include "Core/Process/Arguments.h"

#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

bool IsSeparator(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
}

QStringView SkipSeparators(QStringView text)
{
    return text.sliced(std::ranges::find_if_not(text, IsSeparator) - text.begin());
}

/// Takes a word that single quotes enclose from end to end off the front of the text, if there is one.
std::optional<QString> TakeSingleQuotedWord(QStringView& text)
{
    const qsizetype close = text.startsWith(u'\'') ? text.indexOf(u'\'', 1) : -1;
    if (close < 0 || (close + 1 < text.size() && !IsSeparator(text[close + 1])))
        return std::nullopt;
    const QString word = text.sliced(1, close - 1).toString();
    text = text.sliced(close + 1);
    return word;
}

QString TakeWord(QStringView& text)
{
    if (auto word = TakeSingleQuotedWord(text))
        return *word;
    QString word;
    bool isGrouped = false;
    qsizetype at = 0;
    for (; at < text.size() && (isGrouped || !IsSeparator(text[at])); ++at) {
        if (text[at] == u'\\' && at + 1 < text.size() && text[at + 1] == u'"')
            word += text[++at];
        else if (text[at] == u'"')
            isGrouped = !isGrouped;
        else
            word += text[at];
    }
    text = text.sliced(at);
    return word;
}

/// Takes such words as "-e" and "-o nounset" off the front of the text. It stops at the shell's own "-c".
QStringList TakeShellOptions(QStringView& text)
{
    QStringList options;
    while (text.startsWith(u'-') ? !text.startsWith(u"-c") : !text.isEmpty() && options.endsWith(u"-o"_s)) {
        options.append(TakeWord(text));
        text = SkipSeparators(text);
    }
    return options;
}

} // namespace

QStringList SplitArguments(QStringView parameters)
{
    QStringList words;
    while (!(parameters = SkipSeparators(parameters)).isEmpty())
        words.append(TakeWord(parameters));
    return words;
}

QString QuoteArgument(const QString& value)
{
    qsizetype length = value.size();
    while (length > 0 && value[length - 1] == u'\\')
        --length;
    return u'"' + value.first(length).replace(u'"', u"\\\""_s) + u'"' + value.sliced(length);
}

bool NeedsQuoting(QStringView value)
{
    return value.isEmpty() || value.startsWith(u'\'') || value.contains(u'"') ||
           std::ranges::any_of(value, IsSeparator);
}

QStringList ArgumentsFor(const QString& program, const QString& parameters)
{
    QStringView text = SkipSeparators(parameters);
    if (program != QLatin1String(CommandInterpreter))
        return SplitArguments(text);
    const QStringList options = TakeShellOptions(text);
    if (StartsText(u"/c", text) && (text.size() == 2 || IsSeparator(text[2])))
        return options + QStringList{u"-c"_s, SkipSeparators(text.sliced(2)).toString()};
    return options + SplitArguments(text);
}

QString ParametersAsGiven(const QString& program, const QString& parameters)
{
    if (program != QLatin1String(CommandInterpreter))
        return parameters;
    QStringList words = ArgumentsFor(program, parameters);
    for (QString& word : words)
        if (NeedsQuoting(word))
            word = QuoteArgument(word);
    return words.join(u' ');
}

} // namespace Quillax
