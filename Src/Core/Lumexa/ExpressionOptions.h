#pragma once

namespace Quillax {

/// Switches off one form of reference, with its escape, outside the arguments of functions. The switches reach the
/// values of the variables that a text names, but not the default values of macros.
struct TExpressionOptions {
    bool IgnoreDollarExpressions = false;
    bool IgnorePercentExpressions = false;
};

using TExpressionExpanderOptions = TExpressionOptions;
using IExpressionExpanderOptions = TExpressionOptions;

} // namespace Quillax
