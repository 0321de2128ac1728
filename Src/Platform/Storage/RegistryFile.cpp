/*
 * Turns the whole key store into text and back. Saving writes a bracketed line for each key,
 * followed by its values as `name=type:data`; loading splits the lines at the same marks, which
 * works because `Escape` encodes those that would be ambiguous. Anything else but a blank line
 * stops the load, so a caller does not go on to save a partial map.
 */
#include "Platform/Storage/RegistryFile.h"

#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/TextFile.h"

namespace Quillax {
namespace {

/// In the order of `TRegistryType`.
constexpr std::array<std::string_view, 5> TypeNames = {"string", "expand", "multi", "dword", "binary"};

// The listed characters stay readable. `=`, `[`, `]`, `%` and line breaks are not among them, so
// `a=b` is stored as `a%3Db` and the first `=` of a line is the separator.
QByteArray Escape(const QString& text)
{
    return ToUtf8(text).toPercentEncoding(" \\/:{}(),+@$*?!&'\"<>|");
}

QString Unescape(const QString& text)
{
    return FromUtf8(QByteArray::fromPercentEncoding(ToUtf8(text)));
}

QByteArray DataOf(const TRegistryValue& value)
{
    if (value.Type == TRegistryType::DWord)
        return QByteArray::number(value.Number);
    return value.Type == TRegistryType::Binary ? value.Bytes.toHex() : Escape(value.Text);
}

/// From "type:data".
std::optional<TRegistryValue> ParseValue(const QString& text)
{
    // The first colon ends the type; later ones belong to the data, where `Escape` leaves them as
    // they are.
    const qsizetype colon = text.indexOf(u':');
    const auto type = std::ranges::find(TypeNames, text.left(colon).toStdString());
    // Without a colon, `left(-1)` gives the whole text, so a bare `string` would pass as a type
    // but for this test.
    if (colon < 0 || type == TypeNames.end())
        return std::nullopt;

    TRegistryValue value{.Type = TRegistryType(type - TypeNames.begin())};
    const QString data = text.mid(colon + 1);
    bool isValid = true;
    // A number that does not fit, such as 4294967296, gives no value, and the load raises its
    // error.
    if (value.Type == TRegistryType::DWord)
        value.Number = data.toUInt(&isValid);
    else if (value.Type == TRegistryType::Binary)
        value.Bytes = QByteArray::fromHex(data.toLatin1());
    else
        value.Text = Unescape(data);
    return isValid ? std::optional(value) : std::nullopt;
}

} // namespace

TRegistryKeys LoadRegistryFile(const TPath& file)
{
    TRegistryKeys keys;
    // Stays valid while keys are added, as a `std::map` does not move its elements. Null until the
    // first key line, so a value before it counts as damage.
    TRegistryValues* current = nullptr;
    int lineNumber = 0;
    for (const QString& line : SplitLines(TTextFile::LoadIfExists(file).Text)) {
        ++lineNumber;
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'[') && line.endsWith(u']'))
            current = &keys[Unescape(line.mid(1, line.size() - 2))];
        else if (const auto value = ParseValue(line.mid(equals + 1)); value && current && equals >= 0)
            (*current)[Unescape(line.left(equals))] = *value;
        else if (!IsBlank(line))
            throw ERegistryException("The key store " + file.Text() + " is damaged at line " +
                                     QString::number(lineNumber));
    }
    return keys;
}

bool SaveRegistryFile(const TPath& file, const TRegistryKeys& keys, unsigned newFileMode, bool isNewFile)
{
    QByteArray bytes;
    for (const auto& [path, values] : keys) {
        // A key without values still gets its line and so survives the next load.
        bytes += '[' + Escape(path) + "]\r\n";
        for (const auto& [name, value] : values)
            bytes += Escape(name) + '=' + TypeNames[int(value.Type)].data() + ':' + DataOf(value) + "\r\n";
    }
    const TReplaceOptions options{.Sync = true, .NewFileMode = newFileMode};
    if (isNewFile)
        return CreateAllBytes(file, bytes, options);
    WriteAllBytes(file, bytes, options);
    return true;
}

} // namespace Quillax
