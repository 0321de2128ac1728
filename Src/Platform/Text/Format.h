#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

namespace Quillax {

/// One argument of `Format`. It refers to its text, so it must not outlive the call.
struct TFormatArg {
    enum class TKind { Text, Utf8, Character, Signed, Unsigned, Float };

    TFormatArg(const QString& text) : Kind(TKind::Text), Text(text) {}
    TFormatArg(QStringView text) : Kind(TKind::Text), Text(text) {}
    TFormatArg(const char16_t* text) : Kind(TKind::Text), Text(text) {}
    TFormatArg(const char* text) : Kind(TKind::Utf8), Utf8(text) {}
    TFormatArg(QChar c) : Kind(TKind::Character), Integer(c.unicode()) {}
    TFormatArg(char16_t c) : TFormatArg(QChar(c)) {}
    TFormatArg(char c) : TFormatArg(QChar::fromLatin1(c)) {}
    TFormatArg(double value) : Kind(TKind::Float), Float(value) {}
    template <std::integral T>
    TFormatArg(T value)
        : Kind(std::is_signed_v<T> ? TKind::Signed : TKind::Unsigned), Size(sizeof(T)), Integer(std::int64_t(value))
    {}

    TKind Kind;
    int Size = 8;
    union {
        QStringView Text;
        const char* Utf8;
        std::int64_t Integer;
        double Float;
    };
};

/// `Format` for arguments that are gathered at run time.
QString FormatArgs(QStringView format, std::span<const TFormatArg> arguments);
/// The same for a format in UTF-8, as literals are.
QString FormatArgs(const char* format, std::span<const TFormatArg> arguments);

/// Fills in specifiers of the form %[index:][-][width][.precision]letter, where * takes a number from the arguments:
///   s      text, cut to the precision
///   d u x  integers, padded with zeros to the precision
///   e f g  floats in scientific, fixed and shortest form; n and m are fixed with thousands separators
/// Raises `EConvertError` for a bad specifier, a missing argument or an argument of the wrong kind.
template <class... TArguments>
QString Format(const QString& format, const TArguments&... arguments)
{
    const std::initializer_list<TFormatArg> list{TFormatArg(arguments)...};
    return FormatArgs(QStringView(format), {list.begin(), list.size()});
}

template <class... TArguments>
QString Format(const char* format, const TArguments&... arguments)
{
    const std::initializer_list<TFormatArg> list{TFormatArg(arguments)...};
    return FormatArgs(format, {list.begin(), list.size()});
}

} // namespace Quillax
