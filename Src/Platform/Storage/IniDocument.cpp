#include "Platform/Storage/IniDocument.h"

#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

const QString LineBreakMarker = u"{[CRLF]}"_s;

std::optional<QString> HeadingOf(const QString& line)
{
    const QStringView text = TrimView(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    // Brackets may be part of the name, or of a comment after it.
    const qsizetype end = text.contains(u';') ? text.indexOf(u']') : text.lastIndexOf(u']');
    return TrimView(text.mid(1, end < 0 ? -1 : end - 1)).toString();
}

/// Nothing for a line that holds no value. "#1=x" is a value, "# a = b" a comment.
std::optional<QString> NameOf(const QString& line)
{
    const QStringView text = TrimView(line);
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0 || text.startsWith(u';') || text.startsWith(u"# ") || text.startsWith(u'['))
        return std::nullopt;
    return TrimView(text.left(equals)).toString();
}

/// Not so a bare name or a value's further line, which belong to their section although they cannot be read.
bool IsBlankOrComment(const QString& line)
{
    const QStringView text = TrimView(line);
    return text.isEmpty() || ((text[0] == u';' || text[0] == u'#') && !NameOf(line));
}

bool IsQuoted(QStringView value)
{
    return value.size() >= 2 && value.front() == value.back() && (value[0] == u'"' || value[0] == u'\'');
}

QString ValueOf(const QString& line)
{
    const QStringView value = TrimView(QStringView(line).mid(line.indexOf(u'=') + 1));
    return (IsQuoted(value) ? value.mid(1, value.size() - 2) : value).toString();
}

/// Keeps the spelling of the name and the blanks around "=".
void ReplaceValue(QString& line, const QString& value)
{
    qsizetype start = line.indexOf(u'=') + 1;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    line = line.left(start) + value;
}

QString KeyOf(const QString& name)
{
    return LowerCase(Trim(name));
}

void CheckWritable(const QString& section, const QString& name, const QString& value)
{
    const QString all = section + name + value;
    if (all.contains(u'\r') || all.contains(u'\n'))
        throw EIniFileException("An INI file entry cannot hold a line break");
    if (HeadingOf(u'[' + section + u']') != Trim(section))
        throw EIniFileException("\"" + section + "\" is not a valid INI file section name");
    if (NameOf(name + u'=') != Trim(name))
        throw EIniFileException("\"" + name + "\" is not a valid INI file value name");
}

} // namespace

void TIniDocument::TSection::Index()
{
    LineOf.clear();
    // Backwards, so that the first of two equal names stays.
    for (std::size_t index = Lines.size(); index-- > 0;)
        if (const auto name = NameOf(Lines[index].Text))
            LineOf.insert(KeyOf(*name), index);
}

std::size_t TIniDocument::TSection::EndOfValues() const
{
    std::size_t end = Lines.size();
    while (end > 1 && IsBlankOrComment(Lines[end - 1].Text))
        --end;
    return end;
}

TIniDocument::TIniDocument(const QString& text, const QString& lineBreak)
    : FSections(1), FLineBreak(lineBreak.isEmpty() ? LineBreakOf(text) : lineBreak)
{
    for (TTextLine& line : SplitKeepingBreaks(text)) {
        if (const auto heading = HeadingOf(line.Text))
            FSections.push_back({.Name = *heading});
        FSections.back().Lines.push_back(std::move(line));
    }
    for (TSection& section : FSections)
        section.Index();
    IndexSections();
}

QString TIniDocument::Text() const
{
    QString text;
    bool lacksBreak = false;
    for (const TSection& section : FSections) {
        for (const TTextLine& line : section.Lines) {
            if (std::exchange(lacksBreak, line.Break.isEmpty()))
                text += FLineBreak;
            text.append(line.Text).append(line.Break);
        }
    }
    return text;
}

std::optional<QString> TIniDocument::Find(const QString& section, const QString& name) const
{
    const TSection* found = FindSection(section);
    const std::size_t line = found ? found->LineOf.value(KeyOf(name)) : 0;
    return line > 0 ? std::optional(ValueOf(found->Lines[line].Text)) : std::nullopt;
}

QString TIniDocument::ReadString(const QString& section, const QString& name, const QString& fallback) const
{
    return Find(section, name).value_or(fallback);
}

QStringList TIniDocument::ReadSections() const
{
    QStringList names;
    for (std::size_t index = 1; index < FSections.size(); ++index)
        names.append(FSections[index].Name);
    return names;
}

QStringList TIniDocument::ReadSection(const QString& section) const
{
    QStringList names;
    if (const TSection* found = FindSection(section))
        for (const TTextLine& line : found->Lines)
            if (const auto name = NameOf(line.Text))
                names.append(*name);
    return names;
}

QStringList TIniDocument::ReadSectionValues(const QString& section) const
{
    QStringList lines = ReadSection(section);
    for (QString& name : lines)
        name += u'=' + ReadString(section, name);
    return lines;
}

void TIniDocument::WriteString(const QString& section, const QString& name, const QString& value)
{
    CheckWritable(section, name, value);
    TSection* found = FindSection(section);
    TSection& target = found ? *found : AddSection(Trim(section));
    std::size_t& line = target.LineOf[KeyOf(name)];
    if (line > 0)
        return ReplaceValue(target.Lines[line].Text, value);
    line = target.EndOfValues();
    target.Lines.insert(target.Lines.begin() + line, {Trim(name) + u'=' + value, FLineBreak});
}

void TIniDocument::DeleteKey(const QString& section, const QString& name)
{
    TSection* found = FindSection(section);
    if (const std::size_t line = found ? found->LineOf.value(KeyOf(name)) : 0) {
        found->Lines.erase(found->Lines.begin() + line);
        found->Index();
    }
}

void TIniDocument::EraseSection(const QString& section)
{
    const std::size_t index = FSectionOf.value(KeyOf(section));
    if (index == 0)
        return;
    const TSection& erased = FSections[index];
    auto& previous = FSections[index - 1].Lines;
    previous.insert(previous.end(), erased.Lines.begin() + erased.EndOfValues(), erased.Lines.end());
    FSections.erase(FSections.begin() + index);
    IndexSections();
}

void TIniDocument::IndexSections()
{
    FSectionOf.clear();
    for (std::size_t index = FSections.size() - 1; index > 0; --index)
        FSectionOf.insert(KeyOf(FSections[index].Name), index);
}

TIniDocument::TSection& TIniDocument::AddSection(const QString& name)
{
    FSectionOf.insert(KeyOf(name), FSections.size());
    FSections.push_back({.Name = name, .Lines = {{u'[' + name + u']', FLineBreak}}});
    return FSections.back();
}

const TIniDocument::TSection* TIniDocument::FindSection(const QString& name) const
{
    const std::size_t index = FSectionOf.value(KeyOf(name));
    return index > 0 ? &FSections[index] : nullptr;
}

TIniDocument::TSection* TIniDocument::FindSection(const QString& name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

QString ToIniValue(const QString& text)
{
    // Reading takes blanks and a pair of quotes off a value, so one that has them gets a pair to lose.
    const QString value = AdjustLineBreaks(text, LineBreakMarker);
    return IsQuoted(value) || Trim(value) != value ? '"' + value + '"' : value;
}

QString FromIniValue(QString value)
{
    return value.replace(LineBreakMarker, CRLF);
}

} // namespace Quillax
