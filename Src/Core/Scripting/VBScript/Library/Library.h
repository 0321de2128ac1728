#pragma once

// The language's built-in functions and constants: one table for each subject.

#include "Core/Scripting/VBScript/Conversions.h"

namespace Quillax::VBScript {

class TFrame;

/// The arguments of a call of a built-in function. An optional one that was left out gives its default.
class TCall {
public:
    TCall(TFrame& frame, std::span<const TVariant> arguments) : Frame(frame), Arguments(arguments) {}

    bool Has(std::size_t index) const { return index < Arguments.size() && !Arguments[index].IsMissing(); }
    const TVariant& operator[](std::size_t index) const { return Arguments[index]; }
    QString Text(std::size_t index, const QString& otherwise = {}) const;
    int Long(std::size_t index, int otherwise = 0) const;
    /// Raises "Invalid procedure call or argument" outside the bounds.
    int Within(std::size_t index, int least, int most = INT32_MAX, int otherwise = 0) const;
    /// A vbBinaryCompare or vbTextCompare argument.
    Qt::CaseSensitivity Comparison(std::size_t index) const;
    /// Whether any of these arguments was given as Null.
    bool AnyNull(std::initializer_list<std::size_t> indexes) const;
    /// Raises "Invalid use of Null" for any of these arguments that is Null, before the others are looked at.
    void RefuseNull(std::initializer_list<std::size_t> indexes) const;

    TFrame& Frame;
    const std::span<const TVariant> Arguments;
};

/// Which arguments make the result Null by being Null; each value is their count.
enum class TNullFrom { None, First, FirstTwo, FirstThree };

struct TFunction {
    const char* Name;
    std::size_t LeastArguments;
    std::size_t MostArguments;
    TNullFrom NullFrom;
    TVariant (*Body)(const TCall& call);
};

/// Opens the body of a table's entry.
#define QUILLAX_FUNCTION []([[maybe_unused]] const TCall& call) -> TVariant

std::span<const TFunction> ArrayFunctions();
std::span<const TFunction> DateFunctions();
std::span<const TFunction> FormatFunctions();
std::span<const TFunction> HostFunctions();
std::span<const TFunction> MathFunctions();
std::span<const TFunction> StringFunctions();
std::span<const TFunction> TypeFunctions();

const TFunction* FindFunction(const QString& name);
TVariant CallFunction(const TFunction& function, TFrame& frame, std::span<const TVariant> arguments);
/// The conversions, whose result a statement cannot take.
bool IsConversion(const TFunction& function);
/// Those that give no value, which only a statement may call.
bool IsProcedure(const TFunction& function);
std::optional<TVariant> FindConstant(const QString& name);

} // namespace Quillax::VBScript
