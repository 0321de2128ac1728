#pragma once

#include <QString>

namespace Quillax {

/// Declares a kind of text that is a `QString` in every way but its declared type name, which files and pages see.
#define QUILLAX_TEXT_TYPE(Name)                                                                                        \
    class Name : public QString {                                                                                      \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        Name(const QString& text) : QString(text) {}                                                                   \
        Name(const char* text) : QString(text) {}                                                                      \
        static constexpr const char* DeclaredName = #Name;                                                             \
    }

/// The name of a variable.
QUILLAX_TEXT_TYPE(TVariableName);

/// Source text, which the text format stores as a script block.
QUILLAX_TEXT_TYPE(TScriptProperty);

} // namespace Quillax
