#pragma once

#include "Platform/Time/DateTime.h"

#include <concepts>

namespace Quillax {

enum class TYAMLValueType {
    vtNull,
    vtBoolean,
    vtInteger,
    vtFloat,
    vtString,
    vtSequence,
    vtMapping,
    vtSet,
    vtTimestamp,
    vtAlias
};

/// An amount in ten-thousandths.
struct TYAMLCurrency {
    std::int64_t Scaled = 0;
};

/// A date and time that is UTC; a plain `TDateTime` is local.
struct TYAMLUtcDateTime {
    TDateTime Value;
};

/// The kind and the canonical text of a native value: what every typed add and set operation takes.
struct TYAMLScalar {
    TYAMLScalar(TYAMLValueType type, QString rawValue) : Type(type), RawValue(std::move(rawValue)) {}
    template <std::integral T>
    TYAMLScalar(T value) : Type(std::same_as<T, bool> ? TYAMLValueType::vtBoolean : TYAMLValueType::vtInteger)
    {
        RawValue = std::same_as<T, bool> ? QString(value ? "true" : "false") : QString::number(value);
    }
    /// With 15 digits; the values that are no numbers are .inf, -.inf and .nan.
    TYAMLScalar(double value);
    TYAMLScalar(TYAMLCurrency amount);
    TYAMLScalar(const QString& text) : TYAMLScalar(TYAMLValueType::vtString, text) {}
    TYAMLScalar(const char* text) : TYAMLScalar(QString(text)) {}
    TYAMLScalar(TDateTime local);
    TYAMLScalar(TYAMLUtcDateTime utc);

    TYAMLValueType Type;
    QString RawValue;
};

/// What an unquoted text is.
TYAMLValueType IsScalarValue(QStringView text, bool jsonMode);

} // namespace Quillax
