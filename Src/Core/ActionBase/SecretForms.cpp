#include "Core/ActionBase/SecretForms.h"

#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/EscapeSequence.h"
#include "Platform/Text/ShownValue.h"
#include "Platform/Text/Text.h"

#include <QSet>

#include <algorithm>

namespace Quillax {
namespace {

/// A path that names no file has its backslashes read as separators before it is shown.
QString AsPathShown(const QString& text)
{
    return ShownEscaped(QString(text).replace(u'\\', u'/'));
}

/// A line of a child program's output as the action shows it: a NUL a blank, an escape sequence dropped whole when
/// `sequences` is given, and every other control but the tab dropped.
QString WithControlsDropped(const QString& text, TEscapeSequenceReader* sequences)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        if (sequences && sequences->Takes(c.unicode()))
            continue;
        else if (c.unicode() >= u' ' || c == u'\t')
            shown.append(c);
        else if (c.unicode() == 0)
            shown.append(u' ');
    return shown;
}

QString AsChildShows(const QString& text)
{
    TEscapeSequenceReader sequences;
    return WithControlsDropped(text, &sequences);
}

/// A line with each control dropped alone, as an action that reads a program's output itself may pass it on.
QString AsControlsDropped(const QString& text)
{
    return WithControlsDropped(text, nullptr);
}

/// A line of a secret that a message may show alone: a program prints a key or a certificate a line at a time. One of
/// a few characters is not sought alone, since it would mask the same short text wherever a message has it.
constexpr qsizetype ShortestSecretLine = 4;

bool BeginsSequence(int c)
{
    return c == 0x1B || (c >= 0x80 && c <= 0x9F);
}

/// Whether the text holds what begins an escape sequence to a terminal, as it stands or escaped: ESC or a C1 control.
/// Most messages hold neither, and are looked through once.
bool MayHoldEscapeSequence(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (BeginsSequence(text[at].unicode()) ||
            (text[at] == u'\\' && BeginsSequence(EscapedControlAt(text.sliced(at)))))
            return true;
    return false;
}

QSet<QString> SetOf(const QStringList& lines)
{
    return {lines.begin(), lines.end()};
}

bool IsMaskAlone(const QString& line)
{
    return !line.isEmpty() && std::ranges::all_of(line, [](QChar c) { return c == u'*'; });
}

/// The longest run of stars in the lines, which is how a password stands in a masked expansion.
QString LongestMaskIn(const QStringList& lines)
{
    qsizetype longest = 0;
    for (const QString& line : lines) {
        qsizetype run = 0;
        for (const QChar c : line) {
            run = c == u'*' ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest >= ShortestSecretLine ? QString(longest, u'*') : u"****"_s;
}

/// What stands for a line of a secret whose mask has fewer lines: the mask's lines that hide something where they
/// are masks alone (a password's mask is one line already), else the mask that stands for the password within them.
/// Never a line of the mask that holds the text around a password, which the program never printed.
QString LineMaskOf(const QStringList& masks, const QSet<QString>& valueLines)
{
    QStringList hiding;
    std::ranges::copy_if(masks, std::back_inserter(hiding),
                         [&](const QString& mask) { return !valueLines.contains(mask); });
    if (hiding.isEmpty())
        hiding = masks;
    return std::ranges::all_of(hiding, IsMaskAlone) ? hiding.join(u' ') : LongestMaskIn(hiding);
}

/// The secret, unless it is too long to be sought but as it stands, and each line of a secret of several lines that
/// is long enough, with what stands for it: the line of a mask of as many lines, else a mask (`LineMaskOf`). A line
/// that the mask shows as it stands, such as one around a password in an expansion, is no secret, and is not sought:
/// it would be replaced wherever a message has it.
std::vector<TExpandedText> LinesOf(const TExpandedText& secret)
{
    std::vector<TExpandedText> parts;
    if (secret.Value.size() <= ShownValueLimit)
        parts.push_back(secret);
    const QStringList lines = SplitLines(secret.Value);
    if (lines.size() < 2)
        return parts;
    const QStringList masks = SplitLines(secret.Masked);
    const QSet<QString> shown = SetOf(masks), valueLines = SetOf(lines);
    const QString oneLine = LineMaskOf(masks, valueLines);
    for (qsizetype at = 0; at < lines.size(); ++at)
        if (lines[at].size() >= ShortestSecretLine && !shown.contains(lines[at]))
            parts.push_back({lines[at], masks.size() == lines.size() ? masks[at] : oneLine});
    return parts;
}

/// The secrets, and each other form in which a message may show one: escaped as a name or a line of a peer is, as the
/// lines of a peer's longer text are, as a path, or as a child program's line with its controls dropped (its escape
/// sequences whole, or each control alone); and each of those of each line of a secret of several lines.
TSecretForms::TForms FormsOf(const std::vector<TExpandedText>& secrets)
{
    TSecretForms::TForms forms;
    // Most escapes of a secret agree, and a form that is there already would only cost each message one more search.
    const auto add = [&forms](QString value, QString masked) {
        if (!value.isEmpty() && std::ranges::find(forms, value, &TExpandedText::Value) == forms.end())
            forms.push_back({std::move(value), std::move(masked)});
    };
    for (const TExpandedText& secret : secrets)
        for (const TExpandedText& part : LinesOf(secret)) {
            add(part.Value, part.Masked);
            for (const auto escape :
                 {&ShownEscaped, &ShownEscapedInLines, &AsPathShown, &AsChildShows, &AsControlsDropped})
                add(escape(part.Value), escape(part.Masked));
        }
    std::ranges::stable_sort(forms, std::greater(), [](const TExpandedText& form) { return form.Value.size(); });
    return forms;
}

bool IsSameSecret(const TExpandedText& one, const TExpandedText& other)
{
    return one.Value == other.Value && one.Masked == other.Masked;
}

} // namespace

QString MaskedAcrossEscapeSequences(const QString& text, const TSecretForms::TForms& forms)
{
    if (!MayHoldEscapeSequence(text))
        return text;
    // The text without its sequences, and where each of its characters begins and ends in the text. A peer's text
    // enters a message escaped, each of its controls as `\x1B` and the like, and a backslash before an x or a
    // backslash doubled.
    QString plain;
    std::vector<qsizetype> origins, ends;
    TEscapeSequenceReader sequences(true);
    bool hasSequence = false;
    const auto keep = [&](qsizetype from, qsizetype to) {
        plain.append(text[from]);
        origins.push_back(from);
        ends.push_back(to);
    };
    for (qsizetype at = 0, length = 1; at < text.size(); at += length) {
        const QStringView rest = QStringView(text).sliced(at);
        const int escaped = EscapedControlAt(rest);
        const bool isEscapedBackslash =
            rest.startsWith(u"\\\\") && rest.size() > 2 && (rest[2] == u'x' || rest[2] == u'\\');
        length = escaped >= 0 ? EscapedControlLength : isEscapedBackslash ? 2 : 1;
        if (sequences.Takes(escaped >= 0 ? char16_t(escaped) : rest[0].unicode())) {
            hasSequence = true;
        } else if (escaped >= 0) {
            for (qsizetype within = at; within < at + length; ++within)
                keep(within, within + 1);
        } else {
            keep(at, at + length);
        }
    }
    if (!hasSequence)
        return text;

    // The spans of the text that the forms cover, the longest first, none within another.
    struct TSpan {
        qsizetype From, To;
        const QString* Mask;
    };
    std::vector<TSpan> spans;
    std::vector<bool> covered(plain.size());
    for (const TExpandedText& form : forms) {
        const qsizetype length = form.Value.size();
        for (qsizetype at = plain.indexOf(form.Value); at >= 0; at = plain.indexOf(form.Value, at + length)) {
            const auto within = covered.begin() + at;
            if (std::find(within, within + length, true) != within + length)
                continue;
            std::fill(within, within + length, true);
            spans.push_back({origins[at], ends[at + length - 1], &form.Masked});
        }
    }
    if (spans.empty())
        return text;
    std::ranges::sort(spans, {}, &TSpan::From);
    QString masked;
    qsizetype from = 0;
    for (const TSpan& span : spans) {
        masked.append(QStringView(text).sliced(from, span.From - from)).append(*span.Mask);
        from = span.To;
    }
    return masked.append(QStringView(text).sliced(from));
}

std::shared_ptr<const TSecretForms::TForms> TSecretForms::Of(const std::vector<TExpandedText>& secrets)
{
    const std::lock_guard lock(FMutex);
    if (!FForms || !std::ranges::equal(secrets, FSecrets, IsSameSecret)) {
        FForms = std::make_shared<const TForms>(FormsOf(secrets));
        FSecrets = secrets;
    }
    return FForms;
}

} // namespace Quillax
