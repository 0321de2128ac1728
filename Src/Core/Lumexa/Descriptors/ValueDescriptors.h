#pragma once

#include "Core/Lumexa/Descriptors/FunctionDescriptor.h"

namespace Quillax {

/// A value that is already known.
template <class T, TValueType Type>
class TValueDescriptor : public TTypedDescriptor {
public:
    explicit TValueDescriptor(T value) : TTypedDescriptor(Type, MembersOf(Type)), Value(std::move(value)) {}

    /// Nothing when the descriptor is of another class.
    static std::optional<T> TryGetValue(const IDescriptor& descriptor)
    {
        const auto* typed = dynamic_cast<const TValueDescriptor*>(&descriptor);
        return typed ? std::optional(typed->Value) : std::nullopt;
    }

    TVariant GetValue() const override { return Value; }

    T Value;
};

using TTextDescriptor = TValueDescriptor<QString, TValueType::String>;
using TIntegerDescriptor = TValueDescriptor<std::int64_t, TValueType::Integer>;
using TNumericDescriptor = TValueDescriptor<double, TValueType::Float>;
using TBooleanDescriptor = TValueDescriptor<bool, TValueType::Boolean>;
using TDateTimeDescriptor = TValueDescriptor<TDateTime, TValueType::DateTime>;

/// The one of these that fits the value; the empty text when none does.
TRef<IDescriptor> DescriptorOf(const TVariant& value);

} // namespace Quillax
